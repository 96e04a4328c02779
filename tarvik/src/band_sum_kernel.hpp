#pragma once

#include "band_sum.hpp"

// The band sum, compiled once per vector build (band_sum_sse2.cpp,
// band_sum_avx2.cpp), where the compiler runs the frame loop in four or eight
// lanes. Each lane evaluates the same expression in the same order, without
// contraction, so every build gives the same bits.
// Internal linkage, and only fields of the shared types are used (never their
// inline functions), so no code built for a wider CPU can stand in for the
// baseline's.
namespace tarvik::detail {
namespace {

// Ramp::at, spelled out here for the reason above.
inline float ramp_at(const qzr_free::dsp::Ramp& r, unsigned p) {
    return r.start + r.step * static_cast<float>(static_cast<int>(p));
}

template <unsigned Channels>
void sum_with(const SumInput& in, float* const* outs, unsigned position, unsigned n) {
    // The ramps are the same for both channels, so each frame evaluates them once.
    for (unsigned k = 0; k < n; ++k) {
        const unsigned p = position + k + 1;
        const float s0 = ramp_at(in.solo[0], p);
        const float s1 = ramp_at(in.solo[1], p);
        const float s2 = ramp_at(in.solo[2], p);
        // s * level * (...) multiplies left to right, so s * level is shared too.
        const float g0 = s0 * ramp_at(in.level[0], p);
        const float g1 = s1 * ramp_at(in.level[1], p);
        const float g2 = s2 * ramp_at(in.level[2], p);
        const float on0 = ramp_at(in.on[0], p);
        const float on1 = ramp_at(in.on[1], p);
        const float on2 = ramp_at(in.on[2], p);
        const float mix = ramp_at(in.mix, p);
        for (unsigned c = 0; c < Channels; ++c) {
            const float d0 = in.dry[c][0][k];
            const float d1 = in.dry[c][1][k];
            const float d2 = in.dry[c][2][k];
            const float dry = s0 * d0 + s1 * d1 + s2 * d2;
            const float wet = g0 * (d0 + on0 * (in.wet[c][0][k] - d0)) + g1 * (d1 + on1 * (in.wet[c][1][k] - d1)) +
                              g2 * (d2 + on2 * (in.wet[c][2][k] - d2));
            outs[c][k] = dry + mix * (wet - dry);
        }
    }
}

inline void sum_any(const SumInput& in, float* const* outs, unsigned channels, unsigned position, unsigned n) {
    if (channels == 2) {
        sum_with<2>(in, outs, position, n);
    } else {
        sum_with<1>(in, outs, position, n);
    }
}

}  // namespace
}  // namespace tarvik::detail
