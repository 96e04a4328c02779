#pragma once

#include <qzr_free/dsp/vector_build.hpp>

namespace qzr_free::dsp {

// Second-order state-variable section in trapezoidal form (two integrators).
// Q is fixed at 0.7071 so that two cascaded sections form a Linkwitz-Riley pair.
struct SvfSection {
    float k = 1.4142135f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
    float ic1 = 0.0f;
    float ic2 = 0.0f;

    struct Out {
        float band;
        float low;
    };

    // Retunes to `frequency` Hz; the integrator states are kept.
    void tune(float frequency, float sample_rate);

    // One step on input s; both state updates use the values from before the step.
    // Real-time safe.
    Out step(float s) {
        const float v = s - ic2;
        const float b = a1 * ic1 + a2 * v;
        const float l = ic2 + a2 * ic1 + a3 * v;
        ic1 = 2.0f * b - ic1;
        ic2 = 2.0f * l - ic2;
        return {b, l};
    }
    float low_pass(float s) { return step(s).low; }
    float high_pass(float s) {
        const Out o = step(s);
        return s - k * o.band - o.low;
    }
    float all_pass(float s) { return s - 2.0f * k * step(s).band; }
};

// The seven sections of one crossover, for the vector block splits.
struct CrossoverSections {
    SvfSection* all_pass;
    SvfSection* low_split;
    SvfSection* low_low_pass;
    SvfSection* low_high_pass;
    SvfSection* high_split;
    SvfSection* high_low_pass;
    SvfSection* high_high_pass;
};

// Splits one channel into Low, Mid and High with two fourth-order Linkwitz-Riley
// crossovers; an all-pass at the high frequency keeps Low in phase with Mid + High,
// so the three bands add up to an all-pass copy of the input.
class ThreeBand {
public:
    struct Bands {
        float low;
        float mid;
        float high;
    };

    ThreeBand(float low, float high, float sample_rate);

    // Retunes all sections within the limits (1 Hz, 0.49 * sample rate, high at
    // least one octave above low) without clearing the integrators. Real-time safe.
    void set_frequencies(float low, float high);
    // Zeroes every integrator. Real-time safe.
    void clear();

    // Splits one sample. Real-time safe.
    Bands split(float x) {
        const SvfSection::Out s1 = m_low_split.step(x);
        const float l1 = s1.low;
        const float h1 = x - m_low_split.k * s1.band - s1.low;
        const float ll = m_low_low_pass.low_pass(l1);
        const float low = m_all_pass.all_pass(ll);
        const float upper = m_low_high_pass.high_pass(h1);
        const SvfSection::Out s2 = m_high_split.step(upper);
        const float l2 = s2.low;
        const float h2 = upper - m_high_split.k * s2.band - s2.low;
        const float mid = m_high_low_pass.low_pass(l2);
        const float high = m_high_high_pass.high_pass(h2);
        return {low, mid, high};
    }

    // Splits n samples of one channel into low, mid and high: the bits of `split`,
    // with the sections of each level side by side in vector lanes. Real-time safe.
    void split_block(const float* in, float* low, float* mid, float* high, unsigned n);

    // Splits n samples of two channels, each through its own crossover, into
    // low[c], mid[c] and high[c]; the same bits as `split` on each channel, with
    // the sections of both channels running side by side in vector lanes.
    // Real-time safe.
    static void split_two(ThreeBand& left, ThreeBand& right, const float* const in[2], float* const low[2],
                          float* const mid[2], float* const high[2], unsigned n);

    // As above through the given build, which must be available.
    void split_block(const float* in, float* low, float* mid, float* high, unsigned n, VectorBuild build);
    static void split_two(ThreeBand& left, ThreeBand& right, const float* const in[2], float* const low[2],
                          float* const mid[2], float* const high[2], unsigned n, VectorBuild build);

    // The seven sections, for kernels that run them beside other work.
    [[nodiscard]] CrossoverSections sections();

    // The frequencies the sections are tuned to after the limits.
    [[nodiscard]] float low_frequency() const { return m_low_frequency; }
    [[nodiscard]] float high_frequency() const { return m_high_frequency; }

private:
    SvfSection m_all_pass;
    SvfSection m_low_split;
    SvfSection m_low_low_pass;
    SvfSection m_low_high_pass;
    float m_low_sample_rate;
    SvfSection m_high_split;
    SvfSection m_high_low_pass;
    SvfSection m_high_high_pass;
    float m_high_sample_rate;
    float m_all_pass_sample_rate;
    float m_low_frequency = 0.0f;
    float m_high_frequency = 0.0f;
};

}  // namespace qzr_free::dsp
