#pragma once

#include <cstdint>

// The power function's arithmetic, written once over the vector operations of
// simd_sse2.hpp and simd_avx2.hpp. Each lane performs the same IEEE operations in
// the same order on every path (no fused multiply-add, no approximate reciprocal,
// tables indexed identically), so every path gives the same bits.
//
// x^y = 2^(y * log2 x), in double precision after a float front end:
// - x = 2^e * m with m in [31/32, 31/16), taken apart in float lanes (subnormal
//   bases are first scaled by 2^23). The top mantissa bits pick one of eight
//   centres c (1 + i/8, and 1 itself); with the float 1/c from a table,
//   r = m * (1/c) - 1 is exact in double and |r| <= 1/16, and
//   log2 m = log2 c + r * P(r), with log2 c from the table as a coarse part (a
//   multiple of 2^-12, so e + it is exact in float) and a fine part.
// - 2^z = 2^n * (1 + f * Q(f)) with n the nearest integer and f in [-1/2, 1/2].
// No division anywhere. P (degree 4) and Q (degree 5) are Chebyshev fits of
// log2(1 + r) / r on [-1/16, 1/16] and (2^f - 1) / f on [-1/2, 1/2]; their errors
// are below 9.5e-10 (absolute, in log2 m) and 5.1e-9 (relative). For exponents
// up to 10 the result before its final rounding is within 1.2e-8 (relative) of
// the exact power, under the 2^-25 that keeps the rounded float within one ulp
// of the exactly rounded result. log2 1 is exactly 0 and 2^0 exactly 1, so a base
// of 1 or a zero exponent gives exactly 1.
//
// Everything here has internal linkage: the AVX2 files are compiled for AVX2, and
// none of their code may stand in for the baseline files'.
namespace qzr_free::dsp::detail {
namespace {

namespace power_constants {
// The centres' reciprocals 1/c rounded to float, and log2 c = -log2(1/c) as a
// multiple of 2^-12 plus the float nearest the rest.
alignas(32) inline constexpr float INV_CENTRE[8] = {1.0f,           0x1.c71c72p-1f, 0x1.99999ap-1f, 0x1.745d18p-1f,
                                                    0x1.555556p-1f, 0x1.3b13b2p-1f, 0x1.24924ap-1f, 0x1.111112p-1f};
alignas(32) inline constexpr float LOG_CENTRE_HI[8] = {0.0f,           0x1.5cp-3f,   0x1.49cp-2f,   0x1.d68p-2f,
                                                       0x1.2b8p-1f,   0x1.66ap-1f, 0x1.9d6p-1f, 0x1.d06p-1f};
alignas(32) inline constexpr float LOG_CENTRE_LO[8] = {0.0f,           0x1.a22e68p-19f, -0x1.87cb48p-14f,
                                                       -0x1.589bf0p-15f, 0x1.98151ap-20f, 0x1.c5b3bep-23f,
                                                       -0x1.312a7ep-16f, -0x1.81767ep-14f};
// log2(1 + r) = r * P(r), highest power first.
inline constexpr double LOG[] = {0x1.287f61796bf0ap-2, -0x1.72892437c0a5dp-2, 0x1.ec705b8fa58bdp-2,
                                 -0x1.71544fb5bdabdp-1, 0x1.71547652b82fep+0};
// 2^f = 1 + f * Q(f), highest power first.
inline constexpr double EXP[] = {0x1.4413896e1ad27p-13, 0x1.5f0890162a90ap-10, 0x1.3b2a53045179ap-7,
                                 0x1.c6af6cdbbdcc7p-5,  0x1.ebfbe00e63baep-3,  0x1.62e4302fc626ep-1};
// Float results saturate long before 2^+-300, and 2^+-300 is a normal double.
inline constexpr double Z_LIMIT = 300.0;
// Adding 1.5 * 2^52 rounds to an integer that lands in the low mantissa bits.
inline constexpr double ROUND_MAGIC = 6755399441055744.0;
// Below the smallest normal float, bases are scaled up by 2^23.
inline constexpr float SMALLEST_NORMAL = 0x1p-126f;
inline constexpr float SUBNORMAL_SCALE = 0x1p23f;
}  // namespace power_constants

// The steps below run over K independent vectors at a time, each step for all K
// before the next: the polynomials are chains of dependent operations, and
// interleaving several keeps the CPU busy without changing any lane's operations.

// 2^z in place, z limited to +-300 first.
template <class Ops, unsigned K>
inline void exp2_many(typename Ops::D (&z)[K]) {
    using D = typename Ops::D;
    namespace c = power_constants;
    D rounded[K];
    D f[K];
    D q[K];
    const D magic = Ops::set_double(c::ROUND_MAGIC);
    for (unsigned j = 0; j < K; ++j) {
        const D limited = Ops::min(Ops::max(z[j], Ops::set_double(-c::Z_LIMIT)), Ops::set_double(c::Z_LIMIT));
        rounded[j] = Ops::add(limited, magic);
        f[j] = Ops::sub(limited, Ops::sub(rounded[j], magic));
        q[j] = Ops::set_double(c::EXP[0]);
    }
    for (unsigned k = 1; k < 6; ++k) {
        for (unsigned j = 0; j < K; ++j) q[j] = Ops::add(Ops::mul(q[j], f[j]), Ops::set_double(c::EXP[k]));
    }
    for (unsigned j = 0; j < K; ++j) {
        z[j] = Ops::mul(Ops::add(Ops::set_double(1.0), Ops::mul(f[j], q[j])), Ops::scale_of(rounded[j]));
    }
}

// x^y in place for positive finite bases (zero gives some finite value; the
// callers mend it and the other special bases).
template <class Ops, unsigned K>
inline void power_many(typename Ops::F (&x)[K], double exponent) {
    using F = typename Ops::F;
    using I = typename Ops::I;
    using D = typename Ops::D;
    namespace c = power_constants;
    D m[2 * K];
    D inv[2 * K];
    D coarse[2 * K];
    D fine[2 * K];
    for (unsigned j = 0; j < K; ++j) {
        const F tiny = Ops::less(x[j], Ops::set(c::SMALLEST_NORMAL));
        const I bits = Ops::bits(Ops::select(tiny, Ops::mul(x[j], Ops::set(c::SUBNORMAL_SCALE)), x[j]));
        // Half a centre's interval added, so that the mantissa's top bits round to
        // the nearest centre; a carry moves into the exponent, and m below 1.
        const I adjusted = Ops::add_int(bits, Ops::set_int(0x00080000));
        const I exponent_field = Ops::and_int(adjusted, Ops::set_int(static_cast<std::int32_t>(0xFF800000u)));
        const I e = Ops::sub_int(Ops::sub_int(Ops::template shift_right<23>(adjusted), Ops::set_int(127)),
                                 Ops::and_int(Ops::bits(tiny), Ops::set_int(23)));
        const I index = Ops::and_int(Ops::template shift_right<20>(adjusted), Ops::set_int(7));
        const F mf = Ops::from_bits(Ops::add_int(Ops::sub_int(bits, exponent_field), Ops::set_int(0x3F800000)));
        const F invf = Ops::lookup(c::INV_CENTRE, index);
        const F coarsef = Ops::add(Ops::to_float(e), Ops::lookup(c::LOG_CENTRE_HI, index));
        const F finef = Ops::lookup(c::LOG_CENTRE_LO, index);
        m[2 * j] = Ops::low_half(mf);
        m[2 * j + 1] = Ops::high_half(mf);
        inv[2 * j] = Ops::low_half(invf);
        inv[2 * j + 1] = Ops::high_half(invf);
        coarse[2 * j] = Ops::low_half(coarsef);
        coarse[2 * j + 1] = Ops::high_half(coarsef);
        fine[2 * j] = Ops::low_half(finef);
        fine[2 * j + 1] = Ops::high_half(finef);
    }
    D r[2 * K];
    D p[2 * K];
    for (unsigned j = 0; j < 2 * K; ++j) {
        r[j] = Ops::sub(Ops::mul(m[j], inv[j]), Ops::set_double(1.0));
        p[j] = Ops::set_double(c::LOG[0]);
    }
    for (unsigned k = 1; k < 5; ++k) {
        for (unsigned j = 0; j < 2 * K; ++j) p[j] = Ops::add(Ops::mul(p[j], r[j]), Ops::set_double(c::LOG[k]));
    }
    const D y = Ops::set_double(exponent);
    for (unsigned j = 0; j < 2 * K; ++j) {
        p[j] = Ops::mul(Ops::add(coarse[j], Ops::add(fine[j], Ops::mul(p[j], r[j]))), y);
    }
    exp2_many<Ops, 2 * K>(p);
    for (unsigned j = 0; j < K; ++j) x[j] = Ops::from_halves(p[2 * j], p[2 * j + 1]);
}

// The special bases, lane by lane: a finite positive base keeps the computed
// value; infinity gives infinity, anything else but 0 NaN. Zero gives +0, or the
// zero itself when `zero_sign` is all ones (odd integer exponents keep -0).
template <class Ops>
inline typename Ops::F power_specials(typename Ops::F base, typename Ops::F computed, typename Ops::F zero_sign) {
    using F = typename Ops::F;
    const F inf = Ops::set(__builtin_huge_valf());
    const F ordinary = Ops::bit_and(Ops::greater(base, Ops::zero()), Ops::less(base, inf));
    const F zero = Ops::equal(base, Ops::zero());
    const F infinite = Ops::equal(base, inf);
    const F special = Ops::bit_or(Ops::bit_or(Ops::bit_and(infinite, inf), Ops::bit_and(zero, Ops::bit_and(base, zero_sign))),
                                  Ops::and_not(Ops::bit_or(zero, infinite), Ops::set(__builtin_nanf(""))));
    return Ops::select(ordinary, computed, special);
}

// The same for bases known to lie in [-0, 1], as the crush gives them: only the
// zeros need mending.
template <class Ops>
inline typename Ops::F power_unit_specials(typename Ops::F base, typename Ops::F computed,
                                           typename Ops::F zero_sign) {
    return Ops::select(Ops::greater(base, Ops::zero()), computed, Ops::bit_and(base, zero_sign));
}

// Odd integer exponents keep the sign of a zero base, as powf does.
template <class Ops>
inline typename Ops::F power_zero_sign(float exponent) {
    const float half = exponent * 0.5f;
    const bool odd_integer = __builtin_floorf(exponent) == exponent && __builtin_floorf(half) != half;
    return Ops::from_bits(Ops::set_int(odd_integer ? -1 : 0));
}

// out[k] = base[k]^exponent for k < n (out may be base), K vectors at a time,
// then one at a time, the tail padded with ones. `Unit` says the bases lie in
// [-0, 1] (see power_unit_specials).
template <class Ops, unsigned K, bool Unit>
inline void power_over(const float* base, float exponent, float* out, unsigned n) {
    using F = typename Ops::F;
    constexpr unsigned W = Ops::WIDTH;
    const F zero_sign = power_zero_sign<Ops>(exponent);
    const double y = static_cast<double>(exponent);
    auto mend = [zero_sign](F b, F r) {
        if constexpr (Unit) {
            return power_unit_specials<Ops>(b, r, zero_sign);
        } else {
            return power_specials<Ops>(b, r, zero_sign);
        }
    };
    unsigned k = 0;
    for (; k + K * W <= n; k += K * W) {
        F b[K];
        F v[K];
        for (unsigned j = 0; j < K; ++j) v[j] = b[j] = Ops::load(base + k + j * W);
        power_many<Ops, K>(v, y);
        for (unsigned j = 0; j < K; ++j) Ops::store(out + k + j * W, mend(b[j], v[j]));
    }
    for (; k + W <= n; k += W) {
        F v[1] = {Ops::load(base + k)};
        const F b = v[0];
        power_many<Ops, 1>(v, y);
        Ops::store(out + k, mend(b, v[0]));
    }
    if (k < n) {
        float in[W];
        float result[W];
        for (unsigned i = 0; i < W; ++i) in[i] = k + i < n ? base[k + i] : 1.0f;
        F v[1] = {Ops::load(in)};
        const F b = v[0];
        power_many<Ops, 1>(v, y);
        Ops::store(result, mend(b, v[0]));
        for (unsigned i = k; i < n; ++i) out[i] = result[i - k];
    }
}

}  // namespace
}  // namespace qzr_free::dsp::detail
