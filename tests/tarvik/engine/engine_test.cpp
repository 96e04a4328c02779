#include <tarvik/engine.hpp>
#include <tarvik/params.hpp>

#include <qzr_free/dsp/crossover.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using tarvik::TarvikEngine;

namespace {

constexpr float SR = 48000.0f;

// Parameter indices used below.
enum : std::uint32_t {
    LOW_AUTO_GAIN = 1,
    LOW_LEVEL = 7,
    LOW_ON = 8,
    MID_GAMMA = 13,
    MID_BITS = 14,
    MID_ON = 19,
    HIGH_SMOOTHING = 26,
    HIGH_ON = 30,
    LOW_XOVER = 33,
    STEREO = 35,
    MIX = 36,
    SOLO = 37,
};

// Noise plus a sine, deterministic.
std::vector<float> signal(std::size_t n, std::uint32_t seed, double frequency = 330.0) {
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = double(seed >> 8) / double(1 << 24) - 0.5;
        out[i] = float(0.4 * std::sin(2.0 * 3.141592653589793 * frequency * double(i) / SR) + 0.3 * noise);
    }
    return out;
}

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

Stereo stereo_signal(std::size_t n) { return {signal(n, 1), signal(n, 2, 1210.0)}; }

void process(TarvikEngine& e, Stereo& s, std::size_t from, std::size_t count) {
    std::span<float> channels[2] = {std::span<float>(s.left).subspan(from, count),
                                    std::span<float>(s.right).subspan(from, count)};
    e.process(channels);
}

// From reset, the same stereo signal through both engines gives the same samples.
void expect_same_output(TarvikEngine& a, TarvikEngine& b, std::size_t frames) {
    a.reset();
    b.reset();
    Stereo x = stereo_signal(frames), y = x;
    process(a, x, 0, frames);
    process(b, y, 0, frames);
    EXPECT_EQ(x.left, y.left);
    EXPECT_EQ(x.right, y.right);
}

void process_mono(TarvikEngine& e, std::vector<float>& s, std::size_t from, std::size_t count) {
    std::span<float> channels[1] = {std::span<float>(s).subspan(from, count)};
    e.process(channels);
}

// A setting where every band crushes audibly.
void heavy(TarvikEngine& e) {
    e.set_param(LOW_ON, 1.0f);
    e.set_param(MID_GAMMA, 0.3f);
    e.set_param(MID_BITS, 4.5f);
    e.set_param(HIGH_SMOOTHING, 30.0f);
    e.set_param(LOW_AUTO_GAIN, 0.0f);
}

float rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return float(std::sqrt(sum / double(to - from)));
}

}  // namespace

TEST(TarvikEngine, ControlGridContinuesAcrossProcessCalls) {
    // 70 frames after reset run as 32 + 32 + 6; a change made then waits for the
    // update 26 frames into the next call.
    TarvikEngine changed(SR), steady(SR);
    changed.reset();
    steady.reset();
    Stereo a = stereo_signal(130), b = a;
    process(changed, a, 0, 70);
    process(steady, b, 0, 70);
    changed.set_param(MIX, 0.0f);
    process(changed, a, 70, 60);
    process(steady, b, 70, 60);
    for (std::size_t i = 0; i < 96; ++i) {
        ASSERT_EQ(a.left[i], b.left[i]) << i;
        ASSERT_EQ(a.right[i], b.right[i]) << i;
    }
    EXPECT_NE(a.left[96], b.left[96]);
}

TEST(TarvikEngine, OutputDoesNotDependOnBlockSize) {
    const std::size_t total = 9000;
    const std::size_t change_at = 5000;  // a parameter change between two calls
    std::vector<Stereo> outputs;
    for (const std::size_t block : {1u, 31u, 64u, 4096u}) {
        TarvikEngine e(SR);
        heavy(e);
        e.reset();
        Stereo s = stereo_signal(total);
        std::size_t done = 0;
        while (done < total) {
            std::size_t n = std::min(block, total - done);
            if (done < change_at) n = std::min(n, change_at - done);
            process(e, s, done, n);
            done += n;
            if (done == change_at) {
                e.set_param(MID_BITS, 2.0f);
                e.set_param(LOW_XOVER, 600.0f);
                e.set_param(SOLO, 2.0f);
            }
        }
        outputs.push_back(std::move(s));
    }
    for (std::size_t k = 1; k < outputs.size(); ++k) {
        EXPECT_EQ(outputs[k].left, outputs[0].left) << k;
        EXPECT_EQ(outputs[k].right, outputs[0].right) << k;
    }
}

