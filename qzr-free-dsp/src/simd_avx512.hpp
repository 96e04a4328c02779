#pragma once

#include <immintrin.h>

#include <cstdint>

#include "simd_avx2.hpp"

// The vector operations of simd_sse2.hpp for AVX-512 (F and DQ): sixteen float
// lanes, split into two vectors of eight doubles. Comparisons give full-width
// lane masks like the other builds (the kernels combine them with bit
// operations), so each costs one instruction more than a mask register would.
// Include only in files compiled for AVX-512.
namespace qzr_free::dsp::detail {
namespace {

struct Avx512 {
    static constexpr unsigned WIDTH = 16;
    // The crush without the power curve runs in these (see crush_block).
    using Narrow = Avx2;
    using F = __m512;
    using I = __m512i;
    using D = __m512d;

    static F set(float v) { return _mm512_set1_ps(v); }
    static F zero() { return _mm512_setzero_ps(); }
    static F load(const float* p) { return _mm512_loadu_ps(p); }
    static void store(float* p, F v) { _mm512_storeu_ps(p, v); }
    static F add(F a, F b) { return _mm512_add_ps(a, b); }
    static F sub(F a, F b) { return _mm512_sub_ps(a, b); }
    static F mul(F a, F b) { return _mm512_mul_ps(a, b); }
    static F div(F a, F b) { return _mm512_div_ps(a, b); }
    // a < b ? a : b and a > b ? a : b, as vminps and vmaxps define them.
    static F min(F a, F b) { return _mm512_min_ps(a, b); }
    static F max(F a, F b) { return _mm512_max_ps(a, b); }
    static F bit_and(F a, F b) { return _mm512_and_ps(a, b); }
    static F bit_or(F a, F b) { return _mm512_or_ps(a, b); }
    static F and_not(F a, F b) { return _mm512_andnot_ps(a, b); }
    static F less(F a, F b) { return lanes(_mm512_cmp_ps_mask(a, b, _CMP_LT_OS)); }
    static F greater(F a, F b) { return lanes(_mm512_cmp_ps_mask(a, b, _CMP_GT_OS)); }
    static F at_least(F a, F b) { return lanes(_mm512_cmp_ps_mask(a, b, _CMP_GE_OS)); }
    static F equal(F a, F b) { return lanes(_mm512_cmp_ps_mask(a, b, _CMP_EQ_OQ)); }
    static F not_equal(F a, F b) { return lanes(_mm512_cmp_ps_mask(a, b, _CMP_NEQ_UQ)); }
    static F ordered(F a, F b) { return lanes(_mm512_cmp_ps_mask(a, b, _CMP_ORD_Q)); }
    // mask ? a : b bit by bit, in one ternary-logic instruction.
    static F select(F mask, F a, F b) {
        return _mm512_castsi512_ps(
            _mm512_ternarylogic_epi32(_mm512_castps_si512(mask), _mm512_castps_si512(a), _mm512_castps_si512(b), 0xCA));
    }
    static I truncate(F v) { return _mm512_cvttps_epi32(v); }
    static F to_float(I v) { return _mm512_cvtepi32_ps(v); }
    static I bits(F v) { return _mm512_castps_si512(v); }
    static F from_bits(I v) { return _mm512_castsi512_ps(v); }

    static I set_int(std::int32_t v) { return _mm512_set1_epi32(v); }
    static I add_int(I a, I b) { return _mm512_add_epi32(a, b); }
    static I sub_int(I a, I b) { return _mm512_sub_epi32(a, b); }
    static I and_int(I a, I b) { return _mm512_and_si512(a, b); }
    template <int N>
    static I shift_right(I v) {
        return _mm512_srli_epi32(v, N);
    }
    // table[index] per lane, index 0..7: the table fills both halves of the register.
    static F lookup(const float (&table)[8], I index) {
        return _mm512_permutexvar_ps(index, _mm512_broadcast_f32x8(_mm256_loadu_ps(table)));
    }

    static D set_double(double v) { return _mm512_set1_pd(v); }
    static D add(D a, D b) { return _mm512_add_pd(a, b); }
    static D sub(D a, D b) { return _mm512_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm512_mul_pd(a, b); }
    static D min(D a, D b) { return _mm512_min_pd(a, b); }
    static D max(D a, D b) { return _mm512_max_pd(a, b); }
    static D scale_of(D rounded) {
        return _mm512_castsi512_pd(
            _mm512_slli_epi64(_mm512_add_epi64(_mm512_castpd_si512(rounded), _mm512_set1_epi64(1023)), 52));
    }
    static D low_half(F v) { return _mm512_cvtps_pd(_mm512_castps512_ps256(v)); }
    static D high_half(F v) { return _mm512_cvtps_pd(_mm512_extractf32x8_ps(v, 1)); }
    static F from_halves(D low, D high) {
        return _mm512_insertf32x8(_mm512_castps256_ps512(_mm512_cvtpd_ps(low)), _mm512_cvtpd_ps(high), 1);
    }

private:
    // A comparison's mask register as all-ones and all-zeros lanes.
    static F lanes(__mmask16 m) { return _mm512_castsi512_ps(_mm512_movm_epi32(m)); }
};

}  // namespace
}  // namespace qzr_free::dsp::detail
