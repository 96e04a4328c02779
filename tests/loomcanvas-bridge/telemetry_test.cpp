/*
 * Checks what a telemetry reader gets from the audio side: the scope, output peaks, engine peaks
 * and whole frames. Blocks go in through the tap's write_block and frames through publish_frame,
 * both into an array of shared words that the reader polls. Most tests write and then read on one
 * thread, so the expected values are exact. The frame tests at the end build the word array
 * themselves and publish from inside a reader's copy, which makes torn copies repeatable without a
 * second thread.
 */
#include <loomcanvas/bridge/telemetry.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace lb = loomcanvas::bridge;
namespace tw = lb::telemetry_word;

namespace {

// Leaves the buffers untouched and does not override meters, so scope and peaks come straight from
// the samples a test supplies.
class SilentEngine final : public lb::Engine {
public:
    void process(std::span<const std::span<float>>) noexcept override {}
    void set_param(std::uint32_t, float) noexcept override {}
    void reset() noexcept override {}
};

// Reports fixed pairs, including one past the four the telemetry keeps.
class MeteringEngine final : public lb::Engine {
public:
    // Lowered between blocks to make a later report smaller than an earlier one.
    float scale = 1.0f;
    void process(std::span<const std::span<float>>) noexcept override {}
    void set_param(std::uint32_t, float) noexcept override {}
    void reset() noexcept override {}
    void meters(lb::MeterSink& sink) noexcept override {
        // The signs are lost on the way to the reader: at scale 1 this pair reads back as 0.5 and
        // 0.25.
        sink.pair(0, -0.5f * scale, 0.25f * scale);
        sink.pair(3, 1.0f * scale, -2.0f * scale);
        sink.pair(4, 9.0f, 9.0f);
    }
};

void write(lb::TelemetryTap& tap, lb::Engine& engine, std::vector<std::vector<float>>& buffers) {
    // Each span keeps its own vector's length, so channels of unequal size reach the tap as they
    // are. The spans borrow from `buffers`, which must not be resized during the call.
    std::vector<std::span<float>> channels(buffers.begin(), buffers.end());
    tap.write_block(engine, channels);
}

}  // namespace

TEST(Telemetry, ScopeHoldsTheNewest4096SamplesOldestFirst) {
    auto t = lb::telemetry_with_frame(0);
    SilentEngine engine;
    std::vector<float> out(lb::SCOPE_SAMPLES, -1.0f);
    EXPECT_FALSE(t.reader.scope(out)) << "nothing written yet";

    // 5000 samples of a ramp in uneven stereo blocks; both channels carry the
    // ramp shifted by +-1, so the mean is the ramp itself.
    std::size_t written = 0;
    // The blocks add up to 1, 512, 1536, 4536 and 5000 samples. The fourth is the one that crosses
    // the 4096 mark.
    for (std::size_t block : {1u, 511u, 1024u, 3000u, 464u}) {
        std::vector<std::vector<float>> buffers(2, std::vector<float>(block));
        for (std::size_t i = 0; i < block; ++i) {
            // The mean of n + 1 and n - 1 is n, and whole numbers this small are exact in a float,
            // so the comparison needs no tolerance.
            buffers[0][i] = static_cast<float>(written + i) + 1.0f;
            buffers[1][i] = static_cast<float>(written + i) - 1.0f;
        }
        write(t.tap, engine, buffers);
        written += block;
    }
    ASSERT_EQ(written, 5000u);
    EXPECT_TRUE(t.reader.scope(out));
    for (std::size_t i = 0; i < lb::SCOPE_SAMPLES; ++i) {
        // 5000 written less 4096 kept leaves 904 as the oldest sample.
        ASSERT_EQ(out[i], static_cast<float>(904 + i)) << "at " << i;
    }
    EXPECT_FALSE(t.reader.scope(out)) << "no block since the previous call";
}

TEST(Telemetry, StereoBlockUsesTheShorterChannel) {
    auto t = lb::telemetry_with_frame(0);
    SilentEngine engine;
    std::vector<std::vector<float>> buffers{{1.0f, 1.0f, 1.0f}, {3.0f, 3.0f}};
    write(t.tap, engine, buffers);
    std::vector<float> out(lb::SCOPE_SAMPLES);
    EXPECT_TRUE(t.reader.scope(out));
    // Only two samples exist in both channels, each with mean (1 + 3) / 2 = 2. The third left
    // sample is dropped, so the slot before them still holds zero.
    EXPECT_EQ(out[lb::SCOPE_SAMPLES - 2], 2.0f);
    EXPECT_EQ(out[lb::SCOPE_SAMPLES - 1], 2.0f);
    EXPECT_EQ(out[lb::SCOPE_SAMPLES - 3], 0.0f);
}

