/*
 * Tests how raw engine telemetry turns into what meters and the scope display. The first tests
 * feed peaks and times straight into the ballistics and samples into the trigger search. The later
 * ones use a LiveRig, where blocks and frames are written on the engine side and update() takes
 * them in at a time in milliseconds chosen by the test. Revisions matter throughout: they must
 * rise when the picture changes and stay put when it does not.
 */
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/telemetry.hpp>
#include <loomcanvas/state/live.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace lb = loomcanvas::bridge;
namespace lc = loomcanvas::core;
using loomcanvas::Live;
using lc::NEG_INF;

namespace {

// Ballistics

struct Step {
    // The time is in milliseconds and the peak is a linear amplitude, while the expected level and
    // hold are in decibels.
    double now;
    float peak;
    float level;
    float hold;
};

TEST(Ballistics, LevelFallsAtOnceAndTheHoldWaitsThenFallsNeverBelowTheLevel) {
    const lc::MeterStyle style;
    lc::Ballistics b;
    // 0 dB, then silence: the level falls 24 dB/s, the hold stays 1500 ms and
    // then falls 24 dB/s, and both vanish below floor − 1 (−49 dB).
    const std::vector<Step> steps{
        {0.0, 1.0f, 0.0f, 0.0f},          {1000.0, 0.0f, -24.0f, 0.0f},    {2000.0, 0.0f, -48.0f, -12.0f},
        {2500.0, 0.0f, NEG_INF, -24.0f},  {3500.0, 0.0f, NEG_INF, -48.0f}, {4000.0, 0.0f, NEG_INF, NEG_INF},
    };
    // The steps build on each other in one Ballistics object. At 2000 ms the hold is 500 ms past
    // its wait and has fallen 12 dB; at 2500 ms the level would be −60 dB, below the cutoff, and
    // becomes NEG_INF.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now);
        b.update(2, {s.peak, s.peak}, style, s.now);
        EXPECT_FLOAT_EQ(b.level[0], s.level);
        EXPECT_FLOAT_EQ(b.hold[0], s.hold);
        EXPECT_FLOAT_EQ(b.level[1], s.level);
    }
}

TEST(Ballistics, TheHoldNeverFallsBelowALouderLevel) {
    const lc::MeterStyle style;
    lc::Ballistics b;
    b.update(1, {1.0f, 0.0f}, style, 0.0);
    // By now the old level would have fallen to about −38 dB, so the new peak of −6 dB wins. The
    // hold has dropped only 2.4 dB and is still above it.
    b.update(1, {0.5f, 0.0f}, style, 1600.0);  // −6 dB keeps the level up
    // Falling on its own, the hold would reach −36 dB here, but it stops at the level.
    b.update(1, {0.5f, 0.0f}, style, 3000.0);
    EXPECT_NEAR(b.level[0], -6.02f, 0.01f);
    EXPECT_NEAR(b.hold[0], -6.02f, 0.01f) << "a new peak at or above the hold restarts it";
}

TEST(Ballistics, ReportsChangesOfAtLeastATwentiethOfADecibelAndAGrowingChannelCount) {
    const lc::MeterStyle style;
    lc::Ballistics b;
    EXPECT_TRUE(b.update(1, {0.5f, 0.0f}, style, 0.0));
    EXPECT_EQ(b.channels, 1u);
    EXPECT_FALSE(b.update(1, {0.0f, 0.0f}, style, 1.0)) << "0.024 dB of fall is not shown";
    EXPECT_TRUE(b.update(1, {0.0f, 0.0f}, style, 4.0)) << "0.072 dB is";
    EXPECT_FALSE(b.update(0, {0.0f, 0.0f}, style, 4.0)) << "the count never shrinks";
    EXPECT_EQ(b.channels, 1u);
    EXPECT_TRUE(b.update(2, {0.0f, 0.0f}, style, 4.0));
    EXPECT_EQ(b.channels, 2u);
    // No time has passed since the last call, so nothing falls and only an accepted NaN could
    // cause a change.
    EXPECT_FALSE(b.update(2, {NAN, NAN}, style, 4.0)) << "a NaN peak is passed over";
}

