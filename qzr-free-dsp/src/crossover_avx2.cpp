// The block splits built for AVX2: the same intrinsics as the SSE2 build, here
// encoded with three operands. This file is only called after a CPU check.
#include "crossover_lanes.hpp"
#include "crossover_paths.hpp"

namespace qzr_free::dsp::detail {

void split_one_avx2(const CrossoverSections& s, const float* in, float* low, float* mid, float* high, unsigned n) {
    split_one_lanes(s, in, low, mid, high, n);
}

void split_two_avx2(const CrossoverSections& a, const CrossoverSections& c, const float* const in[2],
                    float* const low[2], float* const mid[2], float* const high[2], unsigned n) {
    split_two_lanes(a, c, in, low, mid, high, n);
}

}  // namespace qzr_free::dsp::detail
