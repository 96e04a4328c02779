// The editor's main-thread cost while the host automates every parameter: the
// built Tarvik.clap with its editor open on a private X server, all 38
// parameters given a new value in every audio block, and the host's 16 ms timer
// timed (pump, view tick, render and present). Times are per timer tick; the
// argument is the zoom in percent. Needs Xvfb; skipped without it.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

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

#include "xserver.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double SAMPLE_RATE = 48000.0;
constexpr std::uint32_t BLOCK = 256;
constexpr int BLOCKS_PER_TICK = 3;  // 768 frames, 16 ms of audio
constexpr auto TICK_PERIOD = std::chrono::milliseconds(16);
constexpr int WARM_UP_TICKS = 10;

// A parent window on the X server, standing in for the host's.
class ParentWindow {
public:
    explicit ParentWindow(const std::string& display) : m_connection(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(m_connection)) return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 2000, 1500, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    ~ParentWindow() { xcb_disconnect(m_connection); }
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;

    [[nodiscard]] xcb_window_t id() const { return m_window; }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
};

// Every parameter follows its own slow sine over its whole range, as drawn
// automation lanes do; stepped parameters move through their steps.
class Automation {
public:
    explicit Automation(const test_host::Instance& instance) {
        const clap_plugin_params* params = instance.params();
        for (std::uint32_t i = 0; i < params->count(instance.plugin()); ++i) {
            clap_param_info info{};
            if (params->get_info(instance.plugin(), i, &info)) m_lanes.push_back(info);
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
[[gnu::noinline]] void measured_tick(const clap_plugin_timer_support* timer, const clap_plugin* plugin, clap_id id) {
    timer->on_timer(plugin, id);
}

void tick_all_automated(benchmark::State& state) {
    XServer& server = XServer::get();
    if (!server.up()) {
        state.SkipWithError(server.reason().c_str());
        return;
    }
    const char* env = std::getenv("TARVIK_CLAP");
    const std::string path = env ? env : TARVIK_CLAP_DEFAULT;
    std::string error;
    auto library = test_host::Library::open(path, error);
    if (!library) {
        state.SkipWithError(error.c_str());
        return;
    }
    test_host::Host host;
    auto instance = test_host::Instance::create(*library, host, "labs.zanthe.tarvik", error);
    if (!instance) {
        state.SkipWithError(error.c_str());
        return;
    }
    const clap_plugin* plugin = instance->plugin();
    const auto* gui = instance->extension<clap_plugin_gui>(CLAP_EXT_GUI);
    const auto* timer = instance->extension<clap_plugin_timer_support>(CLAP_EXT_TIMER_SUPPORT);

    const double zoom = static_cast<double>(state.range(0)) / 100.0;
    ParentWindow parent(server.display());
    gui->create(plugin, CLAP_WINDOW_API_X11, false);
    gui->set_scale(plugin, 1.0);
    gui->set_size(plugin, static_cast<std::uint32_t>(std::lround(972 * zoom)),
                  static_cast<std::uint32_t>(std::lround(700 * zoom)));
    clap_window window{CLAP_WINDOW_API_X11, {}};
    window.x11 = parent.id();
    if (!gui->set_parent(plugin, &window) || host.timers.empty()) {
        state.SkipWithError("the editor did not open");
        return;
    }
    gui->show(plugin);
    const clap_id timer_id = host.timers.front();

    plugin->activate(plugin, SAMPLE_RATE, 1, BLOCK);
    plugin->start_processing(plugin);
    test_host::AudioBlock block(2, BLOCK);
    for (std::uint32_t i = 0; i < BLOCK; ++i) {
        block.in[0][i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
        block.in[1][i] = 0.4f * std::sin(0.031f * static_cast<float>(i));
    }
    Automation automation(*instance);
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
    for (int i = 0; i < WARM_UP_TICKS; ++i) frame([&] { timer->on_timer(plugin, timer_id); });

    double cpu_seconds = 0.0;
    for (auto _ : state) {
        frame([&] {
            const double cpu_start = thread_cpu_seconds();
            const Clock::time_point start = Clock::now();
            measured_tick(timer, plugin, timer_id);
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
            cpu_seconds += thread_cpu_seconds() - cpu_start;
        });
    }
    // The main thread's own CPU time per tick, which other processes on a
    // busy machine disturb less than the wall-clock time above.
    state.counters["cpu_us"] = benchmark::Counter(cpu_seconds * 1e6 / static_cast<double>(state.iterations()));

    plugin->stop_processing(plugin);
    plugin->deactivate(plugin);
    gui->destroy(plugin);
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
