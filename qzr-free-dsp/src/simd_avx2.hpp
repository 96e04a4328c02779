/*
 * Supplies the stateless operation set that the kernel templates take as their `Ops` parameter, so
 * power_over<Avx2, ...> becomes eight-lane code. Floats are loaded and taken apart as integer
 * bits, widened by low_half and high_half for the double arithmetic, then narrowed and rejoined by
 * from_halves. Comparisons yield whole-lane masks that select and the bit operations consume.
 */
#pragma once

#include <immintrin.h>

#include <cstdint>

// The vector operations of simd_sse2.hpp for AVX2: eight float lanes, split into
// two vectors of four doubles. Include only in files compiled for AVX2.
namespace qzr_free::dsp::detail {
namespace {

struct Avx2 {
    static constexpr unsigned WIDTH = 8;
    using F = __m256;
    using I = __m256i;
    using D = __m256d;

    static F set(float v) { return _mm256_set1_ps(v); }
    static F zero() { return _mm256_setzero_ps(); }
    static F load(const float* p) { return _mm256_loadu_ps(p); }
    static void store(float* p, F v) { _mm256_storeu_ps(p, v); }
    static F add(F a, F b) { return _mm256_add_ps(a, b); }
    static F sub(F a, F b) { return _mm256_sub_ps(a, b); }
    static F mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static F div(F a, F b) { return _mm256_div_ps(a, b); }
    // When either operand is NaN, min and max return b, so operand order matters.
    static F min(F a, F b) { return _mm256_min_ps(a, b); }
    static F max(F a, F b) { return _mm256_max_ps(a, b); }
    static F bit_and(F a, F b) { return _mm256_and_ps(a, b); }
    static F bit_or(F a, F b) { return _mm256_or_ps(a, b); }
    static F and_not(F a, F b) { return _mm256_andnot_ps(a, b); }
    static F less(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LT_OS); }
    static F greater(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GT_OS); }
    static F at_least(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GE_OS); }
    static F equal(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_EQ_OQ); }
    // Unlike the other comparisons, true when an operand is NaN.
    static F not_equal(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_NEQ_UQ); }
    static F ordered(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_ORD_Q); }
    // The blend looks only at each mask lane's sign bit and takes its second source where that is
    // set, hence b before a.
    static F select(F mask, F a, F b) { return _mm256_blendv_ps(b, a, mask); }
    static I truncate(F v) { return _mm256_cvttps_epi32(v); }
    static F to_float(I v) { return _mm256_cvtepi32_ps(v); }
    static I bits(F v) { return _mm256_castps_si256(v); }
    static F from_bits(I v) { return _mm256_castsi256_ps(v); }

    static I set_int(std::int32_t v) { return _mm256_set1_epi32(v); }
    static I add_int(I a, I b) { return _mm256_add_epi32(a, b); }
    static I sub_int(I a, I b) { return _mm256_sub_epi32(a, b); }
    static I and_int(I a, I b) { return _mm256_and_si256(a, b); }
    template <int N>
    static I shift_right(I v) {
        // Shifts in zeros, so a set sign bit would come down as part of the value.
        return _mm256_srli_epi32(v, N);
    }
    // The permute uses only the low three bits of each index.
    static F lookup(const float (&table)[8], I index) {
        return _mm256_permutevar8x32_ps(_mm256_loadu_ps(table), index);
    }

    static D set_double(double v) { return _mm256_set1_pd(v); }
    static D add(D a, D b) { return _mm256_add_pd(a, b); }
    static D sub(D a, D b) { return _mm256_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm256_mul_pd(a, b); }
    static D min(D a, D b) { return _mm256_min_pd(a, b); }
    static D max(D a, D b) { return _mm256_max_pd(a, b); }
    // Adding the bias 1023 and shifting by 52 pushes out all but the low 12 bits, which become
    // sign and exponent. For n = 3, 1026 gives 8.0; for n = -1, 1022 gives 0.5. n must stay within
    // -1022..1023, which exp2_many's limit ensures.
    static D scale_of(D rounded) {
        return _mm256_castsi256_pd(
            _mm256_slli_epi64(_mm256_add_epi64(_mm256_castpd_si256(rounded), _mm256_set1_epi64x(1023)), 52));
    }
    static D low_half(F v) { return _mm256_cvtps_pd(_mm256_castps256_ps128(v)); }
    static D high_half(F v) { return _mm256_cvtps_pd(_mm256_extractf128_ps(v, 1)); }
    // The cast leaves the upper four lanes undefined until the insert fills them.
    static F from_halves(D low, D high) {
        return _mm256_insertf128_ps(_mm256_castps128_ps256(_mm256_cvtpd_ps(low)), _mm256_cvtpd_ps(high), 1);
    }
};

}  // namespace
}  // namespace qzr_free::dsp::detail
