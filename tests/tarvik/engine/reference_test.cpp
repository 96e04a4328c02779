// The engine against a plain scalar model written straight from its definition:
// one section step, one crush, one detector update and one sum per sample, in the
// documented order and in single precision. The real engine runs the same
// arithmetic through vector lanes and block passes, in every vector build the CPU
// runs; every output bit must agree.
#include <tarvik/engine.hpp>
#include <tarvik/params.hpp>

#include <qzr_free/dsp/crush_chain.hpp>
#include <qzr_free/dsp/power.hpp>
#include <qzr_free/dsp/vector_build.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "vector_builds.hpp"

namespace {

namespace model {

// A straight line across one control block of 32 samples. Callers pass p from 1 to 32, so the
// first sample is already one step along and the last lands on the smoothed value. Going from 1 to
// 0, step is -1/32 and the first sample gets 0.96875.
struct Ramp {
    float start = 1.0f;
    float step = 0.0f;
    // Worked out from the start value rather than summed up, so a block cut in two by a call
    // boundary gives the same bits as an uncut one.
    float at(unsigned p) const { return start + step * float(p); }
};

// One-pole smoother that moves once per control update, not per sample; ramps fill in the samples
// between.
struct Smoother {
    float current = 0.0f;
    float target = 0.0f;
    float coefficient = 0.0f;

    // Starts settled: with current equal to target, advance changes nothing until a new target is
    // set.
    void init(float v, float c) {
        current = v;
        target = v;
        coefficient = c;
    }
    float advance() {
        const float next = current + (target - current) * coefficient;
        // Lands exactly on the target once the rest is below 1e-6. Near 2500 neighbouring floats
        // lie about 0.00024 apart, so a step can round away to nothing well before that; the
        // second test catches this stall and jumps to the target.
        current = std::fabs(target - next) < 0.000001f || next == current ? target : next;
        return current;
    }
    // The ramp begins where the previous one ended, so consecutive blocks join without a jump.
    Ramp advance_ramp() {
        const float before = current;
        const float after = advance();
        return {before, (after - before) / 32.0f};
    }
};

// A 10 ms time constant counted in control updates. At 48 kHz that is 15 updates and a coefficient
// of about 0.0645. At 2 kHz it would be 0.625 of an update, so the floor of 1 applies and the
// result is about 0.632.
float coefficient(float sr) { return 1.0f - qzr_free::dsp::exponential(-1.0f / std::max(0.01f * sr / 32.0f, 1.0f)); }

// Second-order state-variable filter. k is the damping (the square root of 2, a Butterworth
// response), ic1 and ic2 carry the signal state, and b and l hold the band-pass and low-pass
// outputs of the latest step.
struct Section {
    float k = 1.4142135f, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
    float b = 0, l = 0;

    // Changes coefficients only and leaves ic1 and ic2 alone, so a filter can be retuned while it
    // runs. f has to stay below half the sample rate, where the tangent blows up; ThreeBand clamps
    // it.
    void tune(float f, float sr) {
        // The exactly rounded tangent of the float angle.
        const float g = float(std::tan(double(3.1415927f * f / sr)));
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void step(float s) {
        // Both outputs are computed from the old state before either integrator is updated; moving
        // an update up would change l.
        b = a1 * ic1 + a2 * (s - ic2);
        l = ic2 + a2 * ic1 + a3 * (s - ic2);
        ic1 = 2.0f * b - ic1;
        ic2 = 2.0f * l - ic2;
    }
    float low_pass(float s) {
        step(s);
        return l;
    }
    float high_pass(float s) {
        step(s);
        // The high-pass is what remains of the input after the damped band-pass and the low-pass
        // are taken out.
        return s - k * b - l;
    }
    float all_pass(float s) {
        step(s);
        // Low-pass plus high-pass minus k * b, which reduces to this: flat in level, with only the
        // phase turned.
        return s - 2.0f * k * b;
    }
};

// Splits one channel into three bands, first at the low crossover, then its upper part at the high
// one. Each band edge passes two Butterworth sections in a row, which makes fourth-order slopes
// whose sum stays flat in level.
struct ThreeBand {
    Section all_pass, low_split, low_low, low_high, high_split, high_low, high_high;
    float sr;

