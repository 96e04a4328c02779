// The power function four doubles at a time. This file alone is compiled for
// AVX2 and is only called after a CPU check; it includes nothing but intrinsics
// and the shared kernel, so no code built for AVX2 can leak into common paths.
#include <immintrin.h>

#include "power_kernel.hpp"
#include "power_paths.hpp"

namespace qzr_free::dsp::detail {

namespace {

struct Avx2 {
    using Double = __m256d;
    using Bits = __m256i;
    static Double set(double v) { return _mm256_set1_pd(v); }
    static Bits set_bits(long long v) { return _mm256_set1_epi64x(v); }
    static Bits bits(Double v) { return _mm256_castpd_si256(v); }
    static Double from_bits(Bits v) { return _mm256_castsi256_pd(v); }
    static Double add(Double a, Double b) { return _mm256_add_pd(a, b); }
    static Double sub(Double a, Double b) { return _mm256_sub_pd(a, b); }
    static Double mul(Double a, Double b) { return _mm256_mul_pd(a, b); }
    static Double div(Double a, Double b) { return _mm256_div_pd(a, b); }
    static Double min(Double a, Double b) { return _mm256_min_pd(a, b); }
    static Double max(Double a, Double b) { return _mm256_max_pd(a, b); }
    static Double greater(Double a, Double b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static Double and_mask(Double mask, Double v) { return _mm256_and_pd(mask, v); }
    static Double select(Double mask, Double a, Double b) { return _mm256_blendv_pd(b, a, mask); }
    static Bits and_bits(Bits a, Bits b) { return _mm256_and_si256(a, b); }
    static Bits or_bits(Bits a, Bits b) { return _mm256_or_si256(a, b); }
    static Bits add_bits(Bits a, Bits b) { return _mm256_add_epi64(a, b); }
    static Bits shift_right_52(Bits v) { return _mm256_srli_epi64(v, 52); }
    static Bits shift_left_52(Bits v) { return _mm256_slli_epi64(v, 52); }
};

}  // namespace

void power_block_avx2(const float* base, float exponent, float* out, unsigned n) {
    const __m256d y = _mm256_set1_pd(static_cast<double>(exponent));
    const __m128 zero_sign = power_zero_sign(exponent);
    power_in_groups(
        base, out, n,
        [y, zero_sign](const float* from, float* to) {
            __m128 x[4];
            __m256d v[4];
            for (unsigned j = 0; j < 4; ++j) {
                x[j] = _mm_loadu_ps(from + 4 * j);
                v[j] = _mm256_cvtps_pd(x[j]);
            }
            power_many<Avx2, 4>(v, y);
            for (unsigned j = 0; j < 4; ++j) {
                _mm_storeu_ps(to + 4 * j, power_specials(x[j], _mm256_cvtpd_ps(v[j]), zero_sign));
            }
        },
        [y, zero_sign](__m128 x) {
            return power_specials(x, _mm256_cvtpd_ps(power_lanes<Avx2>(_mm256_cvtps_pd(x), y)), zero_sign);
        });
}

}  // namespace qzr_free::dsp::detail
