#include <qzr_free/dsp/crossover.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

using qzr_free::dsp::ThreeBand;

namespace {

constexpr double PI = 3.14159265358979323846;

std::vector<float> summed_impulse_response(ThreeBand& xo, std::size_t length) {
    std::vector<float> out(length);
    for (std::size_t i = 0; i < length; ++i) {
        const ThreeBand::Bands b = xo.split(i == 0 ? 1.0f : 0.0f);
        out[i] = b.low + b.mid + b.high;
    }
    return out;
}

// Magnitude in dB of the response at one frequency (direct DFT term).
double magnitude_db(const std::vector<float>& ir, double frequency, double sample_rate) {
    const std::complex<double> rotation = std::polar(1.0, -2.0 * PI * frequency / sample_rate);
    std::complex<double> phase = 1.0;
    std::complex<double> sum = 0.0;
    for (const float sample : ir) {
        sum += double(sample) * phase;
        phase *= rotation;
    }
    return 20.0 * std::log10(std::abs(sum));
}

}  // namespace

TEST(ThreeBand, BandsSumToFlatMagnitude) {
    struct Case {
        float low;
        float high;
    };
    const Case cases[] = {{200.0f, 2500.0f}, {40.0f, 12000.0f}, {1000.0f, 2000.0f}};
    for (const Case& c : cases) {
        ThreeBand xo(c.low, c.high, 48000.0f);
        // The slowest pole (40 Hz) has decayed far below float resolution by then.
        const std::vector<float> ir = summed_impulse_response(xo, 16384);
        double worst = 0.0;
        for (int i = 0; i <= 400; ++i) {
            const double f = 10.0 * std::pow(23900.0 / 10.0, i / 400.0);
            worst = std::max(worst, std::fabs(magnitude_db(ir, f, 48000.0)));
        }
        std::printf("crossover %g/%g Hz at 48 kHz: worst deviation of the band sum %.6f dB\n", c.low, c.high,
                    worst);
        EXPECT_LT(worst, 0.001) << c.low << "/" << c.high;
    }
}

TEST(ThreeBand, DcSettlesIntoLow) {
    ThreeBand xo(200.0f, 2500.0f, 48000.0f);
    ThreeBand::Bands b{};
    for (int i = 0; i < 48000; ++i) b = xo.split(0.5f);
    EXPECT_NEAR(b.low, 0.5f, 1e-5f);
    EXPECT_NEAR(b.mid, 0.0f, 1e-5f);
    EXPECT_NEAR(b.high, 0.0f, 1e-5f);
}

TEST(ThreeBand, BandsSeparateTones) {
    // A tone well inside each band comes out of that band and hardly anywhere else.
    struct Case {
        double frequency;
        int band;
    };
    for (const Case c : {Case{50.0, 0}, Case{900.0, 1}, Case{12000.0, 2}}) {
        ThreeBand xo(200.0f, 2500.0f, 48000.0f);
        double energy[3] = {0, 0, 0};
        for (int i = 0; i < 24000; ++i) {
            const ThreeBand::Bands b = xo.split(float(std::sin(2.0 * PI * c.frequency * i / 48000.0)));
            if (i < 4800) continue;
            energy[0] += double(b.low) * b.low;
            energy[1] += double(b.mid) * b.mid;
            energy[2] += double(b.high) * b.high;
        }
        const double total = energy[0] + energy[1] + energy[2];
        EXPECT_GT(energy[c.band] / total, 0.97) << c.frequency << " Hz";
    }
}

TEST(ThreeBand, FrequencyLimits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float sample_rate;
        float low;
        float high;
        float effective_low;
        float effective_high;
    };
    const Case cases[] = {
        {48000.0f, 1000.0f, 500.0f, 1000.0f, 2000.0f},      // one octave above low at least
        {44100.0f, 40.0f, 30000.0f, 40.0f, 21609.0f},       // 0.49 of the sample rate
        {48000.0f, 0.25f, 5.0f, 1.0f, 5.0f},                 // 1 Hz floor
        {48000.0f, 30000.0f, 1000.0f, 23520.0f, 23520.0f},  // both at the limit
        {48000.0f, 300.0f, nan, 300.0f, 600.0f},            // NaN high takes twice low
    };
    for (const Case& c : cases) {
        ThreeBand retuned(200.0f, 2500.0f, c.sample_rate);
        retuned.set_frequencies(c.low, c.high);
        EXPECT_FLOAT_EQ(retuned.low_frequency(), c.effective_low) << c.low << "/" << c.high;
        EXPECT_FLOAT_EQ(retuned.high_frequency(), c.effective_high) << c.low << "/" << c.high;
        // The sections are really tuned there: same output as a crossover built at
        // the effective frequencies.
        ThreeBand direct(c.effective_low, c.effective_high, c.sample_rate);
        for (int i = 0; i < 256; ++i) {
            const float x = float(std::sin(0.05 * i) + 0.3 * std::sin(1.3 * i));
            const ThreeBand::Bands a = retuned.split(x);
            const ThreeBand::Bands b = direct.split(x);
            ASSERT_EQ(a.low, b.low);
            ASSERT_EQ(a.mid, b.mid);
            ASSERT_EQ(a.high, b.high);
        }
    }
}

TEST(ThreeBand, RetuningKeepsTheIntegrators) {
    ThreeBand steady(200.0f, 2500.0f, 48000.0f);
    ThreeBand retuned(200.0f, 2500.0f, 48000.0f);
    ThreeBand moved(200.0f, 2500.0f, 48000.0f);
    float largest_step = 0.0f;
    float previous = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        if (i == 2000) {
            retuned.set_frequencies(200.0f, 2500.0f);
            moved.set_frequencies(230.0f, 2800.0f);
        }
        const float x = float(0.5 * std::sin(2.0 * PI * 440.0 * i / 48000.0));
        const ThreeBand::Bands a = steady.split(x);
        const ThreeBand::Bands b = retuned.split(x);
        ASSERT_EQ(a.low, b.low);
        ASSERT_EQ(a.mid, b.mid);
        ASSERT_EQ(a.high, b.high);
        const ThreeBand::Bands m = moved.split(x);
        const float sum = m.low + m.mid + m.high;
        if (i > 1000) largest_step = std::max(largest_step, std::fabs(sum - previous));
        previous = sum;
    }
    // A 440 Hz sine of amplitude 0.5 moves at most 0.029 per sample; a cleared
    // integrator would jump by about the signal amplitude.
    EXPECT_LT(largest_step, 0.035f);
}

// The sections' tangent is our own, not the C library's: the exactly rounded
// tan of the float angle (glibc's tanf misrounds about one angle in 200), so the
// coefficients have the same bits with any C library.
TEST(SvfSection, TuningUsesTheExactlyRoundedTangent) {
    for (const float sr : {44100.0f, 48000.0f, 96000.0f, 192000.0f}) {
        for (int i = 0; i <= 20000; ++i) {
            // 1 Hz up to the 0.49 * sr limit, evenly on a log scale.
            const float f = float(std::exp(std::log(0.49 * sr) * i / 20000.0));
            qzr_free::dsp::SvfSection s;
            s.tune(f, sr);
            const float angle = 3.1415927f * f / sr;
            const float g = float(std::tan(double(angle)));
            const float a1 = 1.0f / (1.0f + g * (g + s.k));
            ASSERT_EQ(s.a1, a1) << f << " Hz at " << sr;
            ASSERT_EQ(s.a2, g * a1) << f << " Hz at " << sr;
        }
    }
}
