/*
 * Saves and loads the plug-in's state through CLAP streams and checks both the bytes and the
 * parameter values that result. Some blobs come from the plug-in itself, others are put together
 * by hand to reach an older version, editor data or damaged input. The tests also follow what a
 * load tells the host: one rescan of values, a flush request when no processing is under way, and
 * log lines on failure.
 */
#include <bit>
#include <optional>
#include <random>
#include <vector>

#include <test_host/streams.hpp>

#include "plugin_fixture.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct State : PluginFixture {
    Bytes save(std::size_t chunk = SIZE_MAX) {
        test_host::OutStream out(chunk);
        EXPECT_TRUE(instance->state()->save(plugin, out.stream()));
        return out.bytes;
    }
    bool load(const Bytes& bytes, std::size_t chunk = SIZE_MAX) {
        test_host::InStream in(bytes, chunk);
        return instance->state()->load(plugin, in.stream());
    }
    // Sends the change as an event through flush, so no audio block is needed to apply it.
    void set(clap_id id, double value) {
        test_host::InputEvents in;
        test_host::OutputEvents out;
        in.param_value(0, id, value);
        instance->params()->flush(plugin, in.list(), out.list());
    }
    // The value of id n sits at index n - 1. An id without a value appears as -999.
    std::vector<double> values() {
        std::vector<double> all;
        for (clap_id id = 1; id <= 38; ++id) all.push_back(instance->value(id).value_or(-999));
        return all;
    }
};

TEST_F(State, RoundTripsIntoANewInstanceByteForByte) {
    for (clap_id id = 1; id <= 38; ++id) {
        clap_param_info info{};
        instance->params()->get_info(plugin, id - 1, &info);
        set(id, info.min_value + (info.max_value - info.min_value) * 0.37);
    }
    // A CLAP stream may move fewer bytes than asked. Sizes 23 here and 17 for the load line up
    // with neither the 12-byte header nor the 8-byte entries.
    const Bytes first = save(23);
    // Read back after setting, so the new instance is held to what the plug-in kept, not to the
    // numbers sent.
    const auto before = values();

    std::string error;
    auto other = test_host::Instance::create(*library, *host, "labs.zanthe.tarvik", error);
    ASSERT_TRUE(other);
    test_host::InStream in(first, 17);
    host->rescans.clear();
    ASSERT_TRUE(other->state()->load(other->plugin(), in.stream()));
    ASSERT_EQ(host->rescans.size(), 1u);
    EXPECT_EQ(host->rescans[0], CLAP_PARAM_RESCAN_VALUES);
    test_host::OutStream out;
    ASSERT_TRUE(other->state()->save(other->plugin(), out.stream()));
    EXPECT_EQ(out.bytes, first);
    for (clap_id id = 1; id <= 38; ++id) {
        // Comparing bits also tells 0.0 from -0.0, which == would not.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*other->value(id)), std::bit_cast<std::uint64_t>(before[id - 1])) << id;
    }
}

TEST_F(State, KeepsTheZoomStepAndTheEditorsPairs) {
    Bytes blob = save();
    // A 12-byte header, 38 entries of 8 bytes, then 4 bytes of zoom and 4 for the number of pairs:
    // 324 in all. Cutting back to 316 drops the last two fields so that the test can write its
    // own.
    ASSERT_EQ(blob.size(), 12u + 8u * 38u + 8u);  // a fresh editor keeps no pairs
    blob.resize(12 + 8 * 38);
    auto put = [&](std::uint32_t v) {
        for (int s = 0; s < 32; s += 8) blob.push_back(std::uint8_t(v >> s));
    };
    // A text is a 16-bit length, low byte first, and then its bytes without a terminator.
    auto text = [&](std::string_view t) {
        blob.push_back(std::uint8_t(t.size()));
        blob.push_back(std::uint8_t(t.size() >> 8));
        blob.insert(blob.end(), t.begin(), t.end());
    };
    put(std::bit_cast<std::uint32_t>(1.6f));
    put(3);
    text("preset.name");
    // The length counts bytes, here 12, as each curly quote takes three. The literal is split
    // because the hex escape would otherwise take in the digit 2.
    text("Grit \xE2\x80\x9C" "2\xE2\x80\x9D");
    text("preset.comment");
    text("dusty drums");
    text("preset.modified");
    text("1");
    ASSERT_TRUE(load(blob));
    const Bytes again = save();
    const Bytes tail(again.begin() + 12 + 8 * 38, again.end());
    // The zoom comes back as its step; every pair comes back as it was.
    EXPECT_EQ(std::bit_cast<float>(std::uint32_t(tail[0] | tail[1] << 8 | tail[2] << 16 | tail[3] << 24)), 1.5f);
    EXPECT_EQ(Bytes(tail.begin() + 4, tail.end()), Bytes(blob.begin() + 12 + 8 * 38 + 4, blob.end()));
}

