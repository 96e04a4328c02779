#include <qzr_free/dsp/crossover.hpp>

#include <cmath>
#include <initializer_list>

#include "cpu.hpp"
#include "crossover_lanes.hpp"
#include "crossover_paths.hpp"

namespace qzr_free::dsp {

namespace {

// tan a for 0 <= a <= pi/2 - 0.03 (a crossover below 0.49 times the sample
// rate), as sin a / cos a from their Taylor series in double precision: plain
// arithmetic with no library call, so every CPU and C library gives the same
// float, and in practice the exactly rounded one (the series' error is below
// 1e-15 relative).
float tangent(float angle) {
    const double a = angle;
    const double s = a * a;
    // 1/(2k+1)! and 1/(2k)! with alternating signs, k = 0..11.
    constexpr double SIN[] = {1.0,
                              -1.0 / 6.0,
                              1.0 / 120.0,
                              -1.0 / 5040.0,
                              1.0 / 362880.0,
                              -1.0 / 39916800.0,
                              1.0 / 6227020800.0,
                              -1.0 / 1307674368000.0,
                              1.0 / 355687428096000.0,
                              -1.0 / 121645100408832000.0,
                              1.0 / 51090942171709440000.0,
                              -1.0 / 25852016738884976640000.0};
    constexpr double COS[] = {1.0,
                              -1.0 / 2.0,
                              1.0 / 24.0,
                              -1.0 / 720.0,
                              1.0 / 40320.0,
                              -1.0 / 3628800.0,
                              1.0 / 479001600.0,
                              -1.0 / 87178291200.0,
                              1.0 / 20922789888000.0,
                              -1.0 / 6402373705728000.0,
                              1.0 / 2432902008176640000.0,
                              -1.0 / 1124000727777607680000.0};
    double sine = 0.0;
    double cosine = 0.0;
    for (int k = 11; k >= 0; --k) {
        sine = sine * s + SIN[k];
        cosine = cosine * s + COS[k];
    }
    return static_cast<float>(a * sine / cosine);
}

}  // namespace

void SvfSection::tune(float frequency, float sample_rate) {
    const float g = tangent(3.1415927f * frequency / sample_rate);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

ThreeBand::ThreeBand(float low, float high, float sample_rate)
    : m_low_sample_rate(sample_rate), m_high_sample_rate(sample_rate), m_all_pass_sample_rate(sample_rate) {
    set_frequencies(low, high);
}

void ThreeBand::set_frequencies(float low, float high) {
    // fmax/fmin drop a NaN operand: a NaN high falls back to one octave above low.
    const float limit = 0.49f * m_low_sample_rate;
    const float low_hz = std::fmin(limit, std::fmax(1.0f, low));
    const float high_hz = std::fmin(limit, std::fmax(1.0f, std::fmax(high, 2.0f * low)));
    m_low_frequency = low_hz;
    m_high_frequency = high_hz;
    m_low_split.tune(low_hz, m_low_sample_rate);
    m_low_low_pass.tune(low_hz, m_low_sample_rate);
    m_low_high_pass.tune(low_hz, m_low_sample_rate);
    m_high_split.tune(high_hz, m_high_sample_rate);
    m_high_low_pass.tune(high_hz, m_high_sample_rate);
    m_high_high_pass.tune(high_hz, m_high_sample_rate);
    m_all_pass.tune(high_hz, m_all_pass_sample_rate);
}

void ThreeBand::clear() {
    for (SvfSection* s : {&m_all_pass, &m_low_split, &m_low_low_pass, &m_low_high_pass, &m_high_split,
                          &m_high_low_pass, &m_high_high_pass}) {
        s->ic1 = 0.0f;
        s->ic2 = 0.0f;
    }
}

namespace detail {

void split_one_sse2(const CrossoverSections& s, const float* in, float* low, float* mid, float* high, unsigned n) {
    split_one_lanes(s, in, low, mid, high, n);
}

void split_two_sse2(const CrossoverSections& a, const CrossoverSections& c, const float* const in[2],
                    float* const low[2], float* const mid[2], float* const high[2], unsigned n) {
    split_two_lanes(a, c, in, low, mid, high, n);
}

}  // namespace detail

CrossoverSections ThreeBand::sections() {
    return {&m_all_pass,  &m_low_split,      &m_low_low_pass,   &m_low_high_pass,
            &m_high_split, &m_high_low_pass, &m_high_high_pass};
}

void ThreeBand::split_block(const float* in, float* low, float* mid, float* high, unsigned n) {
    split_block(in, low, mid, high, n, detail::widest_build());
}

void ThreeBand::split_block(const float* in, float* low, float* mid, float* high, unsigned n, VectorBuild build) {
    const CrossoverSections s = sections();
    // The splits run one sample at a time in four lanes: AVX-512 adds nothing
    // to AVX2's three-operand encoding.
    if (build != VectorBuild::Sse2) {
        detail::split_one_avx2(s, in, low, mid, high, n);
    } else {
        detail::split_one_sse2(s, in, low, mid, high, n);
    }
}

void ThreeBand::split_two(ThreeBand& left, ThreeBand& right, const float* const in[2], float* const low[2],
                          float* const mid[2], float* const high[2], unsigned n) {
    split_two(left, right, in, low, mid, high, n, detail::widest_build());
}

void ThreeBand::split_two(ThreeBand& left, ThreeBand& right, const float* const in[2], float* const low[2],
                          float* const mid[2], float* const high[2], unsigned n, VectorBuild build) {
    const CrossoverSections a = left.sections();
    const CrossoverSections c = right.sections();
    if (build != VectorBuild::Sse2) {
        detail::split_two_avx2(a, c, in, low, mid, high, n);
    } else {
        detail::split_two_sse2(a, c, in, low, mid, high, n);
    }
}

}  // namespace qzr_free::dsp
