#pragma once

#include <qzr_free/dsp/crush.hpp>

#include <cmath>

// The per-sample crush, inline so that the chain's sample loops can use it.
// Every shortcut below returns bit for bit what the general expression returns.
namespace qzr_free::dsp::detail {

// max(a, floor) for a positive floor; a NaN operand yields the floor.
inline float at_least(float a, float floor) { return a > floor ? a : floor; }

// floor(t) for 0 <= t < 2^31: truncation is exact there, and avoids a libm call.
inline float floor_non_negative(float t) { return static_cast<float>(static_cast<int>(t)); }

inline float quantise(float v, float levels, float hardness) {
    const float t = v * levels;
    const float f = floor_non_negative(t);
    const float r = t - f;
    if (r == 0.0f) {
        return f / levels;
    }
    float reshaped;
    if (hardness == 1.0f) {
        // s + (step - s) * 1 equals step exactly for s in [0, 1]: rounding to nearest.
        reshaped = r >= 0.5f ? 1.0f : 0.0f;
    } else if (hardness == 0.0f) {
        reshaped = r;
    } else {
        const float s = r * r * (3.0f - 2.0f * r);
        if (hardness < 0.5f) {
            reshaped = r + (s - r) * (2.0f * hardness);
        } else {
            const float step = r >= 0.5f ? 1.0f : 0.0f;
            reshaped = s + (step - s) * (2.0f * hardness - 1.0f);
        }
    }
    return (f + reshaped) / levels;
}

// powf(x, 1) is x for every x, so unity gamma skips the call.
inline float power_of(float x, float p) { return p == 1.0f ? x : std::pow(x, p); }

inline float crush(const Prepared& pr, float x, float drive) {
    if (x == 0.0f || std::isnan(x)) {
        return 0.0f;
    }
    const float sign = x > 0.0f ? 1.0f : -1.0f;
    const float d = at_least(drive, 0.000001f);
    const float scaled = std::fabs(x) * d;
    const float u = power_of(scaled < 1.0f ? scaled : 1.0f, pr.inv_power);
    const float v = pr.symmetric ? u : (sign * u + 1.0f) * 0.5f;
    float q = quantise(v, pr.levels_lo, pr.hardness);
    if (pr.frac != 0.0f) {
        q = q + (quantise(v, pr.levels_hi, pr.hardness) - q) * pr.frac;
    }
    float w = q;
    if (!pr.symmetric) {
        if (u < 0.05f) {
            // Near silence the grid fades into the unquantised value.
            const float blend = u / 0.05f;
            q = q * blend + v * (1.0f - blend);
        }
        w = (2.0f * q - 1.0f) * sign;
    }
    return power_of(w < 0.0f ? 0.0f : w, pr.power) * sign / d;
}

}  // namespace qzr_free::dsp::detail
