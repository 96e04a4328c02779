#pragma once

#include <emmintrin.h>

#include <cstdint>

// The vector operations the kernels are written in, for SSE2: four float lanes,
// split into two vectors of two doubles where double precision is needed. Every
// operation is one IEEE operation per lane (no fused multiply-add), so a kernel
// written in these gives the bits of its scalar expression in every lane and on
// every path. Internal linkage: each file that includes this has its own copy.
namespace qzr_free::dsp::detail {
namespace {

struct Sse2 {
    static constexpr unsigned WIDTH = 4;
    using F = __m128;
    using I = __m128i;
    using D = __m128d;

    static F set(float v) { return _mm_set1_ps(v); }
    static F zero() { return _mm_setzero_ps(); }
    static F load(const float* p) { return _mm_loadu_ps(p); }
    static void store(float* p, F v) { _mm_storeu_ps(p, v); }
    static F add(F a, F b) { return _mm_add_ps(a, b); }
    static F sub(F a, F b) { return _mm_sub_ps(a, b); }
    static F mul(F a, F b) { return _mm_mul_ps(a, b); }
    static F div(F a, F b) { return _mm_div_ps(a, b); }
    // a < b ? a : b and a > b ? a : b, as minps and maxps define them.
    static F min(F a, F b) { return _mm_min_ps(a, b); }
    static F max(F a, F b) { return _mm_max_ps(a, b); }
    static F bit_and(F a, F b) { return _mm_and_ps(a, b); }
    static F bit_or(F a, F b) { return _mm_or_ps(a, b); }
    // ~a & b
    static F and_not(F a, F b) { return _mm_andnot_ps(a, b); }
    static F less(F a, F b) { return _mm_cmplt_ps(a, b); }
    static F greater(F a, F b) { return _mm_cmpgt_ps(a, b); }
    static F at_least(F a, F b) { return _mm_cmpge_ps(a, b); }
    static F equal(F a, F b) { return _mm_cmpeq_ps(a, b); }
    static F not_equal(F a, F b) { return _mm_cmpneq_ps(a, b); }
    static F ordered(F a, F b) { return _mm_cmpord_ps(a, b); }
    static F select(F mask, F a, F b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }
    // Truncation toward zero, and back.
    static I truncate(F v) { return _mm_cvttps_epi32(v); }
    static F to_float(I v) { return _mm_cvtepi32_ps(v); }
    static I bits(F v) { return _mm_castps_si128(v); }
    static F from_bits(I v) { return _mm_castsi128_ps(v); }

    static I set_int(std::int32_t v) { return _mm_set1_epi32(v); }
    static I add_int(I a, I b) { return _mm_add_epi32(a, b); }
    static I sub_int(I a, I b) { return _mm_sub_epi32(a, b); }
    static I and_int(I a, I b) { return _mm_and_si128(a, b); }
    template <int N>
    static I shift_right(I v) {
        return _mm_srli_epi32(v, N);
    }
    // table[index] per lane, index 0..7.
    static F lookup(const float (&table)[8], I index) {
        alignas(16) std::int32_t i[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(i), index);
        return _mm_setr_ps(table[i[0]], table[i[1]], table[i[2]], table[i[3]]);
    }

    static D set_double(double v) { return _mm_set1_pd(v); }
    static D add(D a, D b) { return _mm_add_pd(a, b); }
    static D sub(D a, D b) { return _mm_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm_mul_pd(a, b); }
    static D min(D a, D b) { return _mm_min_pd(a, b); }
    static D max(D a, D b) { return _mm_max_pd(a, b); }
    // 2^n for the integer n held in the low bits of `rounded` (see exp2).
    static D scale_of(D rounded) {
        return _mm_castsi128_pd(_mm_slli_epi64(_mm_add_epi64(_mm_castpd_si128(rounded), _mm_set1_epi64x(1023)), 52));
    }
    static D low_half(F v) { return _mm_cvtps_pd(v); }
    static D high_half(F v) { return _mm_cvtps_pd(_mm_movehl_ps(v, v)); }
    static F from_halves(D low, D high) { return _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high)); }
};

}  // namespace
}  // namespace qzr_free::dsp::detail
