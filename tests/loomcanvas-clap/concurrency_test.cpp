#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/clap/link.hpp>
#include <tarvik/engine.hpp>
#include <tarvik/params.hpp>
#include <test_host/events.hpp>

namespace {

using loomcanvas::bridge::Message;

// The editor sends edits and polls host values on one thread while another
// services the link, runs the engine and publishes host automation, as the
// main and audio threads do; the last edit must reach the engine intact.
TEST(EditorAndAudioThreads, ExchangeValuesWithoutLocks) {
    std::vector<float> defaults;
    for (const auto& p : tarvik::PARAMS) defaults.push_back(p.default_value);
    auto bridge = loomcanvas::bridge::bridge_with_frame(defaults, 1024, 0);
    loomcanvas::bridge::UiLink ui = std::move(bridge.ui);
    loomcanvas::clap::Link link(std::move(bridge.engine));
    tarvik::TarvikEngine engine(48000.0f);

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        test_host::OutputEvents out;
        std::vector<float> left(256, 0.1f), right(256, -0.1f);
        std::span<float> channels[2] = {left, right};
        std::uint32_t n = 0;
        while (!stop.load(std::memory_order_acquire)) {
            out.clear();
            link.ui_to_host(tarvik::PARAMS, out.list(), &engine);
            engine.process(channels);
            link.engine_end().tap().write_block(engine, channels);
            // Host automation on Mix, which the editor never edits.
            link.engine_end().publish_host(36, float(n++ % 101));
            blocks.fetch_add(1, std::memory_order_release);
        }
        link.ui_to_host(tarvik::PARAMS, out.list(), &engine);
    });

    std::mt19937 rng(3);
    std::vector<float> sent = defaults;
    float last_mix = -1.0f;
    int polls_with_values = 0;
    int rounds = 0;
    // Run until both sides have made real progress, however slowly a sanitizer
    // or a busy machine lets them; the deadline only stops a hung exchange.
    constexpr int ENOUGH_ROUNDS = 200, ENOUGH_BLOCKS = 200, ENOUGH_POLLS = 20;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (rounds < ENOUGH_ROUNDS || blocks.load(std::memory_order_acquire) < ENOUGH_BLOCKS ||
           polls_with_values < ENOUGH_POLLS) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "no progress: " << rounds << " editor rounds, " << blocks.load() << " audio blocks, "
                          << polls_with_values << " polls with host values";
            break;
        }
        ++rounds;
        for (int k = 0; k < 64; ++k) {
            const std::uint32_t index = rng() % 36;
            const auto& spec = tarvik::PARAMS[index];
            const float value = spec.clamp(spec.min + (spec.max - spec.min) * float(rng() % 1000) / 999.0f);
            ui.send(Message::begin_gesture(index));
            ui.send(Message::set(index, value));
            ui.send(Message::end_gesture(index));
            sent[index] = value;
        }
        bool any = false;
        ui.poll_host([&](std::uint32_t index, float value) {
            ASSERT_EQ(index, 36u);
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, 100.0f);
            last_mix = value;
            any = true;
        });
        polls_with_values += any;
        std::this_thread::yield();
    }
    // Let the audio side drain what is queued, then stop it.
    const int seen = blocks.load();
    while (blocks.load() < seen + 4) std::this_thread::yield();
    stop.store(true, std::memory_order_release);
    audio.join();

    EXPECT_GE(last_mix, 0.0f);
    const auto values = link.engine_end().values();
    for (std::uint32_t i = 0; i < 36; ++i) EXPECT_EQ(values[i], sent[i]) << tarvik::PARAMS[i].name;
    for (std::uint32_t i = 0; i < 36; ++i) EXPECT_FALSE(link.gesture_open(i));
}

}  // namespace
