#include <qzr_free/dsp/crush_chain.hpp>
#include <qzr_free/dsp/smoother.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using qzr_free::dsp::Chain;
using qzr_free::dsp::StereoMode;

namespace {

constexpr float SR = 48000.0f;

std::vector<float> sine(std::size_t n, double frequency, double amplitude, double offset = 0.0) {
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = float(offset + amplitude * std::sin(2.0 * 3.141592653589793 * frequency * double(i) / SR));
    }
    return out;
}

// Drives a chain the way the engine does: a tick before every 32 samples.
void run_mono(Chain& c, std::vector<float>& s) {
    for (std::size_t i = 0; i < s.size(); i += 32) {
        c.tick();
        c.run_one(std::span<float>(s).subspan(i, std::min<std::size_t>(32, s.size() - i)), 0);
    }
}

void run_stereo(Chain& c, std::vector<float>& l, std::vector<float>& r) {
    for (std::size_t i = 0; i < l.size(); i += 32) {
        c.tick();
        const std::size_t n = std::min<std::size_t>(32, l.size() - i);
        c.run_two(std::span<float>(l).subspan(i, n), std::span<float>(r).subspan(i, n), 0);
    }
}

// A chain already settled on its targets.
Chain settled(bool auto_gain, bool range, StereoMode mode, float smoothing = 0.0f, bool symmetric = true) {
    Chain c(SR);
    c.set_auto_gain(auto_gain);
    c.set_range_detect(range);
    c.set_stereo_mode(mode);
    c.set_smoothing(smoothing);
    c.set_symmetric(symmetric);
    c.reset();
    return c;
}

float peak_of(const std::vector<float>& s, std::size_t from) {
    float p = 0.0f;
    for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

}  // namespace

TEST(Chain, DecayChangesTheReleaseAtTheNextTick) {
    Chain c(SR);
    c.tick();
    const float before = c.detector(0).release;
    EXPECT_FLOAT_EQ(before, std::pow(0.1f, 1.0f / (0.115f * SR)));
    c.set_decay(0.5f);
    EXPECT_EQ(c.detector(0).release, before);
    c.tick();
    EXPECT_FLOAT_EQ(c.detector(0).release, std::pow(0.1f, 1.0f / (0.5f * SR)));
    EXPECT_EQ(c.detector(1).range_release, c.detector(0).release);
}

TEST(Chain, PeakEnvelopeFallsTwentyDecibelsOverTheDecay) {
    Chain c = settled(true, false, StereoMode::Linked);
    c.set_decay(0.1f);
    std::vector<float> s(4800, 0.5f);
    run_mono(c, s);
    EXPECT_NEAR(c.detector(0).peak, 0.5f, 1e-4f);
    std::vector<float> quiet(4800, 0.0f);
    run_mono(c, quiet);
    EXPECT_NEAR(c.detector(0).peak, 0.05f, 0.0005f);
}

TEST(Chain, DetectorsScaleTheSignalIntoTheGrid) {
    // With smoothing 100 % the crush is the identity inside the detected range, so
    // an auto-gained band passes its input; an offset signal tests the range centre.
    struct Case {
        bool range;
        double offset;
    };
    for (const Case k : {Case{false, 0.0}, Case{true, 0.0}, Case{true, 0.3}}) {
        Chain c = settled(true, k.range, StereoMode::Linked, 1.0f);
        if (!k.range) c.set_decay(5.0f);  // the envelope holds the crest level
        const std::vector<float> in = sine(9600, 100.0, 0.2, k.offset);
        std::vector<float> out = in;
        run_mono(c, out);
        // The range follower takes new extremes at once; the peak envelope's
        // 0.5 ms attack lags a little behind the crest, which then clips slightly.
        const float tolerance = k.range ? 1e-5f : 1e-3f;
        for (std::size_t i = 4800; i < in.size(); ++i) ASSERT_NEAR(out[i], in[i], tolerance) << i;
        if (k.range) {
            // The bounds hold the signal between them, relaxing toward the middle.
            EXPECT_GT(c.detector(0).range_max, float(k.offset));
            EXPECT_LT(c.detector(0).range_min, float(k.offset));
        }
    }
    // A quiet and a loud signal both fill the grid: 1 bit symmetric gives full-scale steps.
    for (const double amplitude : {0.01, 0.8}) {
        Chain c = settled(true, false, StereoMode::Linked);
        c.set_bits(1.0f);
        c.set_decay(5.0f);
        c.reset();
        std::vector<float> s = sine(9600, 100.0, amplitude);
        run_mono(c, s);
        EXPECT_NEAR(peak_of(s, 4800), amplitude, amplitude * 0.01) << amplitude;
    }
}

TEST(Chain, MixZeroPassesTheInput) {
    Chain c = settled(true, true, StereoMode::Linked);
    c.set_mix(0.0f);
    c.reset();
    const std::vector<float> in = sine(1000, 300.0, 0.7);
    std::vector<float> out = in;
    run_mono(c, out);
    EXPECT_EQ(out, in);
}

TEST(Chain, SeparateStereoEqualsTwoMonoChains) {
    for (const bool auto_gain : {false, true}) {
        for (const bool range : {false, true}) {
            Chain stereo = settled(auto_gain, range, StereoMode::Separate);
            Chain left = settled(auto_gain, range, StereoMode::Separate);
            Chain right = settled(auto_gain, range, StereoMode::Separate);
            std::vector<float> l = sine(2000, 200.0, 0.5), r = sine(2000, 330.0, 0.05, 0.02);
            std::vector<float> l1 = l, r1 = r;
            run_stereo(stereo, l, r);
            run_mono(left, l1);
            run_mono(right, r1);
            EXPECT_EQ(l, l1) << auto_gain << range;
            EXPECT_EQ(r, r1) << auto_gain << range;
        }
    }
}

