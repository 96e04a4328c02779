#pragma once

#include <qzr_free/dsp/crush.hpp>
#include <qzr_free/dsp/power.hpp>

#include <emmintrin.h>

#include <bit>
#include <cstdint>

// The crush over a block of up to 32 samples, in branch-free SSE passes; the
// power function has its own vector paths, each with the bits of the scalar one.
// Packed SSE arithmetic rounds exactly like scalar code and each lane performs
// the per-sample expression's operations in its order, so every lane gives the
// bits of the per-sample expression; the shortcuts below are exact as well.
namespace qzr_free::dsp::detail {
namespace {

inline constexpr unsigned MAX_BLOCK = 32;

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

// quantise(v, L) for v in [0, 1], four lanes. Truncation equals floor for
// 0 <= t < 2^31 and avoids a libm call; the r = 0 case needs no branch, since
// every reshaping maps r = 0 to 0 and (f + 0) / L is f / L.
template <Hardness H>
inline __m128 quantise(__m128 v, __m128 levels, __m128 twice_hardness) {
    const __m128 t = _mm_mul_ps(v, levels);
    const __m128 f = _mm_cvtepi32_ps(_mm_cvttps_epi32(t));
    const __m128 r = _mm_sub_ps(t, f);
    const __m128 one = _mm_set1_ps(1.0f);
    __m128 reshaped;
    if constexpr (H == Hardness::Hard) {
        // s + (step - s) * 1 rounds to step exactly for s in [0, 1].
        reshaped = _mm_and_ps(_mm_cmpge_ps(r, _mm_set1_ps(0.5f)), one);
    } else if constexpr (H == Hardness::None) {
        reshaped = r;
    } else {
        // r * r * (3 - 2 * r)
        const __m128 s = _mm_mul_ps(_mm_mul_ps(r, r), _mm_sub_ps(_mm_set1_ps(3.0f), _mm_mul_ps(_mm_set1_ps(2.0f), r)));
        if constexpr (H == Hardness::Soft) {
            // r + (s - r) * (2 * hardness)
            reshaped = _mm_add_ps(r, _mm_mul_ps(_mm_sub_ps(s, r), twice_hardness));
        } else {
            // s + (step - s) * (2 * hardness - 1)
            const __m128 step = _mm_and_ps(_mm_cmpge_ps(r, _mm_set1_ps(0.5f)), one);
            reshaped = _mm_add_ps(s, _mm_mul_ps(_mm_sub_ps(step, s), _mm_sub_ps(twice_hardness, one)));
        }
    }
    return _mm_div_ps(_mm_add_ps(f, reshaped), levels);
}

// The per-lane stages of the crush, four samples at a time.
struct CrushFront {
    __m128 keep;  // all ones where the result is kept (x neither 0 nor NaN)
    __m128 sign;  // +-1
    __m128 d;     // the floored drive
    __m128 u;     // the clipped magnitude, before the gamma curve
};

// Sign, drive floor and clip.
inline CrushFront crush_front(__m128 x, __m128 drive) {
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 sign_bit = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(0x80000000u)));
    CrushFront f;
    // Zero and NaN give 0 at the end (the mask); on the way their lanes stay
    // finite, since the clip below turns a NaN magnitude into 1.
    f.keep = _mm_and_ps(_mm_cmpneq_ps(x, _mm_setzero_ps()), _mm_cmpord_ps(x, x));
    // +-1 with the sign of x, exactly the x > 0 ? 1 : -1 of a nonzero x.
    f.sign = _mm_or_ps(_mm_and_ps(x, sign_bit), one);
    // maxps is a > floor ? a : floor, so a NaN drive gives the floor.
    f.d = _mm_max_ps(drive, _mm_set1_ps(0.000001f));
    // minps is scaled < 1 ? scaled : 1.
    f.u = _mm_min_ps(_mm_mul_ps(_mm_and_ps(x, magnitude), f.d), one);
    return f;
}

// The grid settings as vectors.
struct CrushGrid {
    __m128 lo, hi, frac, twice_h;
    explicit CrushGrid(const Prepared& pr)
        : lo(_mm_set1_ps(pr.levels_lo)), hi(_mm_set1_ps(pr.levels_hi)), frac(_mm_set1_ps(pr.frac)),
          twice_h(_mm_set1_ps(2.0f * pr.hardness)) {}
};

// From the bent magnitude u to the grid value w >= 0, before the second power.
template <bool Symmetric, Hardness H, bool BlendGrids>
inline __m128 crush_grid(const CrushGrid& g, __m128 uk, __m128 sk) {
    const __m128 one = _mm_set1_ps(1.0f);
    // (sign * u + 1) * 0.5 maps [-1, 1] to [0, 1].
    const __m128 v = Symmetric ? uk : _mm_mul_ps(_mm_add_ps(_mm_mul_ps(sk, uk), one), _mm_set1_ps(0.5f));
    __m128 q = quantise<H>(v, g.lo, g.twice_h);
    if constexpr (BlendGrids) {
        q = _mm_add_ps(q, _mm_mul_ps(_mm_sub_ps(quantise<H>(v, g.hi, g.twice_h), q), g.frac));
    }
    __m128 wk = q;
    if constexpr (!Symmetric) {
        // Near silence the grid fades into the unquantised value.
        const __m128 blend = _mm_div_ps(uk, _mm_set1_ps(0.05f));
        const __m128 faded = _mm_add_ps(_mm_mul_ps(q, blend), _mm_mul_ps(v, _mm_sub_ps(one, blend)));
        const __m128 chosen = select(_mm_cmplt_ps(uk, _mm_set1_ps(0.05f)), faded, q);
        wk = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(_mm_set1_ps(2.0f), chosen), one), sk);
    }
    // w < 0 ? 0 : w
    return _mm_andnot_ps(_mm_cmplt_ps(wk, _mm_setzero_ps()), wk);
}

