/*
 * Checks the bridge between editor and engine, and the ring and shared words beneath it. Editor
 * sets go into a shared store and a message ring; host values travel the other way through
 * publish_host() and poll_host(). The tests play both ends in turn on one thread, so they fix
 * order, flags and limits rather than behaviour under real concurrency. Most start from a Fixture,
 * whose parameters have distinct starting values.
 */
#include <loomcanvas/bridge/side.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace lb = loomcanvas::bridge;

namespace {

// Larger than 32, so that the dirty flags need a second word.
constexpr std::size_t N = 38;

std::vector<float> defaults() {
    std::vector<float> d(N);
    for (std::size_t i = 0; i < N; ++i) {
        // Multiples of a quarter are exact in a float, so the tests can compare with plain
        // equality, and distinct values reveal a mixed-up index.
        d[i] = 0.25f * static_cast<float>(i);
    }
    return d;
}

struct Fixture {
    // Members are initialized in this order: the bridge reads the starting values, and the
    // references below point into the bridge.
    std::vector<float> start = defaults();
    lb::Bridge bridge = lb::bridge_with_frame(start, 1024, 0);
    lb::UiLink& ui = bridge.ui;
    lb::EngineEnd& engine = bridge.engine;

    // Collects what one poll reports, in the order of the callbacks; that poll also clears the
    // pending changes.
    std::vector<std::pair<std::uint32_t, float>> poll() {
        std::vector<std::pair<std::uint32_t, float>> seen;
        ui.poll_host([&](std::uint32_t i, float v) { seen.emplace_back(i, v); });
        return seen;
    }
};

}  // namespace

TEST(Bridge, StartsFromTheDefaults) {
    Fixture f;
    const auto& shared = f.engine.shared();
    ASSERT_EQ(shared.count(), N);
    for (std::uint32_t i = 0; i < N; ++i) {
        EXPECT_EQ(shared.store_value(i), f.start[i]);
        EXPECT_EQ(shared.host_value(i), f.start[i]);
        EXPECT_EQ(f.engine.values()[i], f.start[i]);
        EXPECT_EQ(f.engine.seed(i), f.start[i]);
    }
    // The starting values do not count as a load, a message or a host change, so both ends begin
    // with nothing to do.
    EXPECT_FALSE(f.engine.take_load());
    EXPECT_FALSE(f.engine.take_resync());
    EXPECT_FALSE(f.engine.pop().has_value());
    EXPECT_TRUE(f.poll().empty());
}

TEST(Bridge, MessagesArriveInOrderAndSetsReachTheStoreFirst) {
    Fixture f;
    // Gesture, page and preset records share one queue with the sets, so the engine sees a set
    // between the gesture records that surround it.
    const lb::Message sent[] = {
        lb::Message::begin_gesture(5), lb::Message::set(5, 7.5f), lb::Message::end_gesture(5),
        lb::Message::page_shown(2, 3), lb::Message::preset_loaded(),
    };
    for (const auto& m : sent) {
        f.ui.send(m);
    }
    // The value is in the store before the consumer ever sees the record.
    EXPECT_EQ(f.engine.shared().store_value(5), 7.5f);
    for (const auto& m : sent) {
        const auto got = f.engine.pop();
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, m);
    }
    EXPECT_FALSE(f.engine.pop().has_value());
}

TEST(Bridge, FullRingDropsTheLastSetAndAsksForResync) {
    Fixture f;
    // 1025 sets without the consumer running; the value of each set is its number.
    for (std::uint32_t k = 0; k < 1025; ++k) {
        f.ui.send(lb::Message::set(k % N, static_cast<float>(k)));
    }
    const auto& shared = f.engine.shared();
    // The ring has room for 1024, so exactly one set, number 1024, is refused. Its value still
    // reached the store, which is what makes the recovery below possible.
    EXPECT_EQ(shared.dropped.load(), 1u);
    ASSERT_TRUE(f.engine.take_resync());
    // Taking the request clears it, so one overflow leads to one recovery.
    EXPECT_FALSE(f.engine.take_resync());

    // The consumer's recovery: discard the queue and take the whole store.
    f.engine.drain();
    EXPECT_FALSE(f.engine.pop().has_value());
    for (std::uint32_t i = 0; i < N; ++i) {
        f.engine.values()[i] = shared.store_value(i);
    }
    for (std::uint32_t i = 0; i < N; ++i) {
        // The latest k with k % 38 == i below 1025.
        const std::uint32_t latest = i + N * ((1024 - i) / N);
        // Parameter 36 expects 36 + 38 * 26 = 1024, the value of the refused set; parameter 37
        // expects 37 + 38 * 25 = 987.
        EXPECT_EQ(f.engine.values()[i], static_cast<float>(latest)) << "parameter " << i;
    }
    // After the drain the ring takes messages again.
    f.ui.send(lb::Message::set(0, 1.0f));
    EXPECT_EQ(f.engine.pop(), lb::Message::set(0, 1.0f));
    // The count is a running total: neither the drain nor the resync sets it back.
    EXPECT_EQ(shared.dropped.load(), 1u);
}

