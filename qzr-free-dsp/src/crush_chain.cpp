#include <qzr_free/dsp/crush_chain.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "crush_kernel.hpp"

namespace qzr_free::dsp {

namespace {

constexpr float DETECTOR_FLOOR = 0.005f;

float limited(float v, float lo, float hi) { return std::fmin(std::fmax(v, lo), hi); }

// Peak envelope: fast attack toward a louder input, exponential release otherwise.
float follow_peak(Detector& d, float magnitude) {
    if (magnitude > d.peak) {
        d.peak = (1.0f - d.attack) * magnitude + d.attack * d.peak;
    } else {
        d.peak = d.release * d.peak;
    }
    return d.peak;
}

// Range follower: maximum and minimum relax toward their old midpoint and are
// pushed out by the input; a NaN bound (after an infinite input) restarts from it.
void follow_range(Detector& d, float high, float low) {
    const float c = (d.range_max + d.range_min) / 2.0f;
    const float relaxed_max = c + (d.range_max - c) * d.range_release;
    const float relaxed_min = c + (d.range_min - c) * d.range_release;
    d.range_max = (high > relaxed_max || std::isnan(relaxed_max)) ? high : relaxed_max;
    d.range_min = (low < relaxed_min || std::isnan(relaxed_min)) ? low : relaxed_min;
}

struct Range {
    float centre;
    float drive;
};

Range range_of(const Detector& d) {
    const float centre = (d.range_max + d.range_min) / 2.0f;
    const float half = (d.range_max - d.range_min) / 2.0f;
    return {centre, 1.0f / detail::at_least(half, DETECTOR_FLOOR)};
}

float peak_drive(float envelope) { return 1.0f / detail::at_least(envelope, DETECTOR_FLOOR); }

float mixed(float x, float wet, float mix) { return x * (1.0f - mix) + wet * mix; }

// Larger and smaller of a pair; a NaN sample loses to the other one.
float larger(float a, float b) { return b > a ? b : (std::isnan(a) ? b : a); }
float smaller(float a, float b) { return b < a ? b : (std::isnan(a) ? b : a); }

}  // namespace

Chain::Chain(float sample_rate) : m_sample_rate(sample_rate) {
    const float attack = std::exp(-1.0f / detail::at_least(0.0005f * sample_rate, 1.1754944e-38f));
    const float release = std::pow(0.1f, 1.0f / detail::at_least(0.115f * sample_rate, 1.0f));
    for (Detector* d : {&m_ch0, &m_ch1}) {
        d->attack = attack;
        d->release = release;
        d->range_release = release;
    }
    const float coef = control_coefficient(sample_rate);
    m_gain = Smoother(1.0f, coef);
    m_gamma = Smoother(0.0f, coef);
    m_bits = Smoother(4.0f, coef);
    m_smoothing = Smoother(0.0f, coef);
    m_mix = Smoother(1.0f, coef);
}

void Chain::tick() {
    m_prepared.set_power(std::pow(10.0f, m_gamma.advance()));
    m_prepared.set_bits(m_bits.advance());
    m_prepared.hardness = 1.0f - limited(m_smoothing.advance(), 0.0f, 1.0f);
    m_prepared.symmetric = m_symmetric;
    m_gain_ramp = m_gain.advance_ramp();
    m_mix_ramp = m_mix.advance_ramp();
    if (m_decay_target != m_decay_applied || std::isnan(m_decay_applied)) {
        // The envelope falls to one tenth (-20 dB) over the decay time.
        const float release = std::pow(0.1f, 1.0f / detail::at_least(m_sample_rate * m_decay_target, 1.0f));
        for (Detector* d : {&m_ch0, &m_ch1}) {
            d->release = release;
            d->range_release = release;
        }
        m_decay_applied = m_decay_target;
    }
}

void Chain::reset() {
    for (Smoother* s : {&m_gain, &m_gamma, &m_bits, &m_smoothing, &m_mix}) {
        s->jump();
    }
    for (Detector* d : {&m_ch0, &m_ch1}) {
        d->peak = 0.0f;
        d->range_max = 0.0f;
        d->range_min = 0.0f;
    }
    m_decay_applied = std::nanf("");
}

// Each run works in chunks of up to 32 samples: a serial pass runs the detector
// and records each sample's crush input and drive, then the crush and the mix run
// over the whole chunk.
void Chain::run_one(std::span<float> samples, std::uint32_t position) {
    constexpr unsigned M = detail::MAX_BLOCK;
    float input[M], drive[M], centre[M], wet[M];
    for (std::size_t offset = 0; offset < samples.size(); offset += M) {
        float* __restrict s = samples.data() + offset;
        const unsigned n = static_cast<unsigned>(std::min<std::size_t>(M, samples.size() - offset));
        const unsigned first = position + static_cast<unsigned>(offset) + 1;
        const bool range = m_auto_gain && m_range_detect;
        if (!m_auto_gain) {
            for (unsigned k = 0; k < n; ++k) drive[k] = m_gain_ramp.at(first + k);
            std::copy_n(s, n, input);
        } else if (!range) {
            for (unsigned k = 0; k < n; ++k) drive[k] = follow_peak(m_ch0, std::fabs(s[k]));
            for (unsigned k = 0; k < n; ++k) drive[k] = peak_drive(drive[k]);
            std::copy_n(s, n, input);
        } else {
            for (unsigned k = 0; k < n; ++k) {
                follow_range(m_ch0, s[k], s[k]);
                const Range r = range_of(m_ch0);
                centre[k] = r.centre;
                drive[k] = r.drive;
            }
            for (unsigned k = 0; k < n; ++k) input[k] = s[k] - centre[k];
        }
        detail::crush_block(m_prepared, input, drive, wet, n);
        if (range) {
            for (unsigned k = 0; k < n; ++k) wet[k] = wet[k] + centre[k];
        }
        for (unsigned k = 0; k < n; ++k) s[k] = mixed(s[k], wet[k], m_mix_ramp.at(first + k));
    }
}

void Chain::run_two(std::span<float> left, std::span<float> right, std::uint32_t position) {
    constexpr unsigned M = detail::MAX_BLOCK;
    float input0[M], input1[M], drive0[M], drive1[M], centre0[M], centre1[M], wet0[M], wet1[M];
    const std::size_t total = std::min(left.size(), right.size());
    const bool range = m_auto_gain && m_range_detect;
    const bool peak = m_auto_gain && !m_range_detect;
    for (std::size_t offset = 0; offset < total; offset += M) {
        float* __restrict s0 = left.data() + offset;
        float* __restrict s1 = right.data() + offset;
        const unsigned n = static_cast<unsigned>(std::min<std::size_t>(M, total - offset));
        const unsigned first = position + static_cast<unsigned>(offset) + 1;
        if (m_stereo_mode == StereoMode::Mono) {
            for (unsigned k = 0; k < n; ++k) input0[k] = (s0[k] + s1[k]) / 2.0f;
            if (!m_auto_gain) {
                for (unsigned k = 0; k < n; ++k) drive0[k] = m_gain_ramp.at(first + k);
            } else if (peak) {
                for (unsigned k = 0; k < n; ++k) drive0[k] = follow_peak(m_ch0, std::fabs(input0[k]));
                for (unsigned k = 0; k < n; ++k) drive0[k] = peak_drive(drive0[k]);
            } else {
                for (unsigned k = 0; k < n; ++k) {
                    follow_range(m_ch0, input0[k], input0[k]);
                    const Range r = range_of(m_ch0);
                    centre0[k] = r.centre;
                    drive0[k] = r.drive;
                }
                for (unsigned k = 0; k < n; ++k) input0[k] = input0[k] - centre0[k];
            }
            detail::crush_block(m_prepared, input0, drive0, wet0, n);
            if (range) {
                for (unsigned k = 0; k < n; ++k) wet0[k] = wet0[k] + centre0[k];
            }
            for (unsigned k = 0; k < n; ++k) {
                const float mix = m_mix_ramp.at(first + k);
                s0[k] = mixed(s0[k], wet0[k], mix);
                s1[k] = mixed(s1[k], wet0[k], mix);
            }
            continue;
        }
        if (!m_auto_gain) {
            for (unsigned k = 0; k < n; ++k) drive0[k] = m_gain_ramp.at(first + k);
            std::copy_n(drive0, n, drive1);
            std::copy_n(s0, n, input0);
            std::copy_n(s1, n, input1);
        } else if (m_stereo_mode == StereoMode::Separate) {
            if (peak) {
                for (unsigned k = 0; k < n; ++k) drive0[k] = follow_peak(m_ch0, std::fabs(s0[k]));
                for (unsigned k = 0; k < n; ++k) drive1[k] = follow_peak(m_ch1, std::fabs(s1[k]));
                for (unsigned k = 0; k < n; ++k) drive0[k] = peak_drive(drive0[k]);
                for (unsigned k = 0; k < n; ++k) drive1[k] = peak_drive(drive1[k]);
                std::copy_n(s0, n, input0);
                std::copy_n(s1, n, input1);
            } else {
                for (unsigned k = 0; k < n; ++k) {
                    follow_range(m_ch0, s0[k], s0[k]);
                    follow_range(m_ch1, s1[k], s1[k]);
                    const Range r0 = range_of(m_ch0);
                    const Range r1 = range_of(m_ch1);
                    centre0[k] = r0.centre;
                    drive0[k] = r0.drive;
                    centre1[k] = r1.centre;
                    drive1[k] = r1.drive;
                }
                for (unsigned k = 0; k < n; ++k) input0[k] = s0[k] - centre0[k];
                for (unsigned k = 0; k < n; ++k) input1[k] = s1[k] - centre1[k];
            }
        } else if (peak) {
            for (unsigned k = 0; k < n; ++k) drive0[k] = follow_peak(m_ch0, std::fabs((s0[k] + s1[k]) / 2.0f));
            for (unsigned k = 0; k < n; ++k) drive0[k] = peak_drive(drive0[k]);
            std::copy_n(drive0, n, drive1);
            std::copy_n(s0, n, input0);
            std::copy_n(s1, n, input1);
        } else {
            for (unsigned k = 0; k < n; ++k) {
                follow_range(m_ch0, larger(s0[k], s1[k]), smaller(s0[k], s1[k]));
                const Range r = range_of(m_ch0);
                centre0[k] = r.centre;
                drive0[k] = r.drive;
            }
            for (unsigned k = 0; k < n; ++k) input0[k] = s0[k] - centre0[k];
            for (unsigned k = 0; k < n; ++k) input1[k] = s1[k] - centre0[k];
            std::copy_n(drive0, n, drive1);
            std::copy_n(centre0, n, centre1);
        }
        detail::crush_block(m_prepared, input0, drive0, wet0, n);
        detail::crush_block(m_prepared, input1, drive1, wet1, n);
        if (range) {
            for (unsigned k = 0; k < n; ++k) wet0[k] = wet0[k] + centre0[k];
            for (unsigned k = 0; k < n; ++k) wet1[k] = wet1[k] + centre1[k];
        }
        for (unsigned k = 0; k < n; ++k) {
            const float mix = m_mix_ramp.at(first + k);
            s0[k] = mixed(s0[k], wet0[k], mix);
            s1[k] = mixed(s1[k], wet1[k], mix);
        }
    }
}

}  // namespace qzr_free::dsp
