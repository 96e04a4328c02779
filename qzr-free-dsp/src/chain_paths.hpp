#pragma once

#include <qzr_free/dsp/crossover.hpp>
#include <qzr_free/dsp/crush_chain.hpp>

namespace qzr_free::dsp::detail {

// The two builds of the chains' sample loops; see chain_runner.hpp.
void run_one_sse2(Chain* chains, unsigned count, float* const* samples, unsigned length, unsigned position);
void run_two_sse2(Chain* chains, unsigned count, float* const* left, float* const* right, unsigned length,
                  unsigned position);
// One channel's crossover and three chains in one loop; see split_runner.hpp.
void split_run_one_sse2(const CrossoverSections& xo, Chain* chains, const float* in, float* const* dry,
                        float* const* wet, unsigned n, unsigned position);
// Need a CPU with AVX2.
void split_run_one_avx2(const CrossoverSections& xo, Chain* chains, const float* in, float* const* dry,
                        float* const* wet, unsigned n, unsigned position);
void run_one_avx2(Chain* chains, unsigned count, float* const* samples, unsigned length, unsigned position);
void run_two_avx2(Chain* chains, unsigned count, float* const* left, float* const* right, unsigned length,
                  unsigned position);
// Need a CPU with AVX-512 (F and DQ).
void split_run_one_avx512(const CrossoverSections& xo, Chain* chains, const float* in, float* const* dry,
                          float* const* wet, unsigned n, unsigned position);
void run_one_avx512(Chain* chains, unsigned count, float* const* samples, unsigned length, unsigned position);
void run_two_avx512(Chain* chains, unsigned count, float* const* left, float* const* right, unsigned length,
                    unsigned position);

}  // namespace qzr_free::dsp::detail