TEST(Bridge, PollHostReportsEachChangedIndexOnceInIndexOrder) {
    Fixture f;
    f.engine.publish_host(3, 1.0f);
    f.engine.publish_host(1, 2.0f);
    f.engine.publish_host(3, 3.0f);
    f.engine.publish_host(37, 4.0f);  // second dirty word
    // Index 3 was published twice but appears once, with its last value, and the order is by index
    // rather than by time of publishing.
    const std::vector<std::pair<std::uint32_t, float>> expected{{1, 2.0f}, {3, 3.0f}, {37, 4.0f}};
    EXPECT_EQ(f.poll(), expected);
    EXPECT_TRUE(f.poll().empty());
    // Publishing also updates the engine's own copy of the value.
    EXPECT_EQ(f.engine.values()[3], 3.0f);
    // Host values never touch the editor's store.
    EXPECT_EQ(f.engine.shared().store_value(3), f.start[3]);
}

TEST(Bridge, PollHostCoversMoreThanOneDirtyWord) {
    std::vector<float> start(130, 0.0f);
    auto bridge = lb::bridge_with_frame(start, 4, 0);
    // Published out of order on purpose; 63 and 64 lie on either side of a word boundary, and 129
    // is the last valid index.
    for (std::uint32_t i : {129u, 0u, 64u, 63u}) {
        bridge.engine.publish_host(i, static_cast<float>(i));
    }
    std::vector<std::uint32_t> order;
    bridge.ui.poll_host([&](std::uint32_t i, float v) {
        order.push_back(i);
        EXPECT_EQ(v, static_cast<float>(i));
    });
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 63, 64, 129}));
}

TEST(Bridge, LoadCopiesAtMostTheParameterCount) {
    struct Case {
        std::size_t given;
        std::size_t written;
    };
    // More values than parameters, fewer, and none at all. Surplus values are ignored, and
    // parameters without a new value keep what they had.
    for (const Case c : {Case{40, 38}, Case{10, 10}, Case{0, 0}}) {
        Fixture f;
        std::vector<float> values(c.given);
        for (std::size_t i = 0; i < c.given; ++i) {
            values[i] = 100.0f + static_cast<float>(i);
        }
        f.ui.load(values);
        EXPECT_FALSE(f.engine.pop().has_value()) << "a load queues no record";
        for (std::uint32_t i = 0; i < N; ++i) {
            const float want = i < c.written ? values[i] : f.start[i];
            EXPECT_EQ(f.engine.shared().store_value(i), want) << c.given << " values, parameter " << i;
        }
        // Even an empty load raises the flag, and taking it clears it.
        EXPECT_TRUE(f.engine.take_load());
        EXPECT_FALSE(f.engine.take_load());
    }
}

TEST(Bridge, SeedPrefersAPendingLoad) {
    Fixture f;
    f.engine.publish_host(2, 9.0f);
    EXPECT_EQ(f.engine.seed(2), 9.0f);
    // A set alone is not a load: the engine-side value stands.
    f.ui.send(lb::Message::set(2, 4.0f));
    // The store now holds 4, but seed() reads the store only while a load is pending.
    EXPECT_EQ(f.engine.seed(2), 9.0f);

    std::vector<float> loaded(N, 5.0f);
    f.ui.load(loaded);
    EXPECT_EQ(f.engine.seed(2), 5.0f);
    EXPECT_EQ(f.engine.seed(0), 5.0f);
    ASSERT_TRUE(f.engine.take_load());
    // take_load() clears the flag without copying anything, so seed() returns to the engine's
    // value of 9. A caller that wants the loaded values has to read them from the store.
    EXPECT_EQ(f.engine.seed(2), 9.0f);
}

TEST(Bridge, TelemetryReaderBelongsToTheEditorEnd) {
    Fixture f;
    lb::EngineLink& link = f.ui;
    ASSERT_NE(link.telemetry(), nullptr);
    // The fixture asks for a frame capacity of 0, and the reader still exists.
    EXPECT_EQ(link.telemetry()->frame_capacity(), 0u);
}

