#pragma once

namespace qzr_free::dsp {

// Crush settings in the form the per-sample function needs.
struct Prepared {
    float power = 1.0f;       // gamma power, 0.1..10
    float inv_power = 1.0f;   // 1 / power
    float levels_lo = 15.0f;  // 2^floor(bits) - 1
    float levels_hi = 15.0f;  // 2^ceil(bits) - 1
    float frac = 0.0f;        // bits - floor(bits): blend between the two grids
    float hardness = 1.0f;    // 1 - smoothing, 0..1
    bool symmetric = false;

    // Unity power, 4 bits, no smoothing, asymmetric.
    Prepared() = default;
    // Limits power to [0.1, 10], bits to [1, 16] and smoothing to [0, 1].
    Prepared(float power, float bits, float smoothing, bool symmetric);

    // Each setter applies its limit and derives the dependent fields.
    // Real-time safe.
    void set_power(float p);
    void set_bits(float bits);
    void set_smoothing(float smoothing);

    // Crushes one sample at the given drive: the magnitude is normalised by the
    // drive, clipped at 1, bent by the gamma curve, quantised and scaled back.
    // Real-time safe.
    [[nodiscard]] float crush(float x, float drive) const;
};

}  // namespace qzr_free::dsp
