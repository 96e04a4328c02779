#pragma once

#include <qzr_free/dsp/crush.hpp>

#include <emmintrin.h>

#include <bit>
#include <cstdint>

#include "power_kernel.hpp"

// The crush over a block of up to 32 samples in branch-free vector passes,
// written once over the vector operations of simd_sse2.hpp (four lanes) and
// simd_avx2.hpp (eight lanes). Packed arithmetic rounds exactly like scalar code
// and each lane performs the per-sample expression's operations in its order,
// so every lane on every path gives the bits of the per-sample expression; the
// shortcuts below are exact as well.
namespace qzr_free::dsp::detail {
namespace {

inline constexpr unsigned MAX_BLOCK = 32;
// Buffers the crush reads and writes start on a cache line, so that no vector
// access, up to AVX-512's 64 bytes, straddles two lines.
inline constexpr unsigned LINE = 64;

// max(a, floor) for a positive floor; a NaN operand yields the floor.
inline float at_least(float a, float floor) { return a > floor ? a : floor; }

// c ? a : b through bit masks: both sides are always computed, so the compiler
// need not keep a (possibly trapping) division behind a branch.
inline float select(bool c, float a, float b) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(c);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & mask) | (std::bit_cast<std::uint32_t>(b) & ~mask));
}

// mask ? a : b, lane by lane.
inline __m128 select(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }

enum class Hardness { Hard, None, Soft, Firm };

// quantise(v, L) for v in [0, 1]. Truncation equals floor for 0 <= t < 2^31 and
// avoids a libm call; the r = 0 case needs no branch, since every reshaping maps
// r = 0 to 0 and (f + 0) / L is f / L.
template <class Ops, Hardness H>
inline typename Ops::F quantise(typename Ops::F v, typename Ops::F levels, typename Ops::F twice_hardness) {
    using F = typename Ops::F;
    const F t = Ops::mul(v, levels);
    const F f = Ops::to_float(Ops::truncate(t));
    const F r = Ops::sub(t, f);
    const F one = Ops::set(1.0f);
    F reshaped;
    if constexpr (H == Hardness::Hard) {
        // s + (step - s) * 1 rounds to step exactly for s in [0, 1].
        reshaped = Ops::bit_and(Ops::at_least(r, Ops::set(0.5f)), one);
    } else if constexpr (H == Hardness::None) {
        reshaped = r;
    } else {
        // r * r * (3 - 2 * r)
        const F s = Ops::mul(Ops::mul(r, r), Ops::sub(Ops::set(3.0f), Ops::mul(Ops::set(2.0f), r)));
        if constexpr (H == Hardness::Soft) {
            // r + (s - r) * (2 * hardness)
            reshaped = Ops::add(r, Ops::mul(Ops::sub(s, r), twice_hardness));
        } else {
            // s + (step - s) * (2 * hardness - 1)
            const F step = Ops::bit_and(Ops::at_least(r, Ops::set(0.5f)), one);
            reshaped = Ops::add(s, Ops::mul(Ops::sub(step, s), Ops::sub(twice_hardness, one)));
        }
    }
    return Ops::div(Ops::add(f, reshaped), levels);
}

// The per-lane stages of the crush.
template <class Ops>
struct CrushFront {
    typename Ops::F keep;  // all ones where the result is kept (x neither 0 nor NaN)
    typename Ops::F sign;  // +-1
    typename Ops::F d;     // the floored drive
    typename Ops::F u;     // the clipped magnitude, before the gamma curve
};

// Sign, drive floor and clip.
template <class Ops>
inline CrushFront<Ops> crush_front(typename Ops::F x, typename Ops::F drive) {
    const auto one = Ops::set(1.0f);
    const auto magnitude = Ops::from_bits(Ops::set_int(0x7FFFFFFF));
    const auto sign_bit = Ops::from_bits(Ops::set_int(static_cast<std::int32_t>(0x80000000u)));
    CrushFront<Ops> f;
    // Zero and NaN give 0 at the end (the mask); on the way their lanes stay
    // finite, since the clip below turns a NaN magnitude into 1.
    f.keep = Ops::bit_and(Ops::not_equal(x, Ops::zero()), Ops::ordered(x, x));
    // +-1 with the sign of x, exactly the x > 0 ? 1 : -1 of a nonzero x.
    f.sign = Ops::bit_or(Ops::bit_and(x, sign_bit), one);
    // max is a > floor ? a : floor, so a NaN drive gives the floor.
    f.d = Ops::max(drive, Ops::set(0.000001f));
    // min is scaled < 1 ? scaled : 1.
    f.u = Ops::min(Ops::mul(Ops::bit_and(x, magnitude), f.d), one);
    return f;
}