    ThreeBand(float low, float high, float sample_rate) : sr(sample_rate) { set_frequencies(low, high); }
    void set_frequencies(float low, float high) {
        const float limit = 0.49f * sr;
        const float lo = std::min(limit, std::max(1.0f, low));
        // The high crossover is kept at least an octave above the requested low one, then limited.
        // Low 1000 with high 500 gives 2000; at a 2 kHz sample rate the limit is 980.
        const float hi = std::min(limit, std::max(1.0f, std::max(high, 2.0f * low)));
        for (Section* s : {&low_split, &low_low, &low_high}) s->tune(lo, sr);
        for (Section* s : {&high_split, &high_low, &high_high, &all_pass}) s->tune(hi, sr);
    }
    // b and l need no clearing, because step overwrites them before they are read.
    void clear() {
        for (Section* s : {&all_pass, &low_split, &low_low, &low_high, &high_split, &high_low, &high_high}) {
            s->ic1 = 0.0f;
            s->ic2 = 0.0f;
        }
    }
    void split(float x, float& low, float& mid, float& high) {
        // One step of the split section serves both sides: its low-pass feeds the Low band and the
        // matching high-pass feeds the rest.
        low_split.step(x);
        const float l1 = low_split.l;
        const float h1 = x - low_split.k * low_split.b - low_split.l;
        // Low skips the second split, so it passes an all-pass tuned to the high crossover to pick
        // up the same phase turn as Mid plus High. Without it the three bands would not add up
        // flat.
        low = all_pass.all_pass(low_low.low_pass(l1));
        const float u = low_high.high_pass(h1);
        high_split.step(u);
        const float l2 = high_split.l;
        const float h2 = u - high_split.k * high_split.b - high_split.l;
        mid = high_low.low_pass(l2);
        high = high_high.high_pass(h2);
    }
};

// The values crush works from. Chain::tick refreshes them once per control block, so they are
// constant within a block; 15 levels correspond to 4 bits.
struct Prepared {
    float power = 1, inv_power = 1, levels_lo = 15, levels_hi = 15, frac = 0, hardness = 1;
    bool symmetric = false;

    // Rounds v to a grid of 1/levels, with hardness shaping the way from one step to the next. For
    // v = 0.5 and 15 levels, t is 7.5, f is 7 and r is 0.5: hardness 1 gives 8/15, hardness 0
    // returns 0.5 unchanged.
    float quantise(float v, float levels) const {
        const float t = v * levels;
        const float f = std::floor(t);
        const float r = t - f;
        // v lies exactly on a grid step, where the shapes below would give rr = 0 as well.
        if (r == 0.0f) return f / levels;
        const float h = hardness;
        float rr;
        // Smoothstep, the shape at hardness 0.5. Below that the curve blends from the straight
        // line to s, above it from s to a hard step, so the two formulas meet at 0.5 without a
        // gap.
        const float s = r * r * (3.0f - 2.0f * r);
        if (h == 0.0f) {
            rr = r;
        } else if (h < 0.5f) {
            rr = r + (s - r) * 2.0f * h;
        } else {
            const float step = r >= 0.5f ? 1.0f : 0.0f;
            rr = s + (step - s) * (2.0f * h - 1.0f);
        }
        return (f + rr) / levels;
    }
    // Drives the sample up, bends and quantises its magnitude, then undoes the bend and the drive,
    // so the result returns at the input's own level.
    float crush(float x, float drive) const {
        // Silence stays silent whatever the grid, and a not-a-number sample becomes zero here
        // instead of spreading to the output.
        if (x == 0.0f || std::isnan(x)) return 0.0f;
        const float sign = x > 0.0f ? 1.0f : -1.0f;
        // The floor keeps the division by d at the end away from zero.
        const float d = std::max(drive, 0.000001f);
        // Input louder than 1 / d clips at 1, and so does an infinite sample.
        const float u = qzr_free::dsp::power(std::min(std::fabs(x) * d, 1.0f), inv_power);
        // Symmetric mode quantises the magnitude alone. Otherwise the signed value is mapped from
        // -1..1 to 0..1, so one grid covers both polarities: sign -1 with u = 0.5 becomes v =
        // 0.25.
        const float v = symmetric ? u : (sign * u + 1.0f) * 0.5f;
        float q = quantise(v, levels_lo);
        // Fractional bit depths blend two grids: 4.5 bits gives the halfway point between the
        // results for 15 and 31 levels.
        if (frac != 0.0f) q = q + (quantise(v, levels_hi) - q) * frac;
        float w = q;
        if (!symmetric) {
            // Zero maps to v = 0.5, which lies between two steps of an odd level count; with 15
            // levels hard rounding gives 8/15, an offset of about 0.067. Below u = 0.05 the result
            // therefore fades to the unquantised v: at u = 0.025 it is half of each.
            if (u < 0.05f) q = q * (u / 0.05f) + v * (1.0f - u / 0.05f);
            w = (2.0f * q - 1.0f) * sign;
        }
        // The power function gets a base of at least zero; the sign is put back afterwards.
        return qzr_free::dsp::power(std::max(w, 0.0f), power) * sign / d;
    }
};

// Level follower that turns recent input into a drive. Peak and range detection keep separate
// state, and only the one in use moves.
struct Detector {
    float attack, release, peak = 0, max = 0, min = 0, range_release;

