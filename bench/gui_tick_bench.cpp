// The editor's main-thread cost while the host automates every parameter: the
// built Tarvik.clap with its editor open on a private X server, all 38
// parameters given a new value in every audio block, and the host's 16 ms timer
// timed (pump, view tick, render and present). Times are per timer tick; the
// argument is the zoom in percent. Needs Xvfb; skipped without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <test_host/events.hpp>
#include <test_host/host.hpp>

#include "support/gui_fixture.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double SAMPLE_RATE = 48000.0;
constexpr std::uint32_t BLOCK = 256;
constexpr int BLOCKS_PER_TICK = 3;  // 768 frames, 16 ms of audio
constexpr auto TICK_PERIOD = std::chrono::milliseconds(16);
constexpr int WARM_UP_TICKS = 10;

// Every parameter follows its own slow sine over its whole range, as drawn
// automation lanes do; stepped parameters move through their steps.
class Automation {
public:
    explicit Automation(const clap_plugin* plugin) {
        const auto* params = static_cast<const clap_plugin_params*>(plugin->get_extension(plugin, CLAP_EXT_PARAMS));
        for (std::uint32_t i = 0; i < params->count(plugin); ++i) {
            clap_param_info info{};
            if (params->get_info(plugin, i, &info)) m_lanes.push_back(info);
        }
    }

    // One block's events: a new value for every parameter at the block's start.
    void fill(test_host::InputEvents& events) {
        events.clear();
        const double seconds = static_cast<double>(m_frame) / SAMPLE_RATE;
        for (std::size_t i = 0; i < m_lanes.size(); ++i) {
            const clap_param_info& lane = m_lanes[i];
            const double phase = 2.0 * M_PI * (seconds / 3.0) + 0.7 * static_cast<double>(i);
            const double value = lane.min_value + (lane.max_value - lane.min_value) * (0.5 + 0.5 * std::sin(phase));
            events.param_value(0, lane.id, value);
        }
        m_frame += BLOCK;
    }

private:
    std::vector<clap_param_info> m_lanes;
    std::uint64_t m_frame = 0;
};

double thread_cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Kept out of line so that a profiler can collect the timer ticks alone:
// valgrind --tool=callgrind --toggle-collect='*measured_tick*'.
[[gnu::noinline]] void measured_tick(bench_support::GuiPlugin& gui) { gui.tick(); }

void tick_all_automated(benchmark::State& state) {
    std::string error;
    auto window = bench_support::HostWindow::open(2000, 1500, error);
    auto gui = window ? bench_support::GuiPlugin::load(test_host::Host::Offer{}, error) : nullptr;
    if (!gui) {
        state.SkipWithError(error.c_str());
        return;
    }
    const clap_plugin* plugin = gui->plugin();
    if (!gui->open_editor(window->id(), static_cast<float>(state.range(0)) / 100.0f) || gui->host().timers.empty()) {
        state.SkipWithError("the editor did not open");
        return;
    }

    plugin->activate(plugin, SAMPLE_RATE, 1, BLOCK);
    plugin->start_processing(plugin);
    test_host::AudioBlock block(2, BLOCK);
    for (std::uint32_t i = 0; i < BLOCK; ++i) {
        block.in[0][i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
        block.in[1][i] = 0.4f * std::sin(0.031f * static_cast<float>(i));
    }
    Automation automation(plugin);
    test_host::InputEvents events;
    test_host::OutputEvents out;

    // One host frame: the audio side's blocks, then the timer.
    Clock::time_point next = Clock::now();
    const auto frame = [&](auto&& tick) {
        for (int b = 0; b < BLOCKS_PER_TICK; ++b) {
            automation.fill(events);
            out.clear();
            const clap_process process = block.process(BLOCK, events, out);
            plugin->process(plugin, &process);
        }
        std::this_thread::sleep_until(next);
        next = Clock::now() + TICK_PERIOD;
        tick();
    };
    for (int i = 0; i < WARM_UP_TICKS; ++i) frame([&] { gui->tick(); });

    double cpu_seconds = 0.0;
    for (auto _ : state) {
        frame([&] {
            const double cpu_start = thread_cpu_seconds();
            const Clock::time_point start = Clock::now();
            measured_tick(*gui);
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
            cpu_seconds += thread_cpu_seconds() - cpu_start;
        });
    }
    // The main thread's own CPU time per tick, which other processes on a
    // busy machine disturb less than the wall-clock time above.
    state.counters["cpu_us"] = benchmark::Counter(cpu_seconds * 1e6 / static_cast<double>(state.iterations()));

    plugin->stop_processing(plugin);
    plugin->deactivate(plugin);
    gui->close_editor();
}

// A fixed number of ticks: each one waits for its 16 ms frame, and the same
// count under callgrind gives instructions per tick.
BENCHMARK(tick_all_automated)
    ->Name("gui/tick_all_automated")
    ->Arg(100)
    ->Arg(200)
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