TEST(Ring, HoldsExactlyItsCapacityInOrder) {
    // Capacity 0 is a valid ring that refuses every push and has nothing to pop.
    for (std::size_t capacity : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        auto ring = lb::make_ring<int>(capacity);
        // Several rounds so the indices wrap past the slot count.
        for (int round = 0; round < 4; ++round) {
            for (std::size_t k = 0; k < capacity; ++k) {
                // Values differ between rounds, such as 21 for round 2 and slot 1, so a leftover
                // from an earlier round would show up.
                EXPECT_TRUE(ring.producer.push(round * 10 + static_cast<int>(k)));
            }
            // The refused value must not appear in the pops that follow, nor push out an older
            // one.
            EXPECT_FALSE(ring.producer.push(-1)) << "capacity " << capacity;
            for (std::size_t k = 0; k < capacity; ++k) {
                EXPECT_EQ(ring.consumer.pop(), round * 10 + static_cast<int>(k));
            }
            EXPECT_FALSE(ring.consumer.pop().has_value());
        }
    }
}

TEST(Words, OperationsFollowTheirAtomicMeaning) {
    lb::WordArray words(4);
    EXPECT_EQ(words.len(), 4u);
    EXPECT_FALSE(words.is_empty());
    EXPECT_TRUE(lb::WordArray(0).is_empty());

    words.store(0, 5);
    // These operations return the value from before the change; the loads show the result, here 6
    // | 1 = 7.
    EXPECT_EQ(words.swap(0, 6), 5u);
    EXPECT_EQ(words.fetch_or(0, 1), 6u);
    EXPECT_EQ(words.load(0), 7u);
    words.store(1, 0xFFFFFFFFu);
    // Adding 2 to the largest 32-bit value gives 1.
    EXPECT_EQ(words.fetch_add(1, 2), 0xFFFFFFFFu);
    EXPECT_EQ(words.load(1), 1u) << "fetch_add wraps";
    EXPECT_EQ(words.fetch_max(2, 9), 0u);
    // The smaller 3 leaves the 9 in place.
    EXPECT_EQ(words.fetch_max(2, 3), 9u);
    EXPECT_EQ(words.load(2), 9u);

    // Word 3 still has its initial 0, so expecting 1 fails, changes nothing and reports the 0 it
    // found.
    const auto failed = words.compare_exchange(3, 1, 2);
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.observed, 0u);
    const auto done = words.compare_exchange(3, 0, 2);
    EXPECT_TRUE(done.success);
    EXPECT_EQ(words.load(3), 2u);

    std::uint32_t out[3] = {};
    // The length comes from the destination: starting at word 1, this reads words 1 to 3.
    words.load_range(1, out);
    EXPECT_EQ(out[0], 1u);
    EXPECT_EQ(out[1], 9u);
    EXPECT_EQ(out[2], 2u);

    // Copies and reader views share the words.
    lb::WordArray copy = words;
    auto reader = words.reader();
    copy.store(0, 42);
    EXPECT_EQ(words.load(0), 42u);
    EXPECT_EQ(reader->load(0), 42u);
}

TEST(Words, SliceViewsTheStore) {
    Fixture f;
    auto store = f.engine.shared().store_words();
    EXPECT_EQ(store.len(), N);
    // The words hold raw 32-bit patterns, so a float has to be converted before it is written
    // through the view.
    store.store(4, lb::to_bits(-2.0f));
    EXPECT_EQ(f.engine.shared().store_value(4), -2.0f);
}

using WordsDeath = ::testing::Test;

TEST(WordsDeath, IndexPastTheEndStopsTheProgram) {
    lb::WordArray words(4);
    // Each death check runs its statement in a child process, so the objects here are unchanged
    // for the next one. Index 4 is the first one past the end.
    EXPECT_DEATH((void)words.load(4), "shared word 4 is past the end of 4 words");
    std::uint32_t out[2] = {};
    // The start is valid, but two words from index 3 would reach index 4.
    EXPECT_DEATH(words.load_range(3, out), "past the end of 4 words");
    Fixture f;
    // Both directions check the index: 38 is one past the last parameter for host values and
    // editor sets alike.
    EXPECT_DEATH(f.engine.publish_host(38, 0.0f), "parameter 38");
    EXPECT_DEATH(f.ui.send(lb::Message::set(38, 0.0f)), "parameter 38");
}
