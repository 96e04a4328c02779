// Counts heap allocations on the calling thread so the real-time paths can be
// shown to allocate nothing. Replacing the global operators affects the whole
// test binary, which only ever adds to the counter.
#include <loomcanvas/bridge/side.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {
thread_local std::size_t allocations = 0;

void* counted(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* counted_aligned(std::size_t size, std::align_val_t align) {
    ++allocations;
    const auto a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, std::align_val_t align) { return counted_aligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return counted_aligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace lb = loomcanvas::bridge;

namespace {

class MeteringEngine final : public lb::Engine {
public:
    void process(std::span<const std::span<float>>) noexcept override {}
    void set_param(std::uint32_t, float) noexcept override {}
    void reset() noexcept override {}
    void meters(lb::MeterSink& sink) noexcept override { sink.pair(1, 0.5f, -0.5f); }
};

}  // namespace

TEST(Allocation, BridgeAndTelemetryPathsAllocateNothing) {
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

    ASSERT_GT(allocations, 0u) << "the counter must see the set-up";
    const std::size_t before = allocations;
    for (int round = 0; round < 3; ++round) {
        // Editor end.
        for (std::uint32_t k = 0; k < 1100; ++k) {  // past the capacity: drops too
            link.send(lb::Message::set(k % 38, static_cast<float>(k)));
        }
        link.send(lb::Message::begin_gesture(1));
        link.send(lb::Message::page_shown(1, 2));
        link.load(defaults);
        link.poll_host([&](std::uint32_t, float v) { sum += v; });

        // Engine end.
        sum += end.seed(3);
        end.take_load();
        end.take_resync();
        while (auto m = end.pop()) {
            sum += m->value;
        }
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
    EXPECT_EQ(allocations, before);
    EXPECT_GT(sum, 0.0f);
}