// Trigger

TEST(Trigger, FindsTheLatestRisingZeroCrossingAfterADip) {
    // A window of 4 in 16 samples can start at 12 at the latest. A window as long as the data or
    // longer gives 0, where plain unsigned subtraction would wrap around.
    std::vector<float> s(16, 0.5f);
    EXPECT_EQ(lc::telemetry::trigger(s, 16, 4, 0.01f), 12u) << "no dip: the newest frame";
    EXPECT_EQ(lc::telemetry::trigger(s, 16, 16, 0.01f), 0u);
    EXPECT_EQ(lc::telemetry::trigger(s, 16, 20, 0.01f), 0u);

    s[2] = -0.005f;  // too shallow to arm
    EXPECT_EQ(lc::telemetry::trigger(s, 16, 4, 0.01f), 12u);
    s[5] = -0.5f;  // arms; 6 rises to 0.5
    s[8] = -0.5f;
    s[9] = 0.0f;  // zero counts as risen
    // Both dips are deep enough, with crossings at 6 and 9, and the later one wins.
    EXPECT_EQ(lc::telemetry::trigger(s, 16, 4, 0.01f), 9u);
    s[13] = -0.5f;  // a crossing past count − window is not looked at
    EXPECT_EQ(lc::telemetry::trigger(s, 16, 4, 0.01f), 9u);
}

// Live over real telemetry words

class SilentEngine final : public lb::Engine {
public:
    void process(std::span<const std::span<float>>) noexcept override {}
    void set_param(std::uint32_t, float) noexcept override {}
    void reset() noexcept override {}
    // The right value is negative on purpose: Live has to store its magnitude, 0.75.
    void meters(lb::MeterSink& sink) noexcept override { sink.pair(3, 0.25f, -0.75f); }
};

lc::Control meter(lc::ControlId id) {
    lc::Control c;
    c.kind = lc::ControlKind::Meter;
    c.id = id;
    return c;
}

// The ids differ from the positions, and a control that is no listed meter sits between them, so a
// lookup by index instead of id would show up.
const std::array<lc::Control, 3> CONTROLS{meter(4), lc::Control{}, meter(7)};
const lc::Layout LAYOUT{CONTROLS, {}, {100.0f, 100.0f}};

struct LiveRig {
    LiveRig() : telemetry(lb::telemetry_with_frame(8)), live(LAYOUT) {}

    void block(std::vector<std::vector<float>> buffers) {
        std::vector<std::span<float>> channels(buffers.begin(), buffers.end());
        telemetry.tap.write_block(engine, channels);
    }
    // 4096 samples of a sine with a period of 256 samples starting at `phase`.
    void sine(std::size_t phase) {
        std::vector<float> s(Live::CAPTURE);
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Wrapping the index before the division makes all periods identical to the bit, so
            // frames cut at different crossings compare equal.
            s[i] = std::sin(2.0f * std::numbers::pi_v<float> * float((i + phase) % 256) / 256.0f);
        }
        block({s});
    }

    SilentEngine engine;
    lb::Telemetry telemetry;
    Live live;
};

