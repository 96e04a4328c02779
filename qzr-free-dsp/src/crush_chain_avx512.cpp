// The chains' sample loops built for AVX-512: the same code as the SSE2 build,
// the crush with the power curve in sixteen lanes (without it in eight). This
// file is only called after a CPU check.
#include "chain_paths.hpp"
#include "chain_runner.hpp"
#include "split_runner.hpp"
#include "simd_avx512.hpp"

namespace qzr_free::dsp::detail {

void run_one_avx512(Chain* chains, unsigned count, float* const* samples, unsigned length, unsigned position) {
    run_one_group<Avx512>(chains, count, samples, length, position);
}

void run_two_avx512(Chain* chains, unsigned count, float* const* left, float* const* right, unsigned length,
                    unsigned position) {
    run_two_group<Avx512>(chains, count, left, right, length, position);
}

void split_run_one_avx512(const CrossoverSections& xo, Chain* chains, const float* in, float* const* dry,
                          float* const* wet, unsigned n, unsigned position) {
    SplitRunner<Avx512>::run_one(xo, chains, in, dry, wet, n, position);
}

}  // namespace qzr_free::dsp::detail
