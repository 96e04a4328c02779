// The power function sixteen floats at a time. This file alone is compiled for
// AVX-512 and is only called after a CPU check; like power_avx2.cpp it includes
// nothing but intrinsics and the shared kernel.
#include "power_kernel.hpp"
#include "power_paths.hpp"
#include "simd_avx512.hpp"

namespace qzr_free::dsp::detail {

void power_block_avx512(const float* base, float exponent, float* out, unsigned n) {
    power_over<Avx512, 4, false>(base, exponent, out, n);
}

}  // namespace qzr_free::dsp::detail