    float follow_peak(float m) {
        // A louder sample pulls the peak up by the attack share; otherwise the peak decays by the
        // release factor.
        peak = m > peak ? (1.0f - attack) * m + attack * peak : release * peak;
        // The 0.005 floor caps the drive at 200, so near-silence isn't blown up without limit.
        return 1.0f / std::max(peak, 0.005f);
    }
    // Returns the drive; `centre` receives the new midpoint.
    float follow_range(float hi, float lo, float& centre) {
        // Both bounds first relax toward their midpoint. With max 0.8, min -0.2 and a release of
        // 0.5 the centre is 0.3, and the bounds shrink to 0.55 and 0.05 before the new sample is
        // compared.
        const float c = (max + min) / 2.0f;
        const float rh = c + (max - c) * range_release;
        const float rl = c + (min - c) * range_release;
        // An infinite bound makes the next relaxed one not-a-number, and comparisons with that are
        // false. Without the isnan test the bound would stay not-a-number from then on.
        max = (hi > rh || std::isnan(rh)) ? hi : rh;
        min = (lo < rl || std::isnan(rl)) ? lo : rl;
        centre = (max + min) / 2.0f;
        return 1.0f / std::max((max - min) / 2.0f, 0.005f);
    }
};

// One band's crusher: smoothed settings plus a detector per channel. tick has to run before the
// samples of each control block, because the run methods read the ramps and prepared values it
// leaves.
struct Chain {
    Detector ch[2];
    Ramp gain_ramp, mix_ramp;
    float sr;
    Smoother gain, gamma, bits, smoothing, mix;
    float decay_target = 0.115f, decay_applied = 0.115f;
    Prepared prepared;
    int stereo = 2;
    bool auto_gain = false, symmetric = false, range = true;