TEST(Telemetry, PeaksKeepTheMaximumUntilTaken) {
    auto t = lb::telemetry_with_frame(0);
    SilentEngine engine;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::vector<float>> first{{0.1f, -0.5f, nan}, {0.2f, 0.3f, 0.0f}};
    std::vector<std::vector<float>> second{{0.8f, nan, 0.0f}, {-0.1f, 0.0f, 0.0f}};
    write(t.tap, engine, first);
    write(t.tap, engine, second);

    auto peaks = t.reader.take_peaks();
    ASSERT_EQ(peaks.count, 2u);
    // Channel 0 offers 0.5 in the first block and 0.8 in the second; channel 1 offers 0.3 and then
    // 0.1. NaN samples are passed over and do not spoil the maximum.
    EXPECT_EQ(peaks.values[0], 0.8f);
    EXPECT_EQ(peaks.values[1], 0.3f);
    peaks = t.reader.take_peaks();
    // Taking the peaks clears the values but not the channel count, which still describes the last
    // block.
    ASSERT_EQ(peaks.count, 2u);
    EXPECT_EQ(peaks.values[0], 0.0f);
    EXPECT_EQ(peaks.values[1], 0.0f);

    // A mono block: one channel, one peak.
    std::vector<std::vector<float>> mono{{-0.25f, 0.125f}};
    write(t.tap, engine, mono);
    peaks = t.reader.take_peaks();
    EXPECT_EQ(peaks.count, 1u);
    EXPECT_EQ(peaks.values[0], 0.25f);
    std::vector<float> out(lb::SCOPE_SAMPLES);
    t.reader.scope(out);
    EXPECT_EQ(out.back(), 0.125f) << "a mono block's scope sample is the channel itself";

    // Longer blocks: NaN and infinity-free maxima anywhere in the block, before
    // and after a NaN, in any position of four and in the ragged end.
    for (std::size_t at = 0; at < 11; ++at) {
        std::vector<std::vector<float>> block{std::vector<float>(11, -0.0f), std::vector<float>(11, 0.01f)};
        // The NaN follows the peak for `at` 0 to 5 (0 puts it at 5) and precedes it from 6 on (6
        // puts it at 0).
        block[0][(at + 5) % 11] = nan;
        block[0][at] = -0.75f;
        block[1][10 - at] = 0.5f;
        write(t.tap, engine, block);
        // Taking the peaks in each round clears them, so a round can't pass on the maximum of the
        // one before.
        peaks = t.reader.take_peaks();
        ASSERT_EQ(peaks.count, 2u);
        EXPECT_EQ(peaks.values[0], 0.75f) << "at " << at;
        EXPECT_EQ(peaks.values[1], 0.5f) << "at " << at;
    }
}

TEST(Telemetry, NoBlockYetMeansNoPeaks) {
    auto t = lb::telemetry_with_frame(0);
    EXPECT_EQ(t.reader.take_peaks().count, 0u);
}

TEST(Telemetry, EnginePeaksAreMagnitudesTakenOnce) {
    auto t = lb::telemetry_with_frame(0);
    MeteringEngine engine;
    std::vector<std::vector<float>> block{{0.0f}, {0.0f}};
    write(t.tap, engine, block);
    engine.scale = 0.5f;  // smaller second report: the maxima stay
    write(t.tap, engine, block);

    using Pair = std::pair<float, float>;
    // The second report offers only 0.25 and 0.125, so the first one's magnitudes remain.
    EXPECT_EQ(t.reader.take_engine_peaks(0), Pair(0.5f, 0.25f));
    EXPECT_EQ(t.reader.take_engine_peaks(1), Pair(0.0f, 0.0f));
    EXPECT_EQ(t.reader.take_engine_peaks(3), Pair(1.0f, 2.0f));
    // Index 4 is past the last pair kept, so the reported 9.0 values are dropped and the read
    // gives zeros.
    EXPECT_EQ(t.reader.take_engine_peaks(4), Pair(0.0f, 0.0f));
    EXPECT_EQ(t.reader.take_engine_peaks(0), Pair(0.0f, 0.0f));
    for (float v : t.reader.engine_values()) {
        EXPECT_EQ(v, 0.0f);
    }
}

TEST(Telemetry, ProductWithoutFrameNeverReportsOne) {
    auto t = lb::telemetry_with_frame(0);
    const std::uint32_t frame[] = {1, 2};
    // With a capacity of zero, publishing has no effect the reader can see, so an engine may call
    // it regardless.
    t.tap.publish_frame(frame);
    EXPECT_FALSE(t.reader.poll_frame());
    EXPECT_TRUE(t.reader.frame().empty());
}