// The grid settings as vectors.
template <class Ops>
struct CrushGrid {
    typename Ops::F lo, hi, frac, twice_h;
    explicit CrushGrid(const Prepared& pr)
        : lo(Ops::set(pr.levels_lo)), hi(Ops::set(pr.levels_hi)), frac(Ops::set(pr.frac)),
          twice_h(Ops::set(2.0f * pr.hardness)) {}
};

// From the bent magnitude u to the grid value w >= 0, before the second power.
template <class Ops, bool Symmetric, Hardness H, bool BlendGrids>
inline typename Ops::F crush_grid(const CrushGrid<Ops>& g, typename Ops::F uk, typename Ops::F sk) {
    using F = typename Ops::F;
    const F one = Ops::set(1.0f);
    // (sign * u + 1) * 0.5 maps [-1, 1] to [0, 1].
    const F v = Symmetric ? uk : Ops::mul(Ops::add(Ops::mul(sk, uk), one), Ops::set(0.5f));
    F q = quantise<Ops, H>(v, g.lo, g.twice_h);
    if constexpr (BlendGrids) {
        q = Ops::add(q, Ops::mul(Ops::sub(quantise<Ops, H>(v, g.hi, g.twice_h), q), g.frac));
    }
    F wk = q;
    if constexpr (!Symmetric) {
        // Near silence the grid fades into the unquantised value.
        const F blend = Ops::div(uk, Ops::set(0.05f));
        const F faded = Ops::add(Ops::mul(q, blend), Ops::mul(v, Ops::sub(one, blend)));
        const F chosen = Ops::select(Ops::less(uk, Ops::set(0.05f)), faded, q);
        wk = Ops::mul(Ops::sub(Ops::mul(Ops::set(2.0f), chosen), one), sk);
    }
    // w < 0 ? 0 : w
    return Ops::and_not(Ops::less(wk, Ops::zero()), wk);
}

// Scale back, and 0 for zero and NaN inputs.
template <class Ops>
inline typename Ops::F crush_back(typename Ops::F w, typename Ops::F sign, typename Ops::F d, typename Ops::F keep) {
    return Ops::bit_and(Ops::div(Ops::mul(w, sign), d), keep);
}

// The power curve over the block's R lanes of magnitudes in [-0, 1], in place.
template <class Ops, unsigned R>
inline void power_lanes(typename Ops::F (&v)[R], float exponent) {
    using F = typename Ops::F;
    const F zero_sign = power_zero_sign<Ops>(exponent);
    F base[R];
    for (unsigned j = 0; j < R; ++j) base[j] = v[j];
    // Two vectors at a time: four double chains in flight, without spilling.
    if constexpr (R % 2 == 0) {
        for (unsigned j = 0; j < R; j += 2) {
            typename Ops::F pair[2] = {v[j], v[j + 1]};
            power_many<Ops, 2>(pair, static_cast<double>(exponent));
            v[j] = pair[0];
            v[j + 1] = pair[1];
        }
    } else {
        power_many<Ops, R>(v, static_cast<double>(exponent));
    }
    for (unsigned j = 0; j < R; ++j) v[j] = power_unit_specials<Ops>(base[j], v[j], zero_sign);
}

// The crush of R vectors of samples, kept in registers from end to end: with a
// gamma curve the stages run around the two power steps, all R vectors through
// each step together; without one (x^1 is x) each vector straight through.
template <class Ops, unsigned R, bool Symmetric, Hardness H, bool BlendGrids>
inline void crush_vectors(const Prepared& pr, const float* in, const float* drive, float* out) {
    using F = typename Ops::F;
    constexpr unsigned W = Ops::WIDTH;
    const CrushGrid<Ops> grid(pr);
    if (pr.power == 1.0f && pr.inv_power == 1.0f) {
        for (unsigned j = 0; j < R; ++j) {
            const CrushFront<Ops> f = crush_front<Ops>(Ops::load(in + j * W), Ops::load(drive + j * W));
            const F w = crush_grid<Ops, Symmetric, H, BlendGrids>(grid, f.u, f.sign);
            Ops::store(out + j * W, crush_back<Ops>(w, f.sign, f.d, f.keep));
        }
        return;
    }
    CrushFront<Ops> f[R];
    F v[R];
    for (unsigned j = 0; j < R; ++j) {
        f[j] = crush_front<Ops>(Ops::load(in + j * W), Ops::load(drive + j * W));
        v[j] = f[j].u;
    }
    // x^1 is x, so unity gamma skips the power function.
    if (pr.inv_power != 1.0f) power_lanes<Ops, R>(v, pr.inv_power);
    for (unsigned j = 0; j < R; ++j) v[j] = crush_grid<Ops, Symmetric, H, BlendGrids>(grid, v[j], f[j].sign);
    if (pr.power != 1.0f) power_lanes<Ops, R>(v, pr.power);
    for (unsigned j = 0; j < R; ++j) Ops::store(out + j * W, crush_back<Ops>(v[j], f[j].sign, f[j].d, f[j].keep));
}