TEST(Chain, LinkedWithEqualChannelsEqualsMono) {
    for (const bool range : {false, true}) {
        Chain stereo = settled(true, range, StereoMode::Linked);
        Chain mono = settled(true, range, StereoMode::Linked);
        std::vector<float> l = sine(2000, 200.0, 0.5, 0.1), r = l, m = l;
        run_stereo(stereo, l, r);
        run_mono(mono, m);
        EXPECT_EQ(l, m);
        EXPECT_EQ(r, m);
    }
}

TEST(Chain, LinkedRangeFollowsTheLouderChannel) {
    // Symmetric 4 bits: normalised by its own range the quiet channel keeps its
    // size; normalised by the shared range it falls below the first step.
    Chain separate = settled(true, true, StereoMode::Separate);
    Chain linked = settled(true, true, StereoMode::Linked);
    for (Chain* c : {&separate, &linked}) c->set_decay(5.0f);  // a steady range
    std::vector<float> ls = sine(9600, 200.0, 0.01), rs = sine(9600, 250.0, 0.8);
    std::vector<float> ll = ls, rl = rs;
    run_stereo(separate, ls, rs);
    run_stereo(linked, ll, rl);
    EXPECT_GT(peak_of(ls, 4800), 0.008f);
    EXPECT_LT(peak_of(ll, 4800), 0.001f);
    EXPECT_GT(peak_of(rl, 4800), 0.7f);
}

TEST(Chain, LinkedPeakFollowsTheChannelAverage) {
    // Opposite channels average to silence: the envelope stays at zero, the drive
    // at its ceiling 1 / 0.005, and both channels clip at 0.005.
    Chain linked = settled(true, false, StereoMode::Linked);
    std::vector<float> l = sine(4800, 200.0, 0.5), r = l;
    for (float& x : r) x = -x;
    run_stereo(linked, l, r);
    EXPECT_EQ(linked.detector(0).peak, 0.0f);
    EXPECT_NEAR(peak_of(l, 0), 0.005f, 1e-6f);
    EXPECT_NEAR(peak_of(r, 0), 0.005f, 1e-6f);
}

TEST(Chain, MonoModeCrushesTheMidSignalForBothChannels) {
    for (const bool auto_gain : {false, true}) {
        Chain c = settled(auto_gain, true, StereoMode::Mono);
        std::vector<float> l = sine(2000, 200.0, 0.5), r = sine(2000, 450.0, 0.3);
        Chain reference = settled(auto_gain, true, StereoMode::Mono);
        std::vector<float> mid(l.size());
        for (std::size_t i = 0; i < l.size(); ++i) mid[i] = (l[i] + r[i]) / 2.0f;
        run_stereo(c, l, r);
        run_mono(reference, mid);
        EXPECT_EQ(l, mid) << auto_gain;
        EXPECT_EQ(r, mid) << auto_gain;
    }
}

TEST(Chain, ResetClearsDetectorsAndJumpsToTargets) {
    Chain c = settled(true, true, StereoMode::Linked);
    std::vector<float> s = sine(960, 200.0, 0.5, 0.2);
    run_mono(c, s);
    EXPECT_GT(c.detector(0).range_max, 0.5f);
    c.set_bits(8.0f);
    c.set_gamma(0.5f);
    c.reset();
    EXPECT_EQ(c.detector(0).peak, 0.0f);
    EXPECT_EQ(c.detector(0).range_max, 0.0f);
    EXPECT_EQ(c.detector(0).range_min, 0.0f);
    c.tick();
    EXPECT_EQ(c.prepared().levels_lo, 255.0f);
    EXPECT_FLOAT_EQ(c.prepared().power, std::pow(10.0f, 0.5f));
}

TEST(Chain, GainRampsAcrossTheControlBlock) {
    // Smoothing 100 % leaves a plain clip at 1 / drive, so a loud input traces the
    // gain ramp sample by sample.
    Chain c = settled(false, false, StereoMode::Linked, 1.0f);
    c.set_gain(0.5f);
    c.tick();
    const float coefficient = 1.0f - std::exp(-1.0f / (0.01f * SR / 32.0f));
    const float after = 1.0f + (0.5f - 1.0f) * coefficient;
    std::vector<float> s(32, 4.0f);
    c.run_one(std::span<float>(s).subspan(0, 10), 0);
    c.run_one(std::span<float>(s).subspan(10), 10);  // a split call keeps its ramp position
    for (std::size_t k = 0; k < s.size(); ++k) {
        const float drive = 1.0f + (after - 1.0f) / 32.0f * float(k + 1);
        EXPECT_NEAR(s[k], 1.0f / drive, 1e-6f) << k;
    }
}

// Far from zero a step rounds away to nothing before the value is within
// 0.000001 of its target; it must still land on the target exactly.
TEST(Smoother, SettlesExactlyOnTargetsOfEveryMagnitude) {
    const float coefficient = 1.0f - std::exp(-1.0f / (0.01f * SR / 32.0f));
    const std::pair<float, float> moves[] = {
        {4.0f, 3.0f},     {1.0f, 16.0f},     {16.0f, 15.5f},       // bit depth
        {200.0f, 450.0f}, {2500.0f, 9000.0f}, {12000.0f, 500.0f},  // crossover in Hz
        {1.0f, 7.07945776f}, {0.0f, 0.25f},  {0.0f, -1.0f},         // gains, amounts, gamma
    };
    for (const auto& [from, to] : moves) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        qzr_free::dsp::Smoother s(from, coefficient);
        s.target = to;
        for (int i = 0; i < 400; ++i) s.advance();  // 270 ms at 48 kHz
        EXPECT_EQ(s.current, to);
    }
}