// Scale back, and 0 for zero and NaN inputs.
inline __m128 crush_back(__m128 w, __m128 sign, __m128 d, __m128 keep) {
    return _mm_and_ps(_mm_div_ps(_mm_mul_ps(w, sign), d), keep);
}

// The crush of n <= 32 samples, four lanes at a time; a ragged end is run
// through padded copies. With a gamma curve the stages run as three passes
// around the two power steps; without one (x^1 is x) as a single pass.
template <bool Symmetric, Hardness H, bool BlendGrids>
void crush_block_with(const Prepared& pr, const float* in, const float* drive, float* out, unsigned n) {
    alignas(16) float padded_in[MAX_BLOCK];
    alignas(16) float padded_drive[MAX_BLOCK];
    alignas(16) float padded_out[MAX_BLOCK];
    const unsigned rounded = (n + 3) & ~3u;
    float* to = out;
    if (rounded != n) {
        for (unsigned k = 0; k < rounded; ++k) {
            padded_in[k] = k < n ? in[k] : 0.0f;
            padded_drive[k] = k < n ? drive[k] : 1.0f;
        }
        in = padded_in;
        drive = padded_drive;
        to = padded_out;
    }
    const CrushGrid grid(pr);
    if (pr.power == 1.0f && pr.inv_power == 1.0f) {
        for (unsigned k = 0; k < rounded; k += 4) {
            const CrushFront f = crush_front(_mm_loadu_ps(in + k), _mm_loadu_ps(drive + k));
            const __m128 w = crush_grid<Symmetric, H, BlendGrids>(grid, f.u, f.sign);
            _mm_storeu_ps(to + k, crush_back(w, f.sign, f.d, f.keep));
        }
    } else {
        alignas(16) float sign[MAX_BLOCK];
        alignas(16) float d[MAX_BLOCK];
        alignas(16) float u[MAX_BLOCK];
        // Zeroed only to keep the compiler from seeing an unread gap in it.
        alignas(16) float w[MAX_BLOCK] = {};
        alignas(16) float keep[MAX_BLOCK];
        for (unsigned k = 0; k < rounded; k += 4) {
            const CrushFront f = crush_front(_mm_loadu_ps(in + k), _mm_loadu_ps(drive + k));
            _mm_store_ps(keep + k, f.keep);
            _mm_store_ps(sign + k, f.sign);
            _mm_store_ps(d + k, f.d);
            _mm_store_ps(u + k, f.u);
        }
        // x^1 is x, so unity gamma skips the power function.
        if (pr.inv_power != 1.0f) {
            power_block(u, pr.inv_power, u, rounded);
        }
        for (unsigned k = 0; k < rounded; k += 4) {
            _mm_store_ps(w + k, crush_grid<Symmetric, H, BlendGrids>(grid, _mm_load_ps(u + k), _mm_load_ps(sign + k)));
        }
        if (pr.power != 1.0f) {
            power_block(w, pr.power, w, rounded);
        }
        for (unsigned k = 0; k < rounded; k += 4) {
            _mm_storeu_ps(to + k, crush_back(_mm_load_ps(w + k), _mm_load_ps(sign + k), _mm_load_ps(d + k),
                                             _mm_load_ps(keep + k)));
        }
    }
    if (to != out) {
        for (unsigned k = 0; k < n; ++k) out[k] = to[k];
    }
}

template <bool Symmetric, Hardness H>
void crush_block_grids(const Prepared& pr, const float* in, const float* drive, float* out, unsigned n) {
    if (pr.frac != 0.0f) {
        crush_block_with<Symmetric, H, true>(pr, in, drive, out, n);
    } else {
        crush_block_with<Symmetric, H, false>(pr, in, drive, out, n);
    }
}

// out[k] = crush(in[k], drive[k]) for n <= 32 samples.
inline void crush_block(const Prepared& pr, const float* in, const float* drive, float* out, unsigned n) {
    const float h = pr.hardness;
    const Hardness kind = h == 1.0f   ? Hardness::Hard
                          : h == 0.0f ? Hardness::None
                          : h < 0.5f  ? Hardness::Soft
                                      : Hardness::Firm;
    if (pr.symmetric) {
        switch (kind) {
        case Hardness::Hard: return crush_block_grids<true, Hardness::Hard>(pr, in, drive, out, n);
        case Hardness::None: return crush_block_grids<true, Hardness::None>(pr, in, drive, out, n);
        case Hardness::Soft: return crush_block_grids<true, Hardness::Soft>(pr, in, drive, out, n);
        case Hardness::Firm: return crush_block_grids<true, Hardness::Firm>(pr, in, drive, out, n);
        }
    } else {
        switch (kind) {
        case Hardness::Hard: return crush_block_grids<false, Hardness::Hard>(pr, in, drive, out, n);
        case Hardness::None: return crush_block_grids<false, Hardness::None>(pr, in, drive, out, n);
        case Hardness::Soft: return crush_block_grids<false, Hardness::Soft>(pr, in, drive, out, n);
        case Hardness::Firm: return crush_block_grids<false, Hardness::Firm>(pr, in, drive, out, n);
        }
    }
}

}  // namespace
}  // namespace qzr_free::dsp::detail
