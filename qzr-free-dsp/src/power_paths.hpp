#pragma once

namespace qzr_free::dsp::detail {

// The builds of the power function over a block; see power_kernel.hpp.
void power_block_sse2(const float* base, float exponent, float* out, unsigned n);
// Needs a CPU with AVX2.
void power_block_avx2(const float* base, float exponent, float* out, unsigned n);
// Needs a CPU with AVX-512 (F and DQ).
void power_block_avx512(const float* base, float exponent, float* out, unsigned n);

}  // namespace qzr_free::dsp::detail
