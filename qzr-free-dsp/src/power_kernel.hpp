#pragma once

#include <emmintrin.h>

#include <cstdint>

// The power function's arithmetic, written once for any vector of doubles. Each
// path supplies `Ops` for its register width; every lane performs the same IEEE
// operations in the same order (no fused multiply-add anywhere), so every path
// gives the same bits.
//
// x^y = 2^(y * log2 x). log2 x = e + log2 m with m in [sqrt(1/2), sqrt(2)), and
// log2 m = t * P(t^2) with t = (m - 1) / (m + 1); 2^z = 2^n * 2^f with n the
// nearest integer and f in [-1/2, 1/2]. P (degree 5) and the exp2 polynomial
// (degree 9) are near-minimax fits (Chebyshev interpolation); over the whole
// range the relative error before the final rounding stays below 2e-13, far
// under the 2^-25 that one float ulp allows.
//
// Everything here has internal linkage: the AVX2 file is compiled for AVX2, and
// none of its code may stand in for the baseline file's.
namespace qzr_free::dsp::detail {
namespace {

namespace power_constants {
inline constexpr double LOG[] = {2.885390081777851,   0.9617966941122649,  0.5770779426603044,
                                 0.41220922406110433, 0.31990680380701336, 0.28288502340748234};
inline constexpr double EXP[] = {1.0000000000000135,     0.6931471805599462,    0.2402265069564034,
                                 0.05550410866465167,    0.009618129193934313,  0.0013333558200794592,
                                 0.0001540343375125101,  1.5252672924850737e-05, 1.325964524488711e-06,
                                 1.0205905413765595e-07};
inline constexpr double SQRT2 = 1.4142135623730951;
inline constexpr double LOG2_E = 1.4426950408889634;
// Float results saturate long before 2^+-300, and 2^+-300 is a normal double.
inline constexpr double Z_LIMIT = 300.0;
// Adding 1.5 * 2^52 rounds to an integer that lands in the low mantissa bits.
inline constexpr double ROUND_MAGIC = 6755399441055744.0;
// 2^52 with the biased exponent ORed into its mantissa, minus 2^52 and the bias.
inline constexpr std::int64_t TWO_52_BITS = 0x4330000000000000;
inline constexpr double TWO_52_PLUS_BIAS = 4503599627371519.0;
inline constexpr std::int64_t MANTISSA_MASK = 0x000FFFFFFFFFFFFF;
inline constexpr std::int64_t ONE_BITS = 0x3FF0000000000000;
}  // namespace power_constants

// The steps below run over K independent vectors at a time, each step for all K
// before the next: the polynomials are long chains of dependent operations, and
// interleaving several of them keeps the CPU busy without changing any lane's
// sequence of operations.

// log2 x for positive normal doubles.
template <class Ops, unsigned K>
inline void log2_many(typename Ops::Double (&x)[K]) {
    using D = typename Ops::Double;
    namespace c = power_constants;
    D e[K];
    D t[K];
    D s[K];
    D p[K];
    const D one = Ops::set(1.0);
    for (unsigned j = 0; j < K; ++j) {
        const auto bits = Ops::bits(x[j]);
        e[j] = Ops::sub(Ops::from_bits(Ops::or_bits(Ops::shift_right_52(bits), Ops::set_bits(c::TWO_52_BITS))),
                        Ops::set(c::TWO_52_PLUS_BIAS));
        D m = Ops::from_bits(
            Ops::or_bits(Ops::and_bits(bits, Ops::set_bits(c::MANTISSA_MASK)), Ops::set_bits(c::ONE_BITS)));
        const D big = Ops::greater(m, Ops::set(c::SQRT2));
        m = Ops::select(big, Ops::mul(m, Ops::set(0.5)), m);
        e[j] = Ops::add(e[j], Ops::and_mask(big, one));
        t[j] = Ops::div(Ops::sub(m, one), Ops::add(m, one));
        s[j] = Ops::mul(t[j], t[j]);
        p[j] = Ops::set(c::LOG[5]);
    }
    for (int k = 4; k >= 0; --k) {
        for (unsigned j = 0; j < K; ++j) p[j] = Ops::add(Ops::mul(p[j], s[j]), Ops::set(c::LOG[k]));
    }
    for (unsigned j = 0; j < K; ++j) x[j] = Ops::add(e[j], Ops::mul(t[j], p[j]));
}

// 2^z, z limited to +-300 first.
template <class Ops, unsigned K>
inline void exp2_many(typename Ops::Double (&z)[K]) {
    using D = typename Ops::Double;
    namespace c = power_constants;
    D rounded[K];
    D f[K];
    D q[K];
    for (unsigned j = 0; j < K; ++j) {
        const D limited = Ops::min(Ops::max(z[j], Ops::set(-c::Z_LIMIT)), Ops::set(c::Z_LIMIT));
        rounded[j] = Ops::add(limited, Ops::set(c::ROUND_MAGIC));
        f[j] = Ops::sub(limited, Ops::sub(rounded[j], Ops::set(c::ROUND_MAGIC)));
        q[j] = Ops::set(c::EXP[9]);
    }
    for (int k = 8; k >= 0; --k) {
        for (unsigned j = 0; j < K; ++j) q[j] = Ops::add(Ops::mul(q[j], f[j]), Ops::set(c::EXP[k]));
    }
    for (unsigned j = 0; j < K; ++j) {
        const D scale =
            Ops::from_bits(Ops::shift_left_52(Ops::add_bits(Ops::bits(rounded[j]), Ops::set_bits(1023))));
        z[j] = Ops::mul(q[j], scale);
    }
}

// x^y in place.
template <class Ops, unsigned K>
inline void power_many(typename Ops::Double (&x)[K], typename Ops::Double y) {
    log2_many<Ops, K>(x);
    for (unsigned j = 0; j < K; ++j) x[j] = Ops::mul(y, x[j]);
    exp2_many<Ops, K>(x);
}

template <class Ops>
inline typename Ops::Double exp2_lanes(typename Ops::Double z) {
    typename Ops::Double v[1] = {z};
    exp2_many<Ops, 1>(v);
    return v[0];
}

template <class Ops>
inline typename Ops::Double power_lanes(typename Ops::Double x, typename Ops::Double y) {
    typename Ops::Double v[1] = {x};
    power_many<Ops, 1>(v, y);
    return v[0];
}

// The special bases, in float lanes: a finite positive base keeps the computed
// value; infinity gives infinity, anything else but 0 NaN. Zero gives +0, or the
// zero itself when `zero_sign` is all ones (odd integer exponents keep -0).
inline __m128 power_specials(__m128 base, __m128 computed, __m128 zero_sign) {
    const __m128 inf = _mm_set1_ps(__builtin_huge_valf());
    const __m128 ordinary = _mm_and_ps(_mm_cmpgt_ps(base, _mm_setzero_ps()), _mm_cmplt_ps(base, inf));
    const __m128 zero = _mm_cmpeq_ps(base, _mm_setzero_ps());
    const __m128 infinite = _mm_cmpeq_ps(base, inf);
    const __m128 special = _mm_or_ps(_mm_or_ps(_mm_and_ps(infinite, inf), _mm_and_ps(zero, _mm_and_ps(base, zero_sign))),
                                     _mm_andnot_ps(_mm_or_ps(zero, infinite), _mm_set1_ps(__builtin_nanf(""))));
    return _mm_or_ps(_mm_and_ps(ordinary, computed), _mm_andnot_ps(ordinary, special));
}

// Odd integer exponents keep the sign of a zero base, as powf does.
inline __m128 power_zero_sign(float exponent) {
    const float half = exponent * 0.5f;
    const bool odd_integer = __builtin_floorf(exponent) == exponent && __builtin_floorf(half) != half;
    return _mm_castsi128_ps(_mm_set1_epi32(odd_integer ? -1 : 0));
}

// Runs `sixteen` (sixteen floats, through pointers) over n floats, then `four`
// (four floats in, four out) over the rest, the tail padded.
template <class Sixteen, class Four>
inline void power_in_groups(const float* base, float* out, unsigned n, Sixteen sixteen, Four four) {
    unsigned k = 0;
    for (; k + 16 <= n; k += 16) sixteen(base + k, out + k);
    for (; k + 4 <= n; k += 4) _mm_storeu_ps(out + k, four(_mm_loadu_ps(base + k)));
    if (k < n) {
        float in[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float result[4];
        for (unsigned i = k; i < n; ++i) in[i - k] = base[i];
        _mm_storeu_ps(result, four(_mm_loadu_ps(in)));
        for (unsigned i = k; i < n; ++i) out[i] = result[i - k];
    }
}

}  // namespace
}  // namespace qzr_free::dsp::detail