// The crush of n <= 32 samples: whole groups of 32 / W vectors, a ragged end
// through padded copies.
template <class Ops, bool Symmetric, Hardness H, bool BlendGrids>
void crush_block_with(const Prepared& pr, const float* in, const float* drive, float* out, unsigned n) {
    constexpr unsigned W = Ops::WIDTH;
    constexpr unsigned R = MAX_BLOCK / W;
    if (n == MAX_BLOCK) {
        crush_vectors<Ops, R, Symmetric, H, BlendGrids>(pr, in, drive, out);
        return;
    }
    alignas(LINE) float padded_in[MAX_BLOCK];
    alignas(LINE) float padded_drive[MAX_BLOCK];
    alignas(LINE) float padded_out[MAX_BLOCK];
    const unsigned rounded = (n + W - 1) / W * W;
    for (unsigned k = 0; k < rounded; ++k) {
        padded_in[k] = k < n ? in[k] : 0.0f;
        padded_drive[k] = k < n ? drive[k] : 1.0f;
    }
    unsigned k = 0;
    for (; k + 2 * W <= rounded; k += 2 * W) {
        crush_vectors<Ops, 2, Symmetric, H, BlendGrids>(pr, padded_in + k, padded_drive + k, padded_out + k);
    }
    if (k < rounded) crush_vectors<Ops, 1, Symmetric, H, BlendGrids>(pr, padded_in + k, padded_drive + k, padded_out + k);
    for (unsigned i = 0; i < n; ++i) out[i] = padded_out[i];
}

template <class Ops, bool Symmetric, Hardness H>
void crush_block_grids(const Prepared& pr, const float* in, const float* drive, float* out, unsigned n) {
    if (pr.frac != 0.0f) {
        crush_block_with<Ops, Symmetric, H, true>(pr, in, drive, out, n);
    } else {
        crush_block_with<Ops, Symmetric, H, false>(pr, in, drive, out, n);
    }
}

// out[k] = crush(in[k], drive[k]) for n <= 32 samples.
template <class Ops>
inline void crush_block(const Prepared& pr, const float* in, const float* drive, float* out, unsigned n) {
    if constexpr (requires { typename Ops::Narrow; }) {
        // Without the power curve the crush measured no faster in sixteen lanes
        // than in eight; a build that says so runs it in its narrower lanes.
        if (pr.power == 1.0f && pr.inv_power == 1.0f) {
            crush_block<typename Ops::Narrow>(pr, in, drive, out, n);
            return;
        }
    }
    const float h = pr.hardness;
    const Hardness kind = h == 1.0f   ? Hardness::Hard
                          : h == 0.0f ? Hardness::None
                          : h < 0.5f  ? Hardness::Soft
                                      : Hardness::Firm;
    if (pr.symmetric) {
        switch (kind) {
        case Hardness::Hard: return crush_block_grids<Ops, true, Hardness::Hard>(pr, in, drive, out, n);
        case Hardness::None: return crush_block_grids<Ops, true, Hardness::None>(pr, in, drive, out, n);
        case Hardness::Soft: return crush_block_grids<Ops, true, Hardness::Soft>(pr, in, drive, out, n);
        case Hardness::Firm: return crush_block_grids<Ops, true, Hardness::Firm>(pr, in, drive, out, n);
        }
    } else {
        switch (kind) {
        case Hardness::Hard: return crush_block_grids<Ops, false, Hardness::Hard>(pr, in, drive, out, n);
        case Hardness::None: return crush_block_grids<Ops, false, Hardness::None>(pr, in, drive, out, n);
        case Hardness::Soft: return crush_block_grids<Ops, false, Hardness::Soft>(pr, in, drive, out, n);
        case Hardness::Firm: return crush_block_grids<Ops, false, Hardness::Firm>(pr, in, drive, out, n);
        }
    }
}

}  // namespace
}  // namespace qzr_free::dsp::detail
