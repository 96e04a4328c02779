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

template <class Crush>
void Chain::run_one_with(std::span<float> samples, std::uint32_t position, const Crush& crush) {
    float* __restrict s = samples.data();
    const std::size_t n = samples.size();
    if (!m_auto_gain) {
        for (std::size_t k = 0; k < n; ++k) {
            const unsigned p = position + static_cast<unsigned>(k) + 1;
            const float x = s[k];
            s[k] = mixed(x, crush(x, m_gain_ramp.at(p)), m_mix_ramp.at(p));
        }
    } else if (!m_range_detect) {
        for (std::size_t k = 0; k < n; ++k) {
            const unsigned p = position + static_cast<unsigned>(k) + 1;
            const float x = s[k];
            const float wet = crush(x, peak_drive(follow_peak(m_ch0, std::fabs(x))));
            s[k] = mixed(x, wet, m_mix_ramp.at(p));
        }
    } else {
        for (std::size_t k = 0; k < n; ++k) {
            const unsigned p = position + static_cast<unsigned>(k) + 1;
            const float x = s[k];
            follow_range(m_ch0, x, x);
            const Range r = range_of(m_ch0);
            const float wet = crush(x - r.centre, r.drive) + r.centre;
            s[k] = mixed(x, wet, m_mix_ramp.at(p));
        }
    }
}

template <class Crush>
void Chain::run_two_with(std::span<float> left, std::span<float> right, std::uint32_t position,
                         const Crush& crush) {
    float* __restrict s0 = left.data();
    float* __restrict s1 = right.data();
    const std::size_t n = std::min(left.size(), right.size());
    const bool peak = !m_range_detect;
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned p = position + static_cast<unsigned>(k) + 1;
        const float x0 = s0[k];
        const float x1 = s1[k];
        float wet0;
        float wet1;
        if (m_stereo_mode == StereoMode::Mono) {
            const float m = (x0 + x1) / 2.0f;
            if (!m_auto_gain) {
                wet0 = crush(m, m_gain_ramp.at(p));
            } else if (peak) {
                wet0 = crush(m, peak_drive(follow_peak(m_ch0, std::fabs(m))));
            } else {
                follow_range(m_ch0, m, m);
                const Range r = range_of(m_ch0);
                wet0 = crush(m - r.centre, r.drive) + r.centre;
            }
            wet1 = wet0;
        } else if (!m_auto_gain) {
            const float gain = m_gain_ramp.at(p);
            wet0 = crush(x0, gain);
            wet1 = crush(x1, gain);
        } else if (m_stereo_mode == StereoMode::Separate) {
            if (peak) {
                wet0 = crush(x0, peak_drive(follow_peak(m_ch0, std::fabs(x0))));
                wet1 = crush(x1, peak_drive(follow_peak(m_ch1, std::fabs(x1))));
            } else {
                follow_range(m_ch0, x0, x0);
                follow_range(m_ch1, x1, x1);
                const Range r0 = range_of(m_ch0);
                const Range r1 = range_of(m_ch1);
                wet0 = crush(x0 - r0.centre, r0.drive) + r0.centre;
                wet1 = crush(x1 - r1.centre, r1.drive) + r1.centre;
            }
        } else if (peak) {
            const float drive = peak_drive(follow_peak(m_ch0, std::fabs((x0 + x1) / 2.0f)));
            wet0 = crush(x0, drive);
            wet1 = crush(x1, drive);
        } else {
            follow_range(m_ch0, larger(x0, x1), smaller(x0, x1));
            const Range r = range_of(m_ch0);
            wet0 = crush(x0 - r.centre, r.drive) + r.centre;
            wet1 = crush(x1 - r.centre, r.drive) + r.centre;
        }
        const float mix = m_mix_ramp.at(p);
        s0[k] = mixed(x0, wet0, mix);
        s1[k] = mixed(x1, wet1, mix);
    }
}

void Chain::run_one(std::span<float> samples, std::uint32_t position) {
    const Prepared& pr = m_prepared;
    run_one_with(samples, position, [&pr](float x, float drive) { return detail::crush(pr, x, drive); });
}

void Chain::run_two(std::span<float> left, std::span<float> right, std::uint32_t position) {
    const Prepared& pr = m_prepared;
    run_two_with(left, right, position, [&pr](float x, float drive) { return detail::crush(pr, x, drive); });
}

}  // namespace qzr_free::dsp
