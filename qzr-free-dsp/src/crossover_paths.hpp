#pragma once

#include <qzr_free/dsp/crossover.hpp>

namespace qzr_free::dsp::detail {

// The two builds of the block splits; see crossover_lanes.hpp.
void split_one_sse2(const CrossoverSections& s, const float* in, float* low, float* mid, float* high, unsigned n);
void split_two_sse2(const CrossoverSections& a, const CrossoverSections& c, const float* const in[2],
                    float* const low[2], float* const mid[2], float* const high[2], unsigned n);
// Need a CPU with AVX2.
void split_one_avx2(const CrossoverSections& s, const float* in, float* low, float* mid, float* high, unsigned n);
void split_two_avx2(const CrossoverSections& a, const CrossoverSections& c, const float* const in[2],
                    float* const low[2], float* const mid[2], float* const high[2], unsigned n);

}  // namespace qzr_free::dsp::detail
