// process() through the CLAP ABI of the built Tarvik.clap, for its overhead over
// the bare engine (compare with engine/default/512). Items are frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include <test_host/events.hpp>
#include <test_host/host.hpp>

namespace {

// Loads the plugin library, activates one instance at 48 kHz and times process() on a fixed
// 512-frame stereo block holding a different sine per channel. The library, the host, the instance
// and the buffers are set up before the timed loop and stay alive through it. A failure to open or
// create skips the case with the error text.
void run_clap(benchmark::State& state, bool events_every_32) {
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
    constexpr std::uint32_t frames = 512;
    plugin->activate(plugin, 48000, 1, frames);
    plugin->start_processing(plugin);
    test_host::AudioBlock block(2, frames);
    for (std::uint32_t i = 0; i < frames; ++i) {
        block.in[0][i] = 0.5f * std::sin(0.05f * float(i));
        block.in[1][i] = 0.4f * std::sin(0.031f * float(i));
    }
    test_host::InputEvents events;
    if (events_every_32) {
        // Sixteen events, at frames 0, 32, ... 480. The value alternates between 50 (t = 0, 64,
        // ...) and 82 (t = 32, 96, ...), so neighbouring events always differ.
        for (std::uint32_t t = 0; t < frames; t += 32) events.param_value(t, 37 /* Mix */, 50.0 + double(t % 64));
    }
    test_host::OutputEvents out;
    // Built once outside the loop, so each iteration passes the same input block and event list.
    const clap_process process = block.process(frames, events, out);
    for (auto _ : state) {
        benchmark::DoNotOptimize(plugin->process(plugin, &process));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * frames);
    plugin->stop_processing(plugin);
    plugin->deactivate(plugin);
}

BENCHMARK_CAPTURE(run_clap, clap/process/512, false)->Name("clap/process/512");
BENCHMARK_CAPTURE(run_clap, clap/process_events32/512, true)->Name("clap/process_events32/512");

}  // namespace
