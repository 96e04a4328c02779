#pragma once

#include <qzr_free/dsp/crush.hpp>
#include <qzr_free/dsp/power.hpp>

#include <bit>
#include <cmath>
#include <cstdint>

// The crush over a block of up to 32 samples, written as branch-free passes so
// that the compiler can vectorise them; the power function has its own vector
// paths, each with the bits of the scalar one. Packed SSE
// arithmetic rounds exactly like scalar code, so every lane gives the bits of the
// per-sample expression; the shortcuts below are exact as well.
namespace qzr_free::dsp::detail {

inline constexpr unsigned MAX_BLOCK = 32;

// max(a, floor) for a positive floor; a NaN operand yields the floor.
inline float at_least(float a, float floor) { return a > floor ? a : floor; }

// c ? a : b through bit masks: both sides are always computed, so the compiler
// need not keep a (possibly trapping) division behind a branch.
inline float select(bool c, float a, float b) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(c);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(a) & mask) | (std::bit_cast<std::uint32_t>(b) & ~mask));
}

enum class Hardness { Hard, None, Soft, Firm };

// quantise(v, L) for v in [0, 1]. Truncation equals floor for 0 <= t < 2^31 and
// avoids a libm call; the r = 0 case needs no branch, since every reshaping maps
// r = 0 to 0 and (f + 0) / L is f / L.
template <Hardness H>
inline float quantise(float v, float levels, float hardness) {
    const float t = v * levels;
    const float f = static_cast<float>(static_cast<int>(t));
    const float r = t - f;
    float reshaped;
    if constexpr (H == Hardness::Hard) {
        // s + (step - s) * 1 rounds to step exactly for s in [0, 1].
        reshaped = r >= 0.5f ? 1.0f : 0.0f;
    } else if constexpr (H == Hardness::None) {
        reshaped = r;
    } else {
        const float s = r * r * (3.0f - 2.0f * r);
        if constexpr (H == Hardness::Soft) {
            reshaped = r + (s - r) * (2.0f * hardness);
        } else {
            const float step = r >= 0.5f ? 1.0f : 0.0f;
            reshaped = s + (step - s) * (2.0f * hardness - 1.0f);
        }
    }
    return (f + reshaped) / levels;
}

template <bool Symmetric, Hardness H, bool BlendGrids>
void crush_block_with(const Prepared& pr, const float* __restrict in, const float* __restrict drive,
                      float* __restrict out, unsigned n) {
    float sign[MAX_BLOCK];
    float d[MAX_BLOCK];
    float u[MAX_BLOCK];
    std::uint32_t keep[MAX_BLOCK];
    for (unsigned k = 0; k < n; ++k) {
        const float x = in[k];
        // Zero and NaN give 0 at the end; meanwhile a harmless stand-in keeps the
        // arithmetic finite.
        const bool live = x != 0.0f && x == x;
        const float xs = live ? x : 1.0f;
        keep[k] = live ? 0xFFFFFFFFu : 0u;
        sign[k] = xs > 0.0f ? 1.0f : -1.0f;
        d[k] = at_least(drive[k], 0.000001f);
        const float scaled = std::fabs(xs) * d[k];
        u[k] = scaled < 1.0f ? scaled : 1.0f;
    }
    // x^1 is x, so unity gamma skips the power function.
    if (pr.inv_power != 1.0f) {
        power_block(u, pr.inv_power, u, n);
    }
    const float lo = pr.levels_lo;
    const float hi = pr.levels_hi;
    const float frac = pr.frac;
    const float h = pr.hardness;
    for (unsigned k = 0; k < n; ++k) {
        const float v = Symmetric ? u[k] : (sign[k] * u[k] + 1.0f) * 0.5f;
        float q = quantise<H>(v, lo, h);
        if constexpr (BlendGrids) {
            q = q + (quantise<H>(v, hi, h) - q) * frac;
        }
        float w = q;
        if constexpr (!Symmetric) {
            // Near silence the grid fades into the unquantised value.
            const float blend = u[k] / 0.05f;
            const float faded = q * blend + v * (1.0f - blend);
            w = (2.0f * select(u[k] < 0.05f, faded, q) - 1.0f) * sign[k];
        }
        out[k] = w < 0.0f ? 0.0f : w;
    }
    if (pr.power != 1.0f) {
        power_block(out, pr.power, out, n);
    }
    for (unsigned k = 0; k < n; ++k) {
        // A mask instead of a select keeps this loop free of branches.
        const float result = out[k] * sign[k] / d[k];
        out[k] = std::bit_cast<float>(std::bit_cast<std::uint32_t>(result) & keep[k]);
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

}  // namespace qzr_free::dsp::detail