    explicit Chain(float sample_rate) : sr(sample_rate) {
        const float attack = qzr_free::dsp::exponential(-1.0f / std::max(0.0005f * sr, 1.1754944e-38f));
        // The release factor reaches a tenth after the decay time: 0.115 s at 48 kHz is 5520
        // samples, and the factor is 0.1 to the power 1/5520.
        const float release = qzr_free::dsp::power(0.1f, 1.0f / std::max(0.115f * sr, 1.0f));
        for (Detector& d : ch) d = Detector{attack, release, 0, 0, 0, release};
        const float c = coefficient(sr);
        gain.init(1, c);
        gamma.init(0, c);
        bits.init(4, c);
        smoothing.init(0, c);
        mix.init(1, c);
    }
    void tick() {
        // Gamma is an exponent of ten: 0 gives a power of 1, no bend, and 0.3 gives about 2.
        prepared.power = std::min(std::max(qzr_free::dsp::power(10.0f, gamma.advance()), 0.1f), 10.0f);
        prepared.inv_power = 1.0f / prepared.power;
        const float b = std::min(std::max(bits.advance(), 1.0f), 16.0f);
        // The bit depth is clamped to 1..16 first, so there is at least one level to divide by. A
        // whole number of bits makes both counts equal and frac zero.
        prepared.levels_lo = std::pow(2.0f, std::floor(b)) - 1.0f;
        prepared.levels_hi = std::pow(2.0f, std::ceil(b)) - 1.0f;
        prepared.frac = b - std::floor(b);
        prepared.hardness = 1.0f - std::min(std::max(smoothing.advance(), 0.0f), 1.0f);
        prepared.symmetric = symmetric;
        // Gain and mix move per sample through ramps, while gamma, bits and smoothing hold one
        // value for the whole block.
        gain_ramp = gain.advance_ramp();
        mix_ramp = mix.advance_ramp();
        // Decay is not smoothed. Its power is recomputed only after a change or a reset, and goes
        // to both detectors so they stay alike.
        if (decay_target != decay_applied || std::isnan(decay_applied)) {
            const float release = qzr_free::dsp::power(0.1f, 1.0f / std::max(sr * decay_target, 1.0f));
            for (Detector& d : ch) d.release = d.range_release = release;
            decay_applied = decay_target;
        }
    }
    // Settings jump to their targets and the detectors forget the signal. The ramps and prepared
    // values stay stale until the next tick.
    void reset() {
        for (Smoother* s : {&gain, &gamma, &bits, &smoothing, &mix}) s->current = s->target;
        for (Detector& d : ch) d.peak = d.max = d.min = 0.0f;
        // Not-a-number differs from any decay time, so the next tick has to recompute the release.
        decay_applied = std::nanf("");
    }
    // Wet value of x for one detector.
    float wet(Detector& d, float x, float gain_now) {
        // With fixed gain the detector isn't touched; it keeps its state until auto gain is used
        // again.
        if (!auto_gain) return prepared.crush(x, gain_now);
        if (!range) return prepared.crush(x, d.follow_peak(std::fabs(x)));
        float centre;
        const float drive = d.follow_range(x, x, centre);
        // The midpoint is taken off before crushing and added back after, so a DC offset doesn't
        // use up part of the grid.
        return prepared.crush(x - centre, drive) + centre;
    }
    // position counts the samples of the control block that have already run, so position + n must
    // not exceed 32.
    void run_one(float* s, unsigned n, unsigned position) {
        for (unsigned k = 0; k < n; ++k) {
            const unsigned p = position + k + 1;
            const float mx = mix_ramp.at(p);
            const float w = wet(ch[0], s[k], gain_ramp.at(p));
            s[k] = s[k] * (1.0f - mx) + w * mx;
        }
    }
    void run_two(float* s0, float* s1, unsigned n, unsigned position) {
        for (unsigned k = 0; k < n; ++k) {
            const unsigned p = position + k + 1;
            const float g = gain_ramp.at(p);
            const float mx = mix_ramp.at(p);
            const float x0 = s0[k];
            const float x1 = s1[k];
            float w0;
            float w1;
            if (stereo == 0) {
                // Mono mode crushes the average of the channels once, with the first detector, and
                // sends it to both.
                w0 = w1 = wet(ch[0], (x0 + x1) / 2.0f, g);
            } else if (stereo == 1 || !auto_gain) {
                // Linked mode with fixed gain also comes here: without detectors there is nothing
                // to share.
                w0 = wet(ch[0], x0, g);
                w1 = wet(ch[1], x1, g);
            } else if (!range) {
                // Linked channels share one drive, so the level balance between them survives. The
                // peak comes from their average, so opposite samples cancel here.
                const float drive = ch[0].follow_peak(std::fabs((x0 + x1) / 2.0f));
                w0 = prepared.crush(x0, drive);
                w1 = prepared.crush(x1, drive);
            } else {
                // Over both samples, a not-a-number sample loses to the other one.
                float c;
                const float drive = ch[0].follow_range(std::fmax(x0, x1), std::fmin(x0, x1), c);
                w0 = prepared.crush(x0 - c, drive) + c;
                w1 = prepared.crush(x1 - c, drive) + c;
            }
            s0[k] = x0 * (1.0f - mx) + w0 * mx;
            s1[k] = x1 * (1.0f - mx) + w1 * mx;
        }
    }
};

struct Band {
    Smoother level, on, solo;
    Ramp level_ramp, on_ramp, solo_ramp;
};

// The whole signal path: split each channel, crush the bands in their chains, then sum them with
// solo, level, on and mix. Control values move once per 32 samples, counted by position across
// process calls.
struct Engine {
    std::optional<unsigned> solo;
    std::vector<Chain> chains;
    std::vector<ThreeBand> crossovers;
    // 32 means the block is used up, so the first process call does a control update before its
    // first sample.
    unsigned position = 32;
    float dry[2][3][32] = {};
    float wet[2][3][32] = {};
    Smoother low_xover, high_xover;
    Band bands[3];
    Smoother mix;
    Ramp mix_ramp;

