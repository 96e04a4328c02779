// Two threads hammer each channel of the bridge for a bounded time; the
// invariants checked are the ones the editor and the engine rely on.
#include <loomcanvas/bridge/side.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace lb = loomcanvas::bridge;
using Clock = std::chrono::steady_clock;

namespace {

// Bounds each test by time rather than by count, so the number of records or frames differs from
// run to run and the checks can't assume one.
constexpr auto RUN = std::chrono::milliseconds(300);
// 38 shares no factor with the index steps 7 and 5 used below, so 38 consecutive steps touch each
// parameter exactly once.
constexpr std::uint32_t N = 38;

}  // namespace

TEST(Stress, RingDeliversEveryRecordInOrder) {
    auto ring = lb::make_ring<lb::Message>(64);
    std::atomic<bool> done{false};
    std::atomic<std::uint32_t> sent{0};
    std::thread producer([&] {
        const auto stop = Clock::now() + RUN;
        std::uint32_t k = 0;
        while (Clock::now() < stop) {
            for (int burst = 0; burst < 64; ++burst) {
                // A push into a full ring returns false. The same k is then retried after a yield,
                // so no number is skipped and the consumer can expect an unbroken count.
                while (!ring.producer.push(lb::Message::set(k, static_cast<float>(k % 1000)))) {
                    std::this_thread::yield();
                }
                ++k;
            }
        }
        sent.store(k);
        done.store(true, std::memory_order_release);
    });
    std::uint32_t expected = 0;
    bool ordered = true;
    auto check = [&](const lb::Message& m) {
        // Once false, `ordered` stays false, while `expected` keeps counting so the total can
        // still be compared with `sent`.
        ordered = ordered && m.kind == lb::MessageKind::Set && m.index == expected &&
                  m.value == static_cast<float>(expected % 1000);
        ++expected;
    };
    while (true) {
        if (auto m = ring.consumer.pop()) {
            check(*m);
        } else if (done.load(std::memory_order_acquire)) {
            // Every record was pushed before `done`: what is left is drained now,
            // including records pushed between the empty pop and reading `done`.
            while (auto rest = ring.consumer.pop()) check(*rest);
            break;
        }
    }
    producer.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(expected, sent.load());
    EXPECT_GT(expected, 0u);
}

TEST(Stress, EngineEndsWithTheEditorsLatestValues) {
    std::vector<float> defaults(N, 0.0f);
    auto bridge = lb::bridge_with_frame(defaults, 16, 0);  // small ring: drops happen
    std::atomic<bool> done{false};
    std::vector<float> last_sent(N, 0.0f);

    auto service = [&](lb::EngineEnd& end) {
        if (end.take_resync()) {
            // Draining has to come before the copy from the store. A record sent after parameter i
            // was copied must still be in the ring for the pop loop below, or its newer value
            // would be lost.
            end.drain();
            for (std::uint32_t i = 0; i < N; ++i) {
                end.values()[i] = end.shared().store_value(i);
            }
        }
        while (auto m = end.pop()) {
            end.values()[m->index] = m->value;
        }
    };
    std::thread engine([&] {
        while (!done.load(std::memory_order_acquire)) {
            service(bridge.engine);
        }
    });
    const auto stop = Clock::now() + RUN;
    std::uint32_t k = 0;
    while (Clock::now() < stop) {
        for (int burst = 0; burst < 100; ++burst, ++k) {
            // k = 0, 1, 2 gives parameters 0, 7, 14, and so on round all 38.
            const std::uint32_t i = (k * 7) % N;
            last_sent[i] = static_cast<float>(k);
            bridge.ui.send(lb::Message::set(i, last_sent[i]));
        }
    }
    done.store(true, std::memory_order_release);
    engine.join();
    // The engine thread can see `done` right after a pass and leave without servicing again. This
    // last pass collects what was sent since, and it may run here because the join leaves a single
    // consumer.
    service(bridge.engine);
    for (std::uint32_t i = 0; i < N; ++i) {
        EXPECT_EQ(bridge.engine.values()[i], last_sent[i]) << "parameter " << i;
    }
}

TEST(Stress, PollHostNeverLosesTheLatestHostValue) {
    std::vector<float> defaults(N, -1.0f);
    auto bridge = lb::bridge_with_frame(defaults, 16, 0);
    std::atomic<bool> done{false};
    std::vector<float> published(N, -1.0f);
    std::thread engine([&] {
        const auto stop = Clock::now() + RUN;
        std::uint32_t k = 0;
        while (Clock::now() < stop) {
            const std::uint32_t i = (k * 5) % N;
            // k only grows, so the values of one parameter only rise: parameter 5 gets 1, then 39,
            // then 77. A value lower than the one seen before would therefore be a stale one. The
            // vector is plain memory, read by the main thread only after the join.
            published[i] = static_cast<float>(k);
            bridge.engine.publish_host(i, published[i]);
            ++k;
        }
        done.store(true, std::memory_order_release);
    });
    std::vector<float> seen(N, -1.0f);
    bool monotonic = true;
    auto poll = [&] {
        bridge.ui.poll_host([&](std::uint32_t i, float v) {
            monotonic = monotonic && v >= seen[i];
            seen[i] = v;
        });
    };
    while (!done.load(std::memory_order_acquire)) {
        poll();
    }
    engine.join();
    // Picks up values published after the last poll in the loop.
    poll();
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(seen, published);
}

TEST(Stress, FramesAreNeverTorn) {
    auto t = lb::telemetry_with_frame(64);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        const auto stop = Clock::now() + RUN;
        std::vector<std::uint32_t> frame(64);
        for (std::uint32_t k = 1; Clock::now() < stop; ++k) {
            // Every word holds k and the length also follows from k, between 1 and 64: k = 63
            // gives 64 words, k = 64 gives 1. The reader can thus check a frame from its first
            // word alone.
            std::fill(frame.begin(), frame.end(), k);
            t.tap.publish_frame(std::span(frame).first(1 + k % 64));
        }
        done.store(true, std::memory_order_release);
    });
    std::size_t frames = 0;
    bool whole = true;
    while (!done.load(std::memory_order_acquire)) {
        if (t.reader.poll_frame()) {
            ++frames;
            const auto f = t.reader.frame();
            // The emptiness test must come first because f[0] is read next. Skipped frames are
            // fine here; only mixed words or a wrong length fail.
            whole = whole && !f.empty() && f.size() == 1 + f[0] % 64 &&
                    std::all_of(f.begin(), f.end(), [&](std::uint32_t w) { return w == f[0]; });
        }
    }
    writer.join();
    EXPECT_TRUE(whole);
    EXPECT_GT(frames, 0u);
}