TEST_F(State, VersionOneBlobResetsWhatItDoesNotName) {
    set(37, 20);  // Mix
    // The magic, version 1 and a count of 2, each number in four bytes with the low byte first.
    Bytes blob{'L', 'M', 'C', 'V', 1, 0, 0, 0, 2, 0, 0, 0};
    auto put = [&](std::uint32_t v) {
        for (int s = 0; s < 32; s += 8) blob.push_back(std::uint8_t(v >> s));
    };
    put(1);
    put(std::bit_cast<std::uint32_t>(12.5f));
    // Ids end at 38, so this entry names no parameter. The load must pass over it and still
    // succeed.
    put(99);
    put(std::bit_cast<std::uint32_t>(3.0f));
    ASSERT_TRUE(load(blob));
    EXPECT_EQ(instance->value(1), 12.5);
    // Mix was set to 20 and the blob does not mention it, so it must go back to 100.
    EXPECT_EQ(instance->value(37), 100.0);
}

TEST_F(State, RefusesBadBlobsAndLeavesValuesAlone) {
    set(1, 7);
    std::mt19937 rng(11);
    // The fixed seed makes the same bytes on each run, so the expected bad magic cannot vary by
    // chance.
    Bytes noise(1 << 20);
    for (auto& b : noise) b = std::uint8_t(rng());
    Bytes truncated = save();
    // Three bytes fewer than 324 cuts into the final count, leaving the header and the 38 entries
    // whole.
    truncated.resize(truncated.size() - 3);
    struct Case {
        Bytes bytes;
        const char* detail;
    };
    const Case cases[] = {
        {{}, "labs.zanthe.tarvik: not loomcanvas state (bad magic)\n"},
        {noise, "labs.zanthe.tarvik: not loomcanvas state (bad magic)\n"},
        {{'L', 'M', 'C', 'V', 9, 0, 0, 0, 0, 0, 0, 0},
         "labs.zanthe.tarvik: state version 9 is newer than this build supports (3)\n"},
        {truncated, "labs.zanthe.tarvik: state is truncated\n"},
    };
    for (const Case& c : cases) {
        host->logs.clear();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(load(c.bytes));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.detail);
        EXPECT_TRUE(host->logged("invalid state (details on stderr)"));
        EXPECT_EQ(instance->value(1), 7.0);
    }
}

TEST_F(State, StreamFailuresAreReported) {
    test_host::OutStream out;
    out.fail = true;
    EXPECT_FALSE(instance->state()->save(plugin, out.stream()));
    EXPECT_TRUE(host->logged("could not write state"));
    // The bytes come from a good save, so the read failure is the one thing wrong.
    test_host::InStream in(save());
    in.fail = true;
    EXPECT_FALSE(instance->state()->load(plugin, in.stream()));
    EXPECT_TRUE(host->logged("could not read state"));
}

TEST_F(State, LoadAsksForAFlushOnlyWhenNotProcessing) {
    const Bytes blob = save();
    host->flush_requests = 0;
    ASSERT_TRUE(load(blob));
    EXPECT_EQ(host->flush_requests, 1);

    ASSERT_TRUE(plugin->activate(plugin, 48000, 1, 512));
    ASSERT_TRUE(plugin->start_processing(plugin));
    // While processing, the next block takes the loaded values in, so no flush is requested.
    host->flush_requests = 0;
    ASSERT_TRUE(load(blob));
    EXPECT_EQ(host->flush_requests, 0);
    plugin->stop_processing(plugin);
    plugin->deactivate(plugin);
}

TEST_F(State, AHostMayFlushAtOnceFromInsideTheRequest) {
    set(1, 5);
    const Bytes blob = save();
    set(1, 9);
    std::optional<double> seen;
    // The host calls back into the plug-in while load is still running. The loaded values must be
    // ready for flush by then, and load must not hold a lock that flush needs.
    host->on_request_flush = [&] {
        test_host::InputEvents in;
        test_host::OutputEvents out;
        instance->params()->flush(plugin, in.list(), out.list());
        seen = instance->value(1);
    };
    ASSERT_TRUE(load(blob));
    // The callback refers to locals of this test, so it is removed before they go away.
    host->on_request_flush = nullptr;
    EXPECT_EQ(host->flush_requests, 1);
    EXPECT_EQ(seen, 5.0);
}

}  // namespace