    explicit Engine(float sr) {
        crossovers.assign(2, ThreeBand(200, 2500, sr));
        chains.assign(3, Chain(sr));
        const float c = coefficient(sr);
        low_xover.init(200, c);
        high_xover.init(2500, c);
        for (Band& b : bands) {
            b.level.init(1, c);
            b.on.init(1, c);
            b.solo.init(1, c);
        }
        mix.init(1, c);
        // Defaults go in as targets only. Without a reset, the smoothers glide to them from the
        // values set above.
        for (std::uint32_t i = 0; i < tarvik::PARAM_COUNT; ++i) set_param(i, tarvik::PARAMS[i].default_value);
    }
    void set_param(std::uint32_t index, float v) {
        // The first 33 rows are three bands of eleven. Row 13 is band 1, setting 2: the gamma of
        // the middle band.
        if (index < 33) {
            Chain& c = chains[index / 11];
            Band& b = bands[index / 11];
            switch (index % 11) {
            case 0: c.gain.target = qzr_free::dsp::power(10.0f, v / 20.0f); break;
            // Read directly by the run methods, so a switch can act inside a control block,
            // whereas symmetric waits for the next tick to copy it.
            case 1: c.auto_gain = v >= 0.5f; break;
            case 2: c.gamma.target = v; break;
            case 3: c.bits.target = v; break;
            case 4: c.smoothing.target = v * 0.01f; break;
            case 5: c.symmetric = v >= 0.5f; break;
            case 6: c.mix.target = v * 0.01f; break;
            case 7: b.level.target = qzr_free::dsp::power(10.0f, v / 20.0f); break;
            case 8: b.on.target = v >= 0.5f ? 1.0f : 0.0f; break;
            case 9: c.range = v >= 0.5f; break;
            case 10: c.decay_target = v * 0.001f; break;
            }
        } else if (index == 33) {
            low_xover.target = v;
        } else if (index == 34) {
            high_xover.target = v;
        } else if (index == 35) {
            const long m = std::lround(std::round(v));
            // Values that round to neither 0 nor 1 select linked mode.
            for (Chain& c : chains) c.stereo = m == 0 ? 0 : m == 1 ? 1 : 2;
        } else if (index == 36) {
            mix.target = v * 0.01f;
        } else if (index == 37) {
            const float s = std::round(v);
            // 1 to 3 solo a band, stored from zero; 0 or a value such as 4 clears the solo.
            solo = s >= 1.0f && s <= 3.0f ? std::optional<unsigned>(unsigned(s) - 1) : std::nullopt;
        }
    }
    float solo_target(unsigned b) const { return !solo || *solo == b ? 1.0f : 0.0f; }
    void reset() {
        for (unsigned b = 0; b < 3; ++b) {
            // Solo targets are otherwise set only in control_update, so a solo chosen just before
            // a reset has to be worked out here to take effect at once.
            bands[b].solo.target = bands[b].solo.current = solo_target(b);
            bands[b].level.current = bands[b].level.target;
            bands[b].on.current = bands[b].on.target;
        }
        mix.current = mix.target;
        low_xover.current = low_xover.target;
        high_xover.current = high_xover.target;
        for (ThreeBand& x : crossovers) {
            x.set_frequencies(low_xover.current, high_xover.current);
            x.clear();
        }
        for (Chain& c : chains) c.reset();
        // Forces a control update before the next sample, which also renews the chains' stale
        // ramps.
        position = 32;
    }
    void control_update() {
        const float lo = low_xover.current;
        const float hi = high_xover.current;
        low_xover.advance();
        high_xover.advance();
        // Retuning costs seven tangents per channel and depends only on the two frequencies, so it
        // is skipped while they rest.
        if (lo != low_xover.current || hi != high_xover.current) {
            for (ThreeBand& x : crossovers) x.set_frequencies(low_xover.current, high_xover.current);
        }
        for (Chain& c : chains) c.tick();
        for (unsigned b = 0; b < 3; ++b) {
            bands[b].level_ramp = bands[b].level.advance_ramp();
            bands[b].on_ramp = bands[b].on.advance_ramp();
            // Set before the ramp is taken; the other way round a solo change would start one
            // block late.
            bands[b].solo.target = solo_target(b);
            bands[b].solo_ramp = bands[b].solo.advance_ramp();
        }
        mix_ramp = mix.advance_ramp();
    }
    void run(float* const* io, unsigned channels, unsigned n) {
        for (unsigned c = 0; c < channels; ++c) {
            for (unsigned k = 0; k < n; ++k) {
                crossovers[c].split(io[c][k], dry[c][0][k], dry[c][1][k], dry[c][2][k]);
                // The chains work in place, so they get a copy; the sum below still needs the
                // untouched band.
                for (unsigned b = 0; b < 3; ++b) wet[c][b][k] = dry[c][b][k];
            }
        }
        for (unsigned b = 0; b < 3; ++b) {
            if (channels == 1) {
                chains[b].run_one(wet[0][b], n, position);
            } else {
                chains[b].run_two(wet[0][b], wet[1][b], n, position);
            }
        }
        for (unsigned c = 0; c < channels; ++c) {
            for (unsigned k = 0; k < n; ++k) {
                const unsigned p = position + k + 1;
                float d = 0.0f;
                float w = 0.0f;
                for (unsigned b = 0; b < 3; ++b) {
                    // Solo scales the dry and the crushed side alike, so a muted band is gone at
                    // any mix.
                    const float s = bands[b].solo_ramp.at(p);
                    const float db = dry[c][b][k];
                    // The first band is assigned, not added to zero: 0.0 + -0.0 gives +0.0, which
                    // would fail a comparison of bits.
                    d = b == 0 ? s * db : d + s * db;
                    // The on ramp fades between the plain and the crushed band; level applies in
                    // both cases.
                    const float wb = s * bands[b].level_ramp.at(p) * (db + bands[b].on_ramp.at(p) * (wet[c][b][k] - db));
                    w = b == 0 ? wb : w + wb;
                }
                io[c][k] = d + mix_ramp.at(p) * (w - d);
            }
        }
    }
    void process(float* const* io, unsigned channels, unsigned frames) {
        unsigned done = 0;
        while (done < frames) {
            if (position == 32) {
                control_update();
                position = 0;
            }
            // Stops at the end of the control block. Calls of 50 and 20 frames run as 32 + 18,
            // then 14 + 6.
            const unsigned n = std::min(frames - done, 32 - position);
            float* const at[2] = {io[0] + done, channels > 1 ? io[1] + done : nullptr};
            run(at, channels, n);
            position += n;
            done += n;
        }
    }
};

}  // namespace model

struct Rng {
    std::uint32_t s;
    std::uint32_t next() {
        s = s * 1664525u + 1013904223u;
        // Drops the low bits, which repeat quickly in this kind of generator. The 24 left fit a
        // float exactly, so unit stays below 1.
        return s >> 8;
    }
    float unit() { return float(next()) / float(1 << 24); }
    unsigned below(unsigned n) { return next() % n; }
};

// Noise and a sine with silent, loud and near-silent stretches and a DC offset,
// so that every detector rises, falls, clips and hits its floor.
std::vector<float> source(std::size_t n, std::uint32_t seed, double frequency) {
    Rng rng{seed};
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        double v = 0.4 * std::sin(2.0 * 3.141592653589793 * frequency * double(i) / 44100.0) +
                   0.3 * (rng.unit() - 0.5) + 0.1;
        // The pattern repeats every 1500 samples. The loud stretch reaches past full scale, and
        // the quiet one stays below 0.0004, under the detectors' 0.005 floor.
        const std::size_t phase = i % 1500;
        if (phase >= 300 && phase < 400) v = 0.0;
        if (phase >= 600 && phase < 700) v *= 5.0;
        if (phase >= 900 && phase < 1000) v *= 0.0005;
        out[i] = float(v);
    }
    return out;
}

// A random value for row i, mostly inside the row's range, sometimes past it.
float random_value(Rng& rng, std::uint32_t i) {
    const auto& spec = tarvik::PARAMS[i];
    const float span = spec.max - spec.min;
    // The factor runs from -0.1 to 1.1, so a row from 0 to 100 gets values from -10 to 110.
    const float v = spec.min + span * (rng.unit() * 1.2f - 0.1f);
    return spec.stepped() ? std::round(v) : v;
}

// One routing through the chains. Stereo is 0 for mono, 1 for separate, 2 for linked; detect is 0
// for peak, 1 for range.
struct Case {
    unsigned channels;
    float stereo;
    float auto_gain;
    float detect;
};

TEST(TarvikEngineReference, EveryOutputBitMatchesTheScalarModel) {
    constexpr std::size_t FRAMES = 6000;
    // Detect matters only with auto gain, so fixed gain appears once per layout; one channel
    // ignores the stereo mode.
    const Case cases[] = {
        {1, 2, 0, 0}, {1, 2, 1, 0}, {1, 2, 1, 1}, {2, 0, 0, 0}, {2, 0, 1, 0}, {2, 0, 1, 1},
        {2, 1, 0, 0}, {2, 1, 1, 0}, {2, 1, 1, 1}, {2, 2, 0, 0}, {2, 2, 1, 0}, {2, 2, 1, 1},
    };
    // 2000 Hz puts the control rate below one update per time constant and both
    // crossovers on the 0.49 * sample rate limit.
    const float rates[] = {44100.0f, 96000.0f, 2000.0f};
    // Every vector build this CPU runs, each against the same model.
    using qzr_free::dsp::VectorBuild;
    for (const VectorBuild build : runnable_vector_builds()) {
        // Restarted for each build, so every build meets the same settings and signals.
        std::uint32_t seed = 7;
        for (const float sr : rates) {
            for (const Case& c : cases) {
                for (unsigned variant = 0; variant < 4; ++variant) {
                    Rng rng{seed++};
                    tarvik::TarvikEngine real(sr, build);
                    model::Engine ref(sr);
                    // Both engines must get identical changes at the same frame; going through
                    // this helper keeps them in step.
                    auto set = [&](std::uint32_t i, float v) {
                        real.set_param(i, v);
                        ref.set_param(i, v);
                    };
                    // Random values go in first, so the rows that define the case overwrite them
                    // below.
                    for (std::uint32_t i = 0; i < tarvik::PARAM_COUNT; ++i) set(i, random_value(rng, i));
                    set(35, c.stereo);
                    for (std::uint32_t b = 0; b < 3; ++b) {
                        set(b * 11 + 1, c.auto_gain);
                        set(b * 11 + 9, c.detect);
                        set(b * 11 + 8, 1.0f);
                    }
                    real.reset();
                    ref.reset();
                    std::vector<float> got[2] = {source(FRAMES, seed, 210.0), source(FRAMES, seed + 99, 1730.0)};
                    std::vector<float> want[2] = {got[0], got[1]};
                    std::size_t done = 0;
                    while (done < FRAMES) {
                        // Automation between blocks, sparing the rows that make the
                        // case; now and then a reset.
                        if (rng.below(4) == 0) {
                            const std::uint32_t i = rng.below(tarvik::PARAM_COUNT);
                            const bool mode_row = i == 35 || (i < 33 && (i % 11 == 1 || i % 11 == 9));
                            if (!mode_row) set(i, random_value(rng, i));
                        }
                        if (rng.below(60) == 0) {
                            real.reset();
                            ref.reset();
                        }
                        // 1 to 90 frames, so calls end at arbitrary places inside control blocks
                        // and some span several.
                        const std::size_t n = std::min<std::size_t>(1 + rng.below(90), FRAMES - done);
                        std::span<float> spans[2] = {std::span<float>(got[0]).subspan(done, n),
                                                     std::span<float>(got[1]).subspan(done, n)};
                        real.process(std::span<const std::span<float>>(spans, c.channels));
                        float* const io[2] = {want[0].data() + done, want[1].data() + done};
                        ref.process(io, c.channels, unsigned(n));
                        done += n;
                    }
                    for (unsigned ch = 0; ch < c.channels; ++ch) {
                        for (std::size_t i = 0; i < FRAMES; ++i) {
                            // Compares bits because == would accept -0.0 for +0.0 and reject equal
                            // not-a-number values.
                            ASSERT_EQ(std::bit_cast<std::uint32_t>(got[ch][i]),
                                      std::bit_cast<std::uint32_t>(want[ch][i]))
                                << "build " << int(build) << ", rate " << sr << ", channels " << c.channels
                                << ", stereo " << c.stereo << ", auto gain " << c.auto_gain << ", detect "
                                << c.detect << ", variant " << variant << ", channel " << ch << ", frame " << i
                                << ": " << got[ch][i] << " vs " << want[ch][i];
                        }
                    }
                }
            }
        }
    }
}

// Infinite, not-a-number, huge and subnormal samples straight into the chains,
// which the crossover would otherwise never pass on: outputs and detector states
// follow the model's rules for them (a not-a-number relaxed bound takes the sample).
TEST(TarvikEngineReference, ChainsMatchTheModelOnHostileSamples) {
    using qzr_free::dsp::Chain;
    using qzr_free::dsp::StereoMode;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float odd[] = {inf, -inf, nan, 3e38f, -3e38f, 1e-40f, -1e-40f, 0.0f, -0.0f};
    auto same = [](float a, float b) {
        // Two not-a-number results count as equal whatever their sign or payload bits; other
        // values must match exactly.
        return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    std::uint32_t seed = 3;
    for (unsigned channels = 1; channels <= 2; ++channels) {
        for (int mode = 0; mode < 3; ++mode) {
            for (const bool range : {false, true}) {
                Rng rng{seed++};
                Chain real(48000.0f);
                model::Chain ref(48000.0f);
                real.set_auto_gain(true);
                ref.auto_gain = true;
                real.set_range_detect(range);
                ref.range = range;
                real.set_stereo_mode(StereoMode(mode));
                ref.stereo = mode;
                // 2 ms is 96 samples at 48 kHz, so the detectors fall back within a few blocks of
                // a huge sample.
                real.set_decay(0.002f);
                ref.decay_target = 0.002f;
                std::vector<float> got[2] = {std::vector<float>(32), std::vector<float>(32)};
                for (unsigned block = 0; block < 200; ++block) {
                    for (std::vector<float>& ch : got) {
                        for (float& x : ch) {
                            // About one sample in eight is an odd one, leaving ordinary samples
                            // between them to show whether the state recovers.
                            x = rng.below(8) == 0 ? odd[rng.below(9)] : rng.unit() * 2.0f - 1.0f;
                        }
                    }
                    std::vector<float> want[2] = {got[0], got[1]};
                    // Each pass is one full control block: a tick, then 32 samples from position
                    // 0.
                    real.tick();
                    ref.tick();
                    if (channels == 1) {
                        real.run_one(got[0], 0);
                        ref.run_one(want[0].data(), 32, 0);
                    } else {
                        real.run_two(got[0], got[1], 0);
                        ref.run_two(want[0].data(), want[1].data(), 32, 0);
                    }
                    for (unsigned c = 0; c < channels; ++c) {
                        for (unsigned k = 0; k < 32; ++k) {
                            ASSERT_TRUE(same(got[c][k], want[c][k]))
                                << "channels " << channels << ", mode " << mode << ", range " << range << ", block "
                                << block << ", sample " << k << ": " << got[c][k] << " vs " << want[c][k];
                        }
                        // The detector state is compared as well, since a wrong bound could stay
                        // hidden behind clipped output for a while.
                        const qzr_free::dsp::Detector& d = real.detector(c);
                        ASSERT_TRUE(same(d.peak, ref.ch[c].peak)) << block;
                        ASSERT_TRUE(same(d.range_max, ref.ch[c].max)) << block;
                        ASSERT_TRUE(same(d.range_min, ref.ch[c].min)) << block;
                    }
                }
            }
        }
    }
}

}  // namespace