TEST(TarvikEngine, MixZeroGivesThePlainCrossoverSum) {
    TarvikEngine e(SR);
    heavy(e);
    e.set_param(MID_ON, 1.0f);
    e.set_param(HIGH_ON, 1.0f);
    e.set_param(MIX, 0.0f);
    e.reset();
    Stereo s = stereo_signal(4000);
    const Stereo in = s;
    process(e, s, 0, s.left.size());
    qzr_free::dsp::ThreeBand left(200.0f, 2500.0f, SR), right(200.0f, 2500.0f, SR);
    for (std::size_t i = 0; i < in.left.size(); ++i) {
        const auto l = left.split(in.left[i]);
        const auto r = right.split(in.right[i]);
        ASSERT_EQ(s.left[i], l.low + l.mid + l.high) << i;
        ASSERT_EQ(s.right[i], r.low + r.mid + r.high) << i;
    }
}

TEST(TarvikEngine, SoloFadesBandsOutAndBackIn) {
    // Input with nothing in the Mid band: a 50 Hz and a 12 kHz tone. Soloing Mid
    // silences it on the dry side (Mix 0 %) and on the crushed side (Mix 100 %).
    const std::size_t n = 24000;
    std::vector<float> in(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / SR;
        in[i] = float(0.3 * std::sin(2.0 * 3.141592653589793 * 50.0 * t) +
                      0.3 * std::sin(2.0 * 3.141592653589793 * 12000.0 * t));
    }
    const float coefficient = 1.0f - std::exp(-1.0f / (0.01f * SR / 32.0f));
    // Largest |a - b| over [from, from + 32) against the reference's largest |b|.
    auto block_deviation = [](const std::vector<float>& a, const std::vector<float>& b, std::size_t from) {
        float diff = 0.0f, peak = 0.0f;
        for (std::size_t i = from; i < from + 32; ++i) {
            diff = std::max(diff, std::fabs(a[i] - b[i]));
            peak = std::max(peak, std::fabs(b[i]));
        }
        return diff / peak;
    };
    for (const float mix : {0.0f, 100.0f}) {
        TarvikEngine soloed(SR), reference(SR);
        for (TarvikEngine* e : {&soloed, &reference}) {
            e->set_param(MIX, mix);
            e->reset();
        }
        std::vector<float> out = in, ref = in;
        process_mono(reference, ref, 0, n);
        process_mono(soloed, out, 0, 4800);
        const float full = rms(ref, 2400, 4800);
        soloed.set_param(SOLO, 2.0f);
        process_mono(soloed, out, 4800, 9600);
        // The first block moves the solo gain by one smoother step only.
        EXPECT_LT(block_deviation(out, ref, 4800), coefficient * 1.1f) << mix;
        EXPECT_LT(rms(out, 12000, 14400), 0.02f * full) << mix;
        soloed.set_param(SOLO, 0.0f);
        process_mono(soloed, out, 14400, n - 14400);
        // Fading back in: the first block reaches one smoother step of the full signal.
        EXPECT_GT(block_deviation(out, ref, 14400), 1.0f - coefficient * 1.1f) << mix;
        EXPECT_NEAR(rms(out, 21600, n), full, 0.05f * full) << mix;
    }
}

TEST(TarvikEngine, OutOfRangeSoloLeavesNoSolo) {
    TarvikEngine plain(SR), odd(SR);
    odd.set_param(SOLO, 2.0f);
    odd.set_param(SOLO, 4.0f);
    odd.set_param(SOLO + 1, 1.0f);  // past the table: ignored
    odd.set_param(1000, 1.0f);
    expect_same_output(plain, odd, 2000);
}

