/*
 * Turns the crush settings into the numbers the kernel reads, each setting limited first. A single
 * sample takes the kernel's block path with a length of one.
 */
#include <qzr_free/dsp/crush.hpp>

#include <cmath>

#include "crush_kernel.hpp"
#include "simd_sse2.hpp"

namespace qzr_free::dsp {

namespace {
// A NaN setting takes the lower bound, so the grid stays finite.
float limited(float v, float lo, float hi) { return std::fmin(std::fmax(v, lo), hi); }
}  // namespace

Prepared::Prepared(float power_value, float bits, float smoothing, bool symmetric_grid) : symmetric(symmetric_grid) {
    set_power(power_value);
    set_bits(bits);
    set_smoothing(smoothing);
}

void Prepared::set_power(float p) {
    power = limited(p, 0.1f, 10.0f);
    inv_power = 1.0f / power;
}

void Prepared::set_bits(float bits) {
    const float b = limited(bits, 1.0f, 16.0f);
    const float whole = std::floor(b);
    // With bits at 2.5, levels_lo is 3, levels_hi is 7 and frac is 0.5. Whole bits give frac 0,
    // and the kernel then skips the second grid.
    levels_lo = std::exp2(whole) - 1.0f;
    levels_hi = std::exp2(std::ceil(b)) - 1.0f;
    frac = b - whole;
}

// Smoothing 0 gives hardness 1, a hard step.
void Prepared::set_smoothing(float smoothing) { hardness = 1.0f - limited(smoothing, 0.0f, 1.0f); }

float Prepared::crush(float x, float drive) const {
    float out;
    detail::crush_block<detail::Sse2>(*this, &x, &drive, &out, 1);
    return out;
}

}  // namespace qzr_free::dsp
