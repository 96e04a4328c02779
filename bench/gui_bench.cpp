// Opening and closing the editor through the built Tarvik.clap's clap.gui on a
// private Xvfb, as a host does on its main thread. Times are per open (create,
// set_size, set_parent, show, until the first frame's last pixel is on the
// window: what a user waits for) or per close (destroy); open_first loads the
// library anew each time, so every open is the first of its library.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <optional>

#include "support/gui_fixture.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using bench_support::GuiPlugin;
using bench_support::HostWindow;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Page faults this process has taken so far (the server's are not counted).
double minor_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

// The editor's bottom-right pixel in the host window: the last a frame sent
// top to bottom puts there.
std::int16_t last_pixel(double base, float zoom) { return static_cast<std::int16_t>(base * double(zoom) + 0.5) - 1; }

// Opens the editor and waits until its first frame is on the window.
bool open_and_show(const HostWindow& window, GuiPlugin& plugin, float zoom) {
    return plugin.open_editor(window.id(), zoom) &&
           window.wait_until_covered(last_pixel(972, zoom), last_pixel(700, zoom));
}

struct Setup {
    std::unique_ptr<HostWindow> window;
    std::unique_ptr<GuiPlugin> plugin;
};

std::optional<Setup> set_up(benchmark::State& state) {
    std::string error;
    Setup setup;
    setup.window = HostWindow::open(2000, 1500, error);
    if (setup.window) setup.plugin = GuiPlugin::load({}, error);
    if (!setup.plugin) {
        state.SkipWithError(error.c_str());
        return std::nullopt;
    }
    return setup;
}

void BM_GuiOpen(benchmark::State& state) {
    const float zoom = float(state.range(0)) / 100.0f;
    std::optional<Setup> setup = set_up(state);
    if (!setup) return;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const bool opened = open_and_show(*setup->window, *setup->plugin, zoom);
        state.SetIterationTime(seconds_since(start));
        if (!opened) {
            state.SkipWithError("the editor did not open");
            break;
        }
        setup->plugin->close_editor();
        setup->window->sync();
    }
}

void BM_GuiClose(benchmark::State& state) {
    const float zoom = float(state.range(0)) / 100.0f;
    std::optional<Setup> setup = set_up(state);
    if (!setup) return;
    for (auto _ : state) {
        if (!setup->plugin->open_editor(setup->window->id(), zoom)) {
            state.SkipWithError("the editor did not open");
            break;
        }
        setup->plugin->tick();
        setup->window->sync();
        const Clock::time_point start = Clock::now();
        setup->plugin->close_editor();
        state.SetIterationTime(seconds_since(start));
        setup->window->sync();
    }
}

void BM_GuiOpenFirst(benchmark::State& state) {
    const float zoom = float(state.range(0)) / 100.0f;
    std::string error;
    std::unique_ptr<HostWindow> window = HostWindow::open(2000, 1500, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    double faults = 0.0;
    for (auto _ : state) {
        std::unique_ptr<GuiPlugin> plugin = GuiPlugin::load({}, error);
        if (!plugin) {
            state.SkipWithError(error.c_str());
            break;
        }
        const double faults_before = minor_faults();
        const Clock::time_point start = Clock::now();
        const bool opened = open_and_show(*window, *plugin, zoom);
        state.SetIterationTime(seconds_since(start));
        faults += minor_faults() - faults_before;
        if (!opened) {
            state.SkipWithError("the editor did not open");
            break;
        }
        plugin->close_editor();
        plugin.reset();
        window->sync();
    }
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_GuiOpen)->Name("gui/open/100")->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiOpen)->Name("gui/open/200")->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);
// Every close needs an open first, which takes far longer than the close: a
// fixed count keeps the run short.
BENCHMARK(BM_GuiClose)
    ->Name("gui/close/100")
    ->Arg(100)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiClose)
    ->Name("gui/close/200")
    ->Arg(200)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Each iteration loads the library anew; a few are enough.
BENCHMARK(BM_GuiOpenFirst)
    ->Name("gui/open_first/100")
    ->Arg(100)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiOpenFirst)
    ->Name("gui/open_first/200")
    ->Arg(200)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