TEST(Telemetry, FramesArriveWholeAndOnce) {
    auto t = lb::telemetry_with_frame(3);
    EXPECT_EQ(t.reader.frame_capacity(), 3u);
    EXPECT_FALSE(t.reader.poll_frame());

    const std::uint32_t a[] = {1, 2, 3};
    t.tap.publish_frame(a);
    ASSERT_TRUE(t.reader.poll_frame());
    EXPECT_EQ(std::vector(t.reader.frame().begin(), t.reader.frame().end()), std::vector<std::uint32_t>({1, 2, 3}));
    EXPECT_FALSE(t.reader.poll_frame());

    const std::uint32_t longer[] = {4, 5, 6, 7, 8};
    // A frame over the capacity is cut to its first three words.
    t.tap.publish_frame(longer);
    ASSERT_TRUE(t.reader.poll_frame());
    EXPECT_EQ(std::vector(t.reader.frame().begin(), t.reader.frame().end()), std::vector<std::uint32_t>({4, 5, 6}));

    const std::uint32_t shorter[] = {9};
    // The length travels with the frame: one word arrives as one word, without leftovers from the
    // longer frame.
    t.tap.publish_frame(shorter);
    ASSERT_TRUE(t.reader.poll_frame());
    EXPECT_EQ(std::vector(t.reader.frame().begin(), t.reader.frame().end()), std::vector<std::uint32_t>({9}));
}

namespace {

// Telemetry words that let a test publish frames in the middle of a reader's copy.
class InterruptedWords final : public lb::SharedWords {
public:
    // The tests need the array passed in to refer to the same words as the fixture's copy, because
    // the tap writes through that one.
    InterruptedWords(lb::WordArray words, std::function<void()> hook) : m_words(std::move(words)), m_hook(std::move(hook)) {}

    std::size_t len() const noexcept override { return m_words.len(); }
    std::uint32_t load(std::size_t i) const noexcept override { return m_words.load(i); }
    void store(std::size_t i, std::uint32_t v) noexcept override { m_words.store(i, v); }
    std::uint32_t swap(std::size_t i, std::uint32_t v) noexcept override { return m_words.swap(i, v); }
    std::uint32_t fetch_or(std::size_t i, std::uint32_t v) noexcept override { return m_words.fetch_or(i, v); }
    std::uint32_t fetch_add(std::size_t i, std::uint32_t v) noexcept override { return m_words.fetch_add(i, v); }
    lb::Exchanged compare_exchange(std::size_t i, std::uint32_t e, std::uint32_t d) noexcept override {
        return m_words.compare_exchange(i, e, d);
    }
    std::uint32_t fetch_max(std::size_t i, std::uint32_t v) noexcept override { return m_words.fetch_max(i, v); }
    // Frame copies read their first half, let the hook run, then the rest.
    void load_range(std::size_t start, std::span<std::uint32_t> out) const noexcept override {
        // Reads that start before the frame buffers, or that are too short to split, go straight
        // through, so the hook runs only for frame copies.
        if (start < tw::FRAME_BUFFERS || out.size() < 2) {
            m_words.load_range(start, out);
            return;
        }
        const std::size_t half = out.size() / 2;
        m_words.load_range(start, out.first(half));
        m_hook();
        m_words.load_range(start + half, out.subspan(half));
    }

private:
    lb::WordArray m_words;
    std::function<void()> m_hook;
};

// The reader's hook keeps a pointer to this fixture, so the fixture must stay in place and outlive
// the reader; the tests declare it first.
struct FrameFixture {
    static constexpr std::size_t F = 4;
    lb::WordArray words{lb::telemetry_len(F)};
    std::unique_ptr<lb::TelemetryTap> tap;
    // Counts the reader's frame copies, including the retried ones.
    int copies = 0;
    int publish_on_copies = 0;  // how many copies get two frames published in their middle
    std::uint32_t next = 1;

    FrameFixture() {
        // The capacity is in place before the tap or a reader is built over the words, so either
        // may read it during construction.
        words.store(tw::FRAME_CAPACITY, F);
        tap = std::make_unique<lb::TelemetryTap>(words, 0);
    }
    void publish() {
        // All four words carry the publication's number, so a mix of two frames shows up as
        // unequal words. The newest published frame is therefore `next` - 1.
        const std::uint32_t frame[F] = {next, next, next, next};
        tap->publish_frame(frame);
        ++next;
    }
    lb::TelemetryReader reader() {
        auto hooked = std::make_unique<InterruptedWords>(words, [this] {
            ++copies;
            // The tap writes through the plain array and not the hooked one, so publishing here
            // can't trigger the hook again.
            if (copies <= publish_on_copies) {
                // Two publications reuse the buffer being copied: a torn copy.
                publish();
                publish();
            }
        });
        return lb::TelemetryReader::over(std::move(hooked), 0);
    }
    static bool uniform(std::span<const std::uint32_t> frame, std::uint32_t value) {
        return frame.size() == F && std::all_of(frame.begin(), frame.end(), [&](auto w) { return w == value; });
    }
};

}  // namespace

