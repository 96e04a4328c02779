#include <qzr_free/dsp/power.hpp>

#include <emmintrin.h>

#include "cpu.hpp"
#include "power_kernel.hpp"
#include "power_paths.hpp"

namespace qzr_free::dsp {

namespace detail {

namespace {

struct Sse2 {
    using Double = __m128d;
    using Bits = __m128i;
    static Double set(double v) { return _mm_set1_pd(v); }
    static Bits set_bits(long long v) { return _mm_set1_epi64x(v); }
    static Bits bits(Double v) { return _mm_castpd_si128(v); }
    static Double from_bits(Bits v) { return _mm_castsi128_pd(v); }
    static Double add(Double a, Double b) { return _mm_add_pd(a, b); }
    static Double sub(Double a, Double b) { return _mm_sub_pd(a, b); }
    static Double mul(Double a, Double b) { return _mm_mul_pd(a, b); }
    static Double div(Double a, Double b) { return _mm_div_pd(a, b); }
    static Double min(Double a, Double b) { return _mm_min_pd(a, b); }
    static Double max(Double a, Double b) { return _mm_max_pd(a, b); }
    static Double greater(Double a, Double b) { return _mm_cmpgt_pd(a, b); }
    static Double and_mask(Double mask, Double v) { return _mm_and_pd(mask, v); }
    static Double select(Double mask, Double a, Double b) {
        return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
    }
    static Bits and_bits(Bits a, Bits b) { return _mm_and_si128(a, b); }
    static Bits or_bits(Bits a, Bits b) { return _mm_or_si128(a, b); }
    static Bits add_bits(Bits a, Bits b) { return _mm_add_epi64(a, b); }
    static Bits shift_right_52(Bits v) { return _mm_srli_epi64(v, 52); }
    static Bits shift_left_52(Bits v) { return _mm_slli_epi64(v, 52); }
};

}  // namespace

void power_block_sse2(const float* base, float exponent, float* out, unsigned n) {
    const __m128d y = _mm_set1_pd(static_cast<double>(exponent));
    const __m128 zero_sign = power_zero_sign(exponent);
    power_in_groups(
        base, out, n,
        [y, zero_sign](const float* from, float* to) {
            // Two passes of eight floats: sixteen doubles would not fit the registers.
            for (unsigned half = 0; half < 2; ++half) {
                __m128 x[2];
                __m128d v[4];
                for (unsigned j = 0; j < 2; ++j) {
                    x[j] = _mm_loadu_ps(from + 8 * half + 4 * j);
                    v[2 * j] = _mm_cvtps_pd(x[j]);
                    v[2 * j + 1] = _mm_cvtps_pd(_mm_movehl_ps(x[j], x[j]));
                }
                power_many<Sse2, 4>(v, y);
                for (unsigned j = 0; j < 2; ++j) {
                    const __m128 r = _mm_movelh_ps(_mm_cvtpd_ps(v[2 * j]), _mm_cvtpd_ps(v[2 * j + 1]));
                    _mm_storeu_ps(to + 8 * half + 4 * j, power_specials(x[j], r, zero_sign));
                }
            }
        },
        [y, zero_sign](__m128 x) {
            const __m128d low = power_lanes<Sse2>(_mm_cvtps_pd(x), y);
            const __m128d high = power_lanes<Sse2>(_mm_cvtps_pd(_mm_movehl_ps(x, x)), y);
            return power_specials(x, _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high)), zero_sign);
        });
}

}  // namespace detail

float power(float base, float exponent) {
    if (!(base > 0.0f && base < __builtin_huge_valf())) {
        // The special bases, as the block paths treat them.
        float out;
        detail::power_block_sse2(&base, exponent, &out, 1);
        return out;
    }
    // One lane of the block paths' arithmetic.
    const __m128d r = detail::power_lanes<detail::Sse2>(_mm_set_sd(static_cast<double>(base)),
                                                        _mm_set_sd(static_cast<double>(exponent)));
    return _mm_cvtss_f32(_mm_cvtpd_ps(r));
}

float exponential(float x) {
    const __m128d z = _mm_mul_pd(_mm_set_sd(static_cast<double>(x)), _mm_set1_pd(detail::power_constants::LOG2_E));
    return _mm_cvtss_f32(_mm_cvtpd_ps(detail::exp2_lanes<detail::Sse2>(z)));
}

void power_block(const float* base, float exponent, float* out, unsigned n) {
    if (detail::cpu_has_avx2()) {
        detail::power_block_avx2(base, exponent, out, n);
    } else {
        detail::power_block_sse2(base, exponent, out, n);
    }
}

bool power_path_available(PowerPath path) { return path == PowerPath::Sse2 || detail::cpu_has_avx2(); }

void power_block(const float* base, float exponent, float* out, unsigned n, PowerPath path) {
    if (path == PowerPath::Avx2) {
        detail::power_block_avx2(base, exponent, out, n);
    } else {
        detail::power_block_sse2(base, exponent, out, n);
    }
}

}  // namespace qzr_free::dsp