TEST(TarvikEngine, ChangesFollowTheSmootherWithoutJumps) {
    // All bands off: a DC input leaves the crossover in Low, so the output is
    // D + mix * (level_low * D - D) and traces the smoothed values directly.
    struct Case {
        std::uint32_t index;
        float value;
        float low_level_db;  // set beforehand
        float from;
        float to;
    };
    const float quarter = std::pow(10.0f, -12.0f / 20.0f);
    const Case cases[] = {
        {LOW_LEVEL, -12.0f, 0.0f, 1.0f, quarter},
        {MIX, 0.0f, -12.0f, quarter, 1.0f},
    };
    const float coefficient = 1.0f - std::exp(-1.0f / (0.01f * SR / 32.0f));
    for (const Case& c : cases) {
        TarvikEngine e(SR);
        e.set_param(MID_ON, 0.0f);
        e.set_param(HIGH_ON, 0.0f);
        e.set_param(LOW_LEVEL, c.low_level_db);
        e.reset();
        std::vector<float> s(48000, 1.0f);
        process_mono(e, s, 0, 24000);
        ASSERT_NEAR(s[23999], c.from, 1e-5f);
        e.set_param(c.index, c.value);
        process_mono(e, s, 24000, 24000);
        const float distance = c.to - c.from;
        float largest_step = 0.0f;
        for (std::size_t i = 24000; i < 48000; ++i) {
            const float step = (s[i] - s[i - 1]) / distance;
            ASSERT_GE(step, -1e-6f) << i;  // moves one way only
            largest_step = std::max(largest_step, step);
        }
        // Linear inside each block: the first block moves coefficient / 32 per sample.
        EXPECT_NEAR(largest_step, coefficient / 32.0f, 1e-4f) << c.index;
        EXPECT_NEAR(s[24000 + 31], c.from + distance * coefficient, 1e-5f) << c.index;
        // One time constant (10 ms) later about 63 % of the way.
        EXPECT_NEAR(s[24000 + 479], c.from + distance * (1.0f - std::exp(-1.0f)), 0.01f) << c.index;
        EXPECT_NEAR(s[47999], c.to, 1e-5f) << c.index;
    }
}

TEST(TarvikEngine, CrossoverChangeGlidesWithoutClicks) {
    TarvikEngine e(SR);
    e.set_param(MID_ON, 0.0f);
    e.set_param(HIGH_ON, 0.0f);
    e.reset();
    std::vector<float> s(9600);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = float(0.5 * std::sin(2.0 * 3.141592653589793 * 440.0 * i / SR));
    process_mono(e, s, 0, 4800);
    e.set_param(LOW_XOVER, 1000.0f);
    process_mono(e, s, 4800, 4800);
    float largest_step = 0.0f;
    for (std::size_t i = 2400; i < s.size(); ++i) largest_step = std::max(largest_step, std::fabs(s[i] - s[i - 1]));
    EXPECT_LT(largest_step, 0.035f);  // a 440 Hz sine of 0.5 moves at most 0.029 per sample
}

TEST(TarvikEngine, MonoUsesOnlyChannelZero) {
    // In Separate mode a stereo band's channel 0 runs exactly like a mono band, so
    // mono output equals the left channel of a stereo run whose right input is
    // silent; afterwards both engines hold the same state in both channels.
    TarvikEngine mono(SR), stereo(SR);
    for (TarvikEngine* e : {&mono, &stereo}) {
        e->set_param(STEREO, 1.0f);
        heavy(*e);
        e->reset();
    }
    std::vector<float> m = signal(3000, 7);
    Stereo s{m, std::vector<float>(m.size(), 0.0f)};
    process_mono(mono, m, 0, m.size());
    process(stereo, s, 0, s.left.size());
    EXPECT_EQ(m, s.left);
    Stereo after_mono = stereo_signal(2000), after_stereo = after_mono;
    process(mono, after_mono, 0, 2000);
    process(stereo, after_stereo, 0, 2000);
    EXPECT_EQ(after_mono.left, after_stereo.left);
    EXPECT_EQ(after_mono.right, after_stereo.right);
}

TEST(TarvikEngine, ResetClearsSignalState) {
    TarvikEngine used(SR), fresh(SR);
    heavy(used);
    heavy(fresh);
    used.reset();
    Stereo warm = stereo_signal(5000);
    process(used, warm, 0, 3000);  // ends inside a control block
    expect_same_output(used, fresh, 3000);
}

TEST(TarvikEngine, EmptyCallsAndNonFiniteValuesChangeNothing) {
    TarvikEngine e(SR), plain(SR);
    e.process({});
    std::span<float> empty[2] = {};
    e.process(empty);
    e.set_param(MIX, NAN);
    e.set_param(LOW_LEVEL, INFINITY);
    expect_same_output(e, plain, 500);
}
