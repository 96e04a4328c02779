// The real-time paths of both bridge ends allocate nothing.
#include <loomcanvas/bridge/side.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "alloc_counter.hpp"

namespace lb = loomcanvas::bridge;

namespace {

// Does no audio work and allocates nothing itself, so whatever the counter finds comes from the
// bridge.
class MeteringEngine final : public lb::Engine {
public:
    void process(std::span<const std::span<float>>) noexcept override {}
    void set_param(std::uint32_t, float) noexcept override {}
    void reset() noexcept override {}
    void meters(lb::MeterSink& sink) noexcept override { sink.pair(1, 0.5f, -0.5f); }
};

}  // namespace

TEST(Allocation, BridgeAndTelemetryPathsAllocateNothing) {
    if (!alloc_counter::available()) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
    // Everything that needs the heap is built before the counter is armed, including the list of
    // channel spans.
    std::vector<float> defaults(38, 0.5f);
    auto bridge = lb::bridge_with_frame(defaults, 1024, 8);
    lb::EngineLink& link = bridge.ui;
    lb::EngineEnd& end = bridge.engine;
    lb::TelemetryReader& reader = *link.telemetry();
    MeteringEngine engine;
    std::vector<float> left(512, 0.25f);
    std::vector<float> right(512, -0.75f);
    std::vector<std::span<float>> channels{left, right};
    std::vector<float> scope(lb::SCOPE_SAMPLES);
    const std::uint32_t frame[] = {1, 2, 3};
    float sum = 0.0f;

    alloc_counter::arm();
    for (int round = 0; round < 3; ++round) {
        // Editor end.
        for (std::uint32_t k = 0; k < 1100; ++k) {  // past the capacity: drops too
            // The ring holds 1024 messages, so the last 76 of these 1100 sends find it full and
            // take the dropping path.
            link.send(lb::Message::set(k % 38, static_cast<float>(k)));
        }
        link.send(lb::Message::begin_gesture(1));
        link.send(lb::Message::page_shown(1, 2));
        link.load(defaults);
        // Nothing has been published in the first round, as publish_host() is called further down;
        // the second round delivers those values.
        link.poll_host([&](std::uint32_t, float v) { sum += v; });

        // Engine end.
        sum += end.seed(3);
        // The seed() call above has to come first, so that it runs while the load is still
        // pending.
        end.take_load();
        end.take_resync();
        while (auto m = end.pop()) {
            sum += m->value;
        }
        // The loop has emptied the ring, so this covers draining with nothing queued.
        end.drain();
        for (std::uint32_t i = 0; i < 38; ++i) {
            end.publish_host(i, 0.1f);
        }
        end.tap().write_block(engine, channels);
        end.tap().publish_frame(frame);

        // Telemetry reader.
        reader.scope(scope);
        reader.take_peaks();
        reader.take_engine_peaks(1);
        sum += reader.engine_values()[0];
        reader.poll_frame();
    }
    EXPECT_EQ(alloc_counter::disarm(), 0u);
    // Shows that values really travelled through the calls above, and gives their results a use.
    EXPECT_GT(sum, 0.0f);
    // The counter itself sees an allocation.
    alloc_counter::arm();
    // Without this check, a counter stuck at zero would pass the test above as well.
    auto probe = std::make_unique<int>(1);
    EXPECT_EQ(alloc_counter::disarm(), 1u);
}