TEST(Live, MetersFollowTheStereoPeaksAndEnginePeaksAreKept) {
    LiveRig rig;
    ASSERT_EQ(rig.live.meters.size(), 2u);
    EXPECT_EQ(rig.live.meters[1].control, 7);
    EXPECT_EQ(rig.live.meter(4), &rig.live.meters[0]);
    EXPECT_EQ(rig.live.meter(5), nullptr);

    // The peak is the largest magnitude in a channel: 1.0 on the left, or 0 dB, and 0.25 on the
    // right, or about −12 dB.
    rig.block({{0.5f, -1.0f}, {0.25f, 0.0f}});
    rig.live.update(rig.telemetry.reader, 0.0);
    EXPECT_EQ(rig.live.peaks.count, 2u);
    EXPECT_EQ(rig.live.engine_peaks[3], (std::pair<float, float>{0.25f, 0.75f}));
    for (const auto& entry : rig.live.meters) {
        EXPECT_EQ(entry.revision, 1u);
        EXPECT_EQ(entry.channels, 2u);
        EXPECT_FLOAT_EQ(entry.levels[0], 0.0f);
        EXPECT_NEAR(entry.levels[1], -12.04f, 0.01f);
        EXPECT_FLOAT_EQ(entry.holds[0], 0.0f);
    }

    // Peaks are taken once: the next tick sees silence and the levels fall.
    rig.live.update(rig.telemetry.reader, 500.0);
    EXPECT_EQ(rig.live.engine_peaks[3], (std::pair<float, float>{0.0f, 0.0f}));
    EXPECT_EQ(rig.live.meters[0].revision, 2u);
    // Half a second at 24 dB/s is 12 dB, while the hold is still within its 1500 ms wait.
    EXPECT_FLOAT_EQ(rig.live.meters[0].levels[0], -12.0f);
    EXPECT_FLOAT_EQ(rig.live.meters[0].holds[0], 0.0f);
    rig.live.update(rig.telemetry.reader, 500.0);
    EXPECT_EQ(rig.live.meters[0].revision, 2u) << "nothing moved";
}

TEST(Live, ScopeShowsTheTriggeredFrameAndCountsOnlyRealChanges) {
    LiveRig rig;
    rig.live.update(rig.telemetry.reader, 0.0);
    EXPECT_EQ(rig.live.capture_count, 0u) << "no samples yet";
    EXPECT_TRUE(rig.live.scope_frame.empty());

    rig.sine(64);
    rig.live.update(rig.telemetry.reader, 10.0);
    EXPECT_EQ(rig.live.capture_count, 1u);
    EXPECT_EQ(rig.live.scope_revision, 1u);
    ASSERT_EQ(rig.live.scope_frame.size(), Live::FRAME);
    // The last rising crossing at or before 3072: the sine restarts every 256
    // samples, at i = 192 + 256 k.
    EXPECT_EQ(rig.live.scope_frame[0], rig.live.capture[2752]);
    EXPECT_GE(rig.live.scope_frame[0], 0.0f);
    // Sample 255 is the last of the sine's period, just before the next rise, so a negative value
    // confirms that the frame starts at a rising crossing.
    EXPECT_LT(rig.live.scope_frame[255], 0.0f);

    // The same picture again: a new capture but no new frame.
    rig.sine(64);
    rig.live.update(rig.telemetry.reader, 20.0);
    EXPECT_EQ(rig.live.capture_count, 2u);
    EXPECT_EQ(rig.live.scope_revision, 1u);

    // A capture hold keeps the frame until it has passed.
    rig.live.scope_style.capture_hold = 100.0;
    rig.sine(0);
    rig.live.update(rig.telemetry.reader, 50.0);
    EXPECT_EQ(rig.live.capture_count, 2u);
    rig.live.update(rig.telemetry.reader, 120.0);
    EXPECT_EQ(rig.live.capture_count, 3u);
    EXPECT_EQ(rig.live.scope_revision, 1u) << "a shifted sine triggers to the same frame";
}

TEST(Live, FrameWordsAndEngineValuesRaiseTheirRevisionsOnlyWhenNew) {
    LiveRig rig;
    rig.live.update(rig.telemetry.reader, 0.0);
    EXPECT_EQ(rig.live.frame_words_revision, 0u);
    EXPECT_EQ(rig.live.engine_values_revision, 0u);

    const std::array<std::uint32_t, 3> frame{7, 8, 9};
    rig.telemetry.tap.publish_frame(frame);
    rig.live.update(rig.telemetry.reader, 1.0);
    EXPECT_EQ(rig.live.frame_words, (std::vector<std::uint32_t>{7, 8, 9}));
    EXPECT_EQ(rig.live.frame_words_revision, 1u);
    // Nothing was published since the last update, so the words stay and their revision does not
    // rise. Engine values have a separate revision, which a frame leaves alone.
    rig.live.update(rig.telemetry.reader, 2.0);
    EXPECT_EQ(rig.live.frame_words_revision, 1u);
    EXPECT_EQ(rig.live.engine_values_revision, 0u);
}

}  // namespace
