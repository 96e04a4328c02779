#include <qzr_free/dsp/crush_chain.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <qzr_free/dsp/power.hpp>

#include "crush_kernel.hpp"
#include "detector_lanes.hpp"

namespace qzr_free::dsp {

namespace {

constexpr float DETECTOR_FLOOR = 0.005f;

float limited(float v, float lo, float hi) { return std::fmin(std::fmax(v, lo), hi); }

float mixed(float x, float wet, float mix) { return x * (1.0f - mix) + wet * mix; }

// Larger and smaller of a pair; a NaN sample loses to the other one. Selected
// through masks: the comparisons of noisy samples defeat branch prediction.
float larger(float a, float b) { return detail::select((b > a) | (a != a), b, a); }
float smaller(float a, float b) { return detail::select((b < a) | (a != a), b, a); }

}  // namespace

Chain::Chain(float sample_rate) : m_sample_rate(sample_rate) {
    const float attack = exponential(-1.0f / detail::at_least(0.0005f * sample_rate, 1.1754944e-38f));
    const float release = power(0.1f, 1.0f / detail::at_least(0.115f * sample_rate, 1.0f));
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
    // 10^0 is exactly 1, so unity gamma keeps the crush's shortcut. The power
    // and the grids only change with their settings.
    const float gamma = m_gamma.advance();
    if (!(gamma == m_gamma_applied)) {
        m_prepared.set_power(power(10.0f, gamma));
        m_gamma_applied = gamma;
    }
    const float bits = m_bits.advance();
    if (!(bits == m_bits_applied)) {
        m_prepared.set_bits(bits);
        m_bits_applied = bits;
    }
    m_prepared.hardness = 1.0f - limited(m_smoothing.advance(), 0.0f, 1.0f);
    m_prepared.symmetric = m_symmetric;
    m_gain_ramp = m_gain.advance_ramp();
    m_mix_ramp = m_mix.advance_ramp();
    if (m_decay_target != m_decay_applied || std::isnan(m_decay_applied)) {
        // The envelope falls to one tenth (-20 dB) over the decay time.
        const float release = power(0.1f, 1.0f / detail::at_least(m_sample_rate * m_decay_target, 1.0f));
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

// Per-chain buffers of one chunk.
struct Work {
    float input0[detail::MAX_BLOCK];
    float input1[detail::MAX_BLOCK];
    float gain[detail::MAX_BLOCK];
    float wet0[detail::MAX_BLOCK];
    float wet1[detail::MAX_BLOCK];
};

// Each run works in chunks of up to 32 samples: `prepare` records each sample's
// detector input in the chain's lane, the detectors of all chains run together,
// and `finish` runs the crush and the mix over the whole chunk.
struct ChainRunner {
    using LaneBlock = detail::LaneBlock;
    using LaneSet = detail::LaneSet;

    static void use_lane(LaneSet& set, unsigned lane, Detector& d, bool range) {
        set.detector[lane] = &d;
        set.range[lane] = range;
    }

    static void feed(LaneBlock& b, unsigned lane, const float* __restrict x, unsigned n, bool range) {
        float* __restrict high = b.high[lane];
        float* __restrict low = b.low[lane];
        if (range) {
            std::copy_n(x, n, high);
        } else {
            for (unsigned k = 0; k < n; ++k) high[k] = std::fabs(x[k]);
        }
        std::copy_n(x, n, low);
    }

    static void fill_gain(const Chain& c, Work& w, unsigned n, unsigned first) {
        for (unsigned k = 0; k < n; ++k) w.gain[k] = c.m_gain_ramp.at(first + k);
    }

    static void prepare_one(Chain& c, const float* s, unsigned n, unsigned first, Work& w, LaneBlock& b, LaneSet& set,
                            unsigned lane) {
        if (!c.m_auto_gain) {
            fill_gain(c, w, n, first);
            return;
        }
        use_lane(set, lane, c.m_ch0, c.m_range_detect);
        feed(b, lane, s, n, c.m_range_detect);
    }

    // s = mixed(s, wet (+ centre), mix), the centre added on the way.
    static void mix_into(const Ramp& ramp, float* __restrict s, const float* __restrict wet,
                         const float* __restrict centre, unsigned n, unsigned first) {
        if (centre) {
            for (unsigned k = 0; k < n; ++k) s[k] = mixed(s[k], wet[k] + centre[k], ramp.at(first + k));
        } else {
            for (unsigned k = 0; k < n; ++k) s[k] = mixed(s[k], wet[k], ramp.at(first + k));
        }
    }

    static void finish_one(Chain& c, float* __restrict s, unsigned n, unsigned first, Work& w, const LaneBlock& b,
                           unsigned lane) {
        const bool range = c.m_auto_gain && c.m_range_detect;
        const float* drive = c.m_auto_gain ? b.drive[lane] : w.gain;
        const float* __restrict centre = b.centre[lane];
        const float* input = s;
        if (range) {
            for (unsigned k = 0; k < n; ++k) w.input0[k] = s[k] - centre[k];
            input = w.input0;
        }
        detail::crush_block(c.m_prepared, input, drive, w.wet0, n);
        mix_into(c.m_mix_ramp, s, w.wet0, range ? centre : nullptr, n, first);
    }

    static void prepare_two(Chain& c, const float* __restrict s0, const float* __restrict s1, unsigned n,
                            unsigned first, Work& w, LaneBlock* b, LaneSet* set, unsigned lane) {
        const bool range = c.m_range_detect;
        if (c.m_stereo_mode == StereoMode::Mono) {
            for (unsigned k = 0; k < n; ++k) w.input0[k] = (s0[k] + s1[k]) / 2.0f;
            if (!c.m_auto_gain) {
                fill_gain(c, w, n, first);
            } else {
                use_lane(set[0], lane, c.m_ch0, range);
                feed(b[0], lane, w.input0, n, range);
            }
            return;
        }
        if (!c.m_auto_gain) {
            fill_gain(c, w, n, first);
        } else if (c.m_stereo_mode == StereoMode::Separate) {
            use_lane(set[0], lane, c.m_ch0, range);
            use_lane(set[1], lane, c.m_ch1, range);
            feed(b[0], lane, s0, n, range);
            feed(b[1], lane, s1, n, range);
        } else if (!range) {
            use_lane(set[0], lane, c.m_ch0, false);
            float* __restrict high = b[0].high[lane];
            for (unsigned k = 0; k < n; ++k) high[k] = std::fabs((s0[k] + s1[k]) / 2.0f);
            std::copy_n(high, n, b[0].low[lane]);
        } else {
            use_lane(set[0], lane, c.m_ch0, true);
            float* __restrict high = b[0].high[lane];
            float* __restrict low = b[0].low[lane];
            for (unsigned k = 0; k < n; ++k) high[k] = larger(s0[k], s1[k]);
            for (unsigned k = 0; k < n; ++k) low[k] = smaller(s0[k], s1[k]);
        }
    }

    static void finish_two(Chain& c, float* __restrict s0, float* __restrict s1, unsigned n, unsigned first, Work& w,
                           const LaneBlock* b, unsigned lane) {
        const bool range = c.m_auto_gain && c.m_range_detect;
        if (c.m_stereo_mode == StereoMode::Mono) {
            const float* drive = c.m_auto_gain ? b[0].drive[lane] : w.gain;
            const float* __restrict centre = b[0].centre[lane];
            if (range) {
                for (unsigned k = 0; k < n; ++k) w.input0[k] = w.input0[k] - centre[k];
            }
            detail::crush_block(c.m_prepared, w.input0, drive, w.wet0, n);
            if (range) {
                for (unsigned k = 0; k < n; ++k) w.wet0[k] = w.wet0[k] + centre[k];
            }
            for (unsigned k = 0; k < n; ++k) {
                const float mix = c.m_mix_ramp.at(first + k);
                s0[k] = mixed(s0[k], w.wet0[k], mix);
                s1[k] = mixed(s1[k], w.wet0[k], mix);
            }
            return;
        }
        // Linked channels share the drive and centre of channel 0's detector.
        const bool separate = c.m_stereo_mode == StereoMode::Separate;
        const float* drive0 = c.m_auto_gain ? b[0].drive[lane] : w.gain;
        const float* drive1 = c.m_auto_gain && separate ? b[1].drive[lane] : drive0;
        const float* __restrict centre0 = b[0].centre[lane];
        const float* __restrict centre1 = separate ? b[1].centre[lane] : centre0;
        const float* input0 = s0;
        const float* input1 = s1;
        if (range) {
            for (unsigned k = 0; k < n; ++k) w.input0[k] = s0[k] - centre0[k];
            for (unsigned k = 0; k < n; ++k) w.input1[k] = s1[k] - centre1[k];
            input0 = w.input0;
            input1 = w.input1;
        }
        detail::crush_block(c.m_prepared, input0, drive0, w.wet0, n);
        detail::crush_block(c.m_prepared, input1, drive1, w.wet1, n);
        if (range) {
            for (unsigned k = 0; k < n; ++k) {
                const float mix = c.m_mix_ramp.at(first + k);
                s0[k] = mixed(s0[k], w.wet0[k] + centre0[k], mix);
                s1[k] = mixed(s1[k], w.wet1[k] + centre1[k], mix);
            }
        } else {
            for (unsigned k = 0; k < n; ++k) {
                const float mix = c.m_mix_ramp.at(first + k);
                s0[k] = mixed(s0[k], w.wet0[k], mix);
                s1[k] = mixed(s1[k], w.wet1[k], mix);
            }
        }
    }

    static void follow(LaneSet& set, LaneBlock& b, unsigned n) {
        detail::follow_and_drive(set, b, n, DETECTOR_FLOOR);
    }
};

void Chain::run_one(std::span<Chain> chains, std::span<float* const> samples, std::uint32_t length,
                    std::uint32_t position) {
    constexpr unsigned M = detail::MAX_BLOCK;
    for (std::size_t group = 0; group < chains.size(); group += detail::LANES) {
        const unsigned count = static_cast<unsigned>(std::min<std::size_t>(detail::LANES, chains.size() - group));
        for (std::uint32_t offset = 0; offset < length; offset += M) {
            const unsigned n = std::min(M, length - offset);
            const unsigned first = position + offset + 1;
            detail::LaneBlock lanes;
            detail::LaneSet set;
            Work work[detail::LANES];
            for (unsigned i = 0; i < count; ++i) {
                ChainRunner::prepare_one(chains[group + i], samples[group + i] + offset, n, first, work[i], lanes,
                                         set, i);
            }
            ChainRunner::follow(set, lanes, n);
            for (unsigned i = 0; i < count; ++i) {
                ChainRunner::finish_one(chains[group + i], samples[group + i] + offset, n, first, work[i], lanes, i);
            }
        }
    }
}

void Chain::run_two(std::span<Chain> chains, std::span<float* const> left, std::span<float* const> right,
                    std::uint32_t length, std::uint32_t position) {
    constexpr unsigned M = detail::MAX_BLOCK;
    for (std::size_t group = 0; group < chains.size(); group += detail::LANES) {
        const unsigned count = static_cast<unsigned>(std::min<std::size_t>(detail::LANES, chains.size() - group));
        for (std::uint32_t offset = 0; offset < length; offset += M) {
            const unsigned n = std::min(M, length - offset);
            const unsigned first = position + offset + 1;
            detail::LaneBlock lanes[2];
            detail::LaneSet sets[2];
            Work work[detail::LANES];
            for (unsigned i = 0; i < count; ++i) {
                ChainRunner::prepare_two(chains[group + i], left[group + i] + offset, right[group + i] + offset, n,
                                         first, work[i], lanes, sets, i);
            }
            ChainRunner::follow(sets[0], lanes[0], n);
            ChainRunner::follow(sets[1], lanes[1], n);
            for (unsigned i = 0; i < count; ++i) {
                ChainRunner::finish_two(chains[group + i], left[group + i] + offset, right[group + i] + offset, n,
                                        first, work[i], lanes, i);
            }
        }
    }
}

void Chain::run_one(std::span<float> samples, std::uint32_t position) {
    float* const s = samples.data();
    run_one(std::span<Chain>(this, 1), std::span<float* const>(&s, 1), static_cast<std::uint32_t>(samples.size()),
            position);
}

void Chain::run_two(std::span<float> left, std::span<float> right, std::uint32_t position) {
    float* const l = left.data();
    float* const r = right.data();
    const auto total = static_cast<std::uint32_t>(std::min(left.size(), right.size()));
    run_two(std::span<Chain>(this, 1), std::span<float* const>(&l, 1), std::span<float* const>(&r, 1), total,
            position);
}

}  // namespace qzr_free::dsp
