// The power function eight floats at a time. This file alone is compiled for
// AVX2 and is only called after a CPU check; it includes nothing but intrinsics
// and the shared kernel, so no code built for AVX2 can leak into common paths.
#include "power_kernel.hpp"
#include "power_paths.hpp"
#include "simd_avx2.hpp"

namespace qzr_free::dsp::detail {

void power_block_avx2(const float* base, float exponent, float* out, unsigned n) {
    power_over<Avx2, 4, false>(base, exponent, out, n);
}

}  // namespace qzr_free::dsp::detail
