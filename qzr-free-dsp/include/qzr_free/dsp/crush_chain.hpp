#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include <qzr_free/dsp/crush.hpp>
#include <qzr_free/dsp/smoother.hpp>
#include <qzr_free/dsp/vector_build.hpp>

namespace qzr_free::dsp {

namespace detail {
template <class Build>
struct ChainRunner;
template <class Build>
struct SplitRunner;
}  // namespace detail

// How a stereo band is crushed: as one mid signal, per channel, or per channel
// with one detector shared by both.
enum class StereoMode : std::uint8_t { Mono = 0, Separate = 1, Linked = 2 };

// Level detectors of one channel: a peak envelope and a range (max/min) follower.
struct Detector {
    float attack = 0.0f;
    float release = 0.0f;
    float peak = 0.0f;
    float range_max = 0.0f;
    float range_min = 0.0f;
    float range_release = 0.0f;
};

// The per-band crush processor: smooths the band's crush settings at the control
// rate, drives the crush from the gain or a detector, and mixes with the input.
// Parameter setters store targets (or flags) only; they take effect at `tick`.
class Chain {
public:
    explicit Chain(float sample_rate);

    // Control update, once per 32-sample block before the block. Real-time safe.
    void tick();
    // Jumps every smoothed value to its target and clears the detectors. Real-time safe.
    void reset();

    // Process a band in place; `position` is the number of samples of the current
    // control block already processed. Real-time safe.
    void run_one(std::span<float> samples, std::uint32_t position);
    // Stereo; the shorter of the two lengths counts. Real-time safe.
    void run_two(std::span<float> left, std::span<float> right, std::uint32_t position);

    // Several bands at once, each chain over its own `length` samples (one
    // pointer per chain): the result is what each chain's own run gives, but the
    // serial detector updates of up to four chains run side by side in vector
    // lanes. Real-time safe.
    static void run_one(std::span<Chain> chains, std::span<float* const> samples, std::uint32_t length,
                        std::uint32_t position);
    static void run_two(std::span<Chain> chains, std::span<float* const> left, std::span<float* const> right,
                        std::uint32_t length, std::uint32_t position);
    // As above through the given build, which must be available.
    static void run_one(std::span<Chain> chains, std::span<float* const> samples, std::uint32_t length,
                        std::uint32_t position, VectorBuild build);
    static void run_two(std::span<Chain> chains, std::span<float* const> left, std::span<float* const> right,
                        std::uint32_t length, std::uint32_t position, VectorBuild build);

    // Target setters, real-time safe. Gain is linear, mix 0..1, decay in seconds.
    void set_gain(float linear) { m_gain.target = linear; }
    void set_gamma(float exponent) { m_gamma.target = exponent; }
    void set_bits(float bits) { m_bits.target = bits; }
    void set_smoothing(float amount) { m_smoothing.target = amount; }
    void set_mix(float amount) { m_mix.target = amount; }
    void set_decay(float seconds) { m_decay_target = seconds; }
    void set_stereo_mode(StereoMode mode) { m_stereo_mode = mode; }
    void set_auto_gain(bool on) { m_auto_gain = on; }
    void set_symmetric(bool on) { m_symmetric = on; }
    void set_range_detect(bool on) { m_range_detect = on; }

    [[nodiscard]] const Prepared& prepared() const { return m_prepared; }
    [[nodiscard]] const Detector& detector(unsigned channel) const { return channel == 0 ? m_ch0 : m_ch1; }

private:
    template <class Build>
    friend struct detail::ChainRunner;
    template <class Build>
    friend struct detail::SplitRunner;

    Detector m_ch0;
    Detector m_ch1;
    Ramp m_gain_ramp;
    Ramp m_mix_ramp;
    float m_sample_rate;
    Smoother m_gain;
    Smoother m_gamma;
    Smoother m_bits;
    Smoother m_smoothing;
    Smoother m_mix;
    float m_decay_target = 0.115f;
    float m_decay_applied = 0.115f;
    Prepared m_prepared;
    // The gamma and bits `m_prepared` was computed for; NaN before the first tick.
    float m_gamma_applied = std::numeric_limits<float>::quiet_NaN();
    float m_bits_applied = std::numeric_limits<float>::quiet_NaN();
    StereoMode m_stereo_mode = StereoMode::Linked;
    bool m_auto_gain = false;
    bool m_symmetric = false;
    bool m_range_detect = true;
};

}  // namespace qzr_free::dsp
