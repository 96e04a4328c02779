#pragma once

#include <cmath>

#include <qzr_free/dsp/power.hpp>

namespace qzr_free::dsp {

// Samples per control update.
inline constexpr unsigned CONTROL_BLOCK = 32;

// One-pole coefficient of a 10 ms time constant at the control rate sample_rate / 32.
inline float control_coefficient(float sample_rate) {
    const float updates = 0.01f * sample_rate / 32.0f;
    return 1.0f - exponential(-1.0f / (updates > 1.0f ? updates : 1.0f));
}

// Linear interpolation of a smoothed value across one control block: position p
// (1..32) gives start + step * p, reaching the new value at the block's end.
struct Ramp {
    float start = 1.0f;
    float step = 0.0f;

    // p is small, so converting it as a signed integer gives the same value in a
    // single instruction, also in vector lanes.
    [[nodiscard]] float at(unsigned p) const { return start + step * static_cast<float>(static_cast<int>(p)); }
};

// A value that moves toward its target once per control block.
struct Smoother {
    float current = 0.0f;
    float target = 0.0f;
    float coefficient = 0.0f;

    Smoother() = default;
    Smoother(float value, float coef) : current(value), target(value), coefficient(coef) {}

    // One control update; snaps onto the target once closer than 0.000001. A step
    // that is not a number (from values near the float range's ends) snaps as well,
    // so a finite target always brings the value back. So does a step that rounds
    // away to nothing: above 2 a value can stall a few units in the last place
    // short of its target, farther than 0.000001 (bits, Hz), and would sound a
    // little off its setting for good. Real-time safe.
    float advance() {
        const float next = current + (target - current) * coefficient;
        current = !(std::fabs(target - next) >= 0.000001f) || next == current ? target : next;
        return current;
    }
    // Advances and returns the ramp from the old to the new value. Real-time safe.
    Ramp advance_ramp() {
        const float before = current;
        const float after = advance();
        return {before, (after - before) / static_cast<float>(CONTROL_BLOCK)};
    }
    void jump() { current = target; }
};

}  // namespace qzr_free::dsp
