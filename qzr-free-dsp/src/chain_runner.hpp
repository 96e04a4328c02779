#pragma once

#include <qzr_free/dsp/crush_chain.hpp>

#include "crush_kernel.hpp"
#include "detector_lanes.hpp"

// The chains' sample loops, compiled once for SSE2 and once for AVX2 (the crush
// in four or eight lanes, the rest the same expressions encoded with three
// operands). Everything here has
// internal linkage and uses only the fields of the chain's types, never their
// inline functions or library templates, so no code built for AVX2 can stand
// in for the baseline's. `Build` is the vector operations of the file's build
// (simd_sse2.hpp or simd_avx2.hpp), local to each file.
namespace qzr_free::dsp::detail {
namespace {

constexpr float DETECTOR_FLOOR = 0.005f;

// Ramp::at, spelled out here for the reason above.
inline float ramp_at(const Ramp& r, unsigned p) { return r.start + r.step * static_cast<float>(static_cast<int>(p)); }

inline float mixed(float x, float wet, float mix) { return x * (1.0f - mix) + wet * mix; }

// Larger and smaller of a pair; a NaN sample loses to the other one. Selected
// through masks: the comparisons of noisy samples defeat branch prediction.
inline float larger(float a, float b) { return select((b > a) | (a != a), b, a); }
inline float smaller(float a, float b) { return select((b < a) | (a != a), b, a); }

// Per-chain buffers of one chunk.
struct Work {
    alignas(LINE) float input0[MAX_BLOCK];
    alignas(LINE) float input1[MAX_BLOCK];
    alignas(LINE) float gain[MAX_BLOCK];
    alignas(LINE) float wet0[MAX_BLOCK];
    alignas(LINE) float wet1[MAX_BLOCK];
};

}  // namespace

// Each run works in chunks of up to 32 samples: `prepare` records each sample's
// detector input in the chain's lane, the detectors of all chains run together,
// and `finish` runs the crush and the mix over the whole chunk. Declared a friend
// by Chain, so it lives outside the unnamed namespace; each file instantiates it
// only with its own local tag, which keeps every instantiation internal to it.
template <class Build>
struct ChainRunner {
    static void use_lane(LaneSet& set, unsigned lane, Detector& d, bool range) {
        set.detector[lane] = &d;
        set.range[lane] = range;
    }

    static void feed(LaneBlock& b, unsigned lane, const float* __restrict x, unsigned n, bool range) {
        float* __restrict high = b.high[lane];
        float* __restrict low = b.low[lane];
        if (range) {
            for (unsigned k = 0; k < n; ++k) high[k] = x[k];
        } else {
            for (unsigned k = 0; k < n; ++k) high[k] = __builtin_fabsf(x[k]);
        }
        for (unsigned k = 0; k < n; ++k) low[k] = x[k];
    }

    static void fill_gain(const Chain& c, Work& w, unsigned n, unsigned first) {
        for (unsigned k = 0; k < n; ++k) w.gain[k] = ramp_at(c.m_gain_ramp, first + k);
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
            for (unsigned k = 0; k < n; ++k) s[k] = mixed(s[k], wet[k] + centre[k], ramp_at(ramp, first + k));
        } else {
            for (unsigned k = 0; k < n; ++k) s[k] = mixed(s[k], wet[k], ramp_at(ramp, first + k));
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
        crush_block<Build>(c.m_prepared, input, drive, w.wet0, n);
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
            for (unsigned k = 0; k < n; ++k) high[k] = __builtin_fabsf((s0[k] + s1[k]) / 2.0f);
            for (unsigned k = 0; k < n; ++k) b[0].low[lane][k] = high[k];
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
            crush_block<Build>(c.m_prepared, w.input0, drive, w.wet0, n);
            if (range) {
                for (unsigned k = 0; k < n; ++k) w.wet0[k] = w.wet0[k] + centre[k];
            }
            for (unsigned k = 0; k < n; ++k) {
                const float mix = ramp_at(c.m_mix_ramp, first + k);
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
        crush_block<Build>(c.m_prepared, input0, drive0, w.wet0, n);
        crush_block<Build>(c.m_prepared, input1, drive1, w.wet1, n);
        if (range) {
            for (unsigned k = 0; k < n; ++k) {
                const float mix = ramp_at(c.m_mix_ramp, first + k);
                s0[k] = mixed(s0[k], w.wet0[k] + centre0[k], mix);
                s1[k] = mixed(s1[k], w.wet1[k] + centre1[k], mix);
            }
        } else {
            for (unsigned k = 0; k < n; ++k) {
                const float mix = ramp_at(c.m_mix_ramp, first + k);
                s0[k] = mixed(s0[k], w.wet0[k], mix);
                s1[k] = mixed(s1[k], w.wet1[k], mix);
            }
        }
    }

    static void follow(LaneSet& set, LaneBlock& b, unsigned n) {
        follow_and_drive(set, b, n, DETECTOR_FLOOR);
    }
};

namespace {

template <class Build>
void run_one_group(Chain* chains, unsigned chain_count, float* const* samples, unsigned length, unsigned position) {
    constexpr unsigned M = MAX_BLOCK;
    for (unsigned group = 0; group < chain_count; group += LANES) {
        const unsigned count = chain_count - group < LANES ? chain_count - group : LANES;
        for (unsigned offset = 0; offset < length; offset += M) {
            const unsigned n = length - offset < M ? length - offset : M;
            const unsigned first = position + offset + 1;
            LaneBlock lanes;
            LaneSet set;
            Work work[LANES];
            for (unsigned i = 0; i < count; ++i) {
                ChainRunner<Build>::prepare_one(chains[group + i], samples[group + i] + offset, n, first, work[i], lanes,
                                         set, i);
            }
            ChainRunner<Build>::follow(set, lanes, n);
            for (unsigned i = 0; i < count; ++i) {
                ChainRunner<Build>::finish_one(chains[group + i], samples[group + i] + offset, n, first, work[i], lanes, i);
            }
        }
    }
}

template <class Build>
void run_two_group(Chain* chains, unsigned chain_count, float* const* left, float* const* right, unsigned length,
                   unsigned position) {
    constexpr unsigned M = MAX_BLOCK;
    for (unsigned group = 0; group < chain_count; group += LANES) {
        const unsigned count = chain_count - group < LANES ? chain_count - group : LANES;
        for (unsigned offset = 0; offset < length; offset += M) {
            const unsigned n = length - offset < M ? length - offset : M;
            const unsigned first = position + offset + 1;
            LaneBlock lanes[2];
            LaneSet sets[2];
            Work work[LANES];
            for (unsigned i = 0; i < count; ++i) {
                ChainRunner<Build>::prepare_two(chains[group + i], left[group + i] + offset, right[group + i] + offset, n,
                                         first, work[i], lanes, sets, i);
            }
            ChainRunner<Build>::follow(sets[0], lanes[0], n);
            ChainRunner<Build>::follow(sets[1], lanes[1], n);
            for (unsigned i = 0; i < count; ++i) {
                ChainRunner<Build>::finish_two(chains[group + i], left[group + i] + offset, right[group + i] + offset, n,
                                        first, work[i], lanes, i);
            }
        }
    }
}

}  // namespace
}  // namespace qzr_free::dsp::detail