TEST(Telemetry, TornFrameCopyIsRetried) {
    FrameFixture f;
    auto reader = f.reader();
    f.publish();              // frame 1
    f.publish_on_copies = 1;  // frames 2 and 3 land during the first copy
    ASSERT_TRUE(reader.poll_frame());
    // Frame 3 overwrites the buffer of frame 1 halfway through the first copy. The second copy is
    // undisturbed and yields frame 3.
    EXPECT_EQ(f.copies, 2);
    EXPECT_TRUE(FrameFixture::uniform(reader.frame(), 3)) << "the torn copy was not kept";
}

TEST(Telemetry, FrameThatKeepsChangingIsGivenUpAfterFourCopies) {
    FrameFixture f;
    auto reader = f.reader();
    f.publish();
    ASSERT_TRUE(reader.poll_frame());
    ASSERT_TRUE(FrameFixture::uniform(reader.frame(), 1));

    f.copies = 0;
    // Far more than the reader's four attempts, so each copy is disturbed.
    f.publish_on_copies = 1000;
    f.publish();
    EXPECT_FALSE(reader.poll_frame());
    EXPECT_EQ(f.copies, 4);
    EXPECT_TRUE(FrameFixture::uniform(reader.frame(), 1)) << "the last whole frame stays";

    f.publish_on_copies = 0;
    // Giving up does not mark the frame as seen, so the next poll still finds it. Frame 2 was
    // pending and four copies added two each, which makes the newest one 10.
    ASSERT_TRUE(reader.poll_frame());
    EXPECT_TRUE(FrameFixture::uniform(reader.frame(), f.next - 1));
}

TEST(Telemetry, SequenceWrapSkipsZeroAndKeepsOffTheCurrentBuffer) {
    FrameFixture f;
    // The current frame, sequence 2^32 - 1, sits in buffer 1.
    const std::size_t current = tw::FRAME_BUFFERS + (FrameFixture::F + 1);
    // A buffer is one length word followed by F words of content, hence the step of F + 1 between
    // buffers.
    f.words.store(current, FrameFixture::F);
    for (std::size_t k = 1; k <= FrameFixture::F; ++k) f.words.store(current + k, 7);
    f.words.store(tw::FRAME_SEQUENCE, 0xFFFFFFFFu);
    auto reader = lb::TelemetryReader::over(f.words.reader(), 0);
    ASSERT_TRUE(reader.poll_frame());
    ASSERT_TRUE(FrameFixture::uniform(reader.frame(), 7));

    f.publish();
    // Counting on from 2^32 - 1 gives 0, which is skipped, and then 1, which is odd like the
    // current sequence and would land in the same buffer. Going on to 2 selects the other one.
    EXPECT_EQ(f.words.load(tw::FRAME_SEQUENCE), 2u);
    // The old frame must survive the publication, since a reader could be copying it at that
    // moment.
    for (std::size_t k = 1; k <= FrameFixture::F; ++k) EXPECT_EQ(f.words.load(current + k), 7u) << k;
    ASSERT_TRUE(reader.poll_frame());
    EXPECT_TRUE(FrameFixture::uniform(reader.frame(), 1));
}

TEST(Telemetry, ReaderNeverTrustsACapacityTheArrayCannotHold) {
    lb::WordArray words(lb::telemetry_len(2));
    words.store(tw::FRAME_CAPACITY, 1000);
    auto reader = lb::TelemetryReader::over(words.reader(), 0);
    // The array was sized for frames of 2 words, so the stored 1000 is cut to 2; otherwise frame
    // reads could run past its end.
    EXPECT_EQ(reader.frame_capacity(), 2u);
}

TEST(TelemetryDeath, FrameOverMaxStopsTheProgram) {
    // The limit itself is still accepted; one word more ends the program with the message below.
    EXPECT_EQ(lb::telemetry_with_frame(lb::MAX_FRAME).reader.frame_capacity(), lb::MAX_FRAME);
    EXPECT_DEATH((void)lb::telemetry_with_frame(lb::MAX_FRAME + 1), "a frame of 65537 words is over MAX_FRAME");
}
