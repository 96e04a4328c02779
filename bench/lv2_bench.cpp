// The LV2 build's run() through its descriptor (compare with engine/default/512),
// and the cost of a host's scan of each build: dlopen and the entry lookup.
// Items are frames for lv2/run/512.
#include <dlfcn.h>

#include <benchmark/benchmark.h>

#include <clap/entry.h>
#include <clap/plugin-factory.h>
#include <lv2/core/lv2.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <tarvik/params.hpp>

namespace {

// Builds a two-channel test signal and times two shared libraries through their C entry points.
// The run case loads the LV2 library once, wires its ports to local buffers and times block after
// block on that one instance. The scan cases instead repeat the whole load, lookup and unload in
// every iteration, so the destructor of Loaded is part of what they measure.
constexpr double SR = 48000.0;
constexpr std::size_t SIGNAL_FRAMES = 48000;

// The engine benchmark's signal: noise plus a sine, different per channel.
std::vector<float> test_signal(std::uint32_t seed, double frequency) {
    std::vector<float> out(SIGNAL_FRAMES);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so a given seed yields the same samples on each
        // run.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits scaled to -0.5 up to just under 0.5; with the gains below, a sample
        // stays within 0.5 + 0.1 = 0.6.
        const double noise = double(seed >> 8) / double(1 << 24) - 0.5;
        out[i] = float(0.5 * std::sin(2.0 * 3.141592653589793 * frequency * double(i) / SR) + 0.2 * noise);
    }
    return out;
}

struct Loaded {
    void* handle = nullptr;
    ~Loaded() {
        if (handle) dlclose(handle);
    }
};

void run_lv2(benchmark::State& state) {
    constexpr std::uint32_t block = 512;
    Loaded so{dlopen(TARVIK_LV2_DEFAULT, RTLD_NOW | RTLD_LOCAL)};
    const auto entry = so.handle ? reinterpret_cast<LV2_Descriptor_Function>(dlsym(so.handle, "lv2_descriptor")) : nullptr;
    const LV2_Descriptor* d = entry ? entry(0) : nullptr;
    if (!d) {
        state.SkipWithError("cannot load " TARVIK_LV2_DEFAULT);
        return;
    }
    // No host features, as lv2bench offers.
    LV2_Handle h = d->instantiate(d, SR, "", nullptr);
    const std::vector<float> source[2] = {test_signal(1, 220.0), test_signal(2, 1370.0)};
    // The ports keep raw pointers into these vectors, so they must not be resized once connected.
    std::vector<float> in[2] = {std::vector<float>(block), std::vector<float>(block)};
    std::vector<float> out[2] = {std::vector<float>(block), std::vector<float>(block)};
    std::array<float, tarvik::PARAM_COUNT> controls{};
    for (std::size_t i = 0; i < controls.size(); ++i) controls[i] = tarvik::PARAMS[i].default_value;
    for (std::uint32_t c = 0; c < 2; ++c) {
        d->connect_port(h, c, in[c].data());
        d->connect_port(h, 2 + c, out[c].data());
    }
    // Ports 0 and 1 are the inputs, 2 and 3 the outputs, and parameter i sits at port 4 + i.
    for (std::uint32_t i = 0; i < controls.size(); ++i) d->connect_port(h, 4 + i, &controls[i]);
    d->activate(h);
    std::size_t offset = 0;
    for (auto _ : state) {
        // 48000 frames hold 93 whole blocks: after the one at 47104 the offset is 47616, and 47616
        // + 512 passes the end, so it restarts at 0.
        if (offset + block > SIGNAL_FRAMES) offset = 0;
        for (std::size_t c = 0; c < 2; ++c) std::copy_n(source[c].begin() + std::ptrdiff_t(offset), block, in[c].begin());
        offset += block;
        d->run(h, block);
        benchmark::DoNotOptimize(out[0].data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * block);
    // Both calls run code in the library, so they must come before `so` unloads it on return.
    d->deactivate(h);
    d->cleanup(h);
}

// What a host pays per plug-in file when it builds its list: load, read the
// descriptor, unload.
void scan_lv2(benchmark::State& state) {
    for (auto _ : state) {
        Loaded so{dlopen(TARVIK_LV2_DEFAULT, RTLD_NOW | RTLD_LOCAL)};
        const auto entry = so.handle ? reinterpret_cast<LV2_Descriptor_Function>(dlsym(so.handle, "lv2_descriptor")) : nullptr;
        const LV2_Descriptor* d = entry ? entry(0) : nullptr;
        if (!d) {
            state.SkipWithError("cannot load " TARVIK_LV2_DEFAULT);
            return;
        }
        // The descriptor is only valid while the library is loaded, until `so` closes it at the
        // end of this iteration.
        benchmark::DoNotOptimize(d->URI);
    }
}

void scan_clap(benchmark::State& state) {
    for (auto _ : state) {
        Loaded so{dlopen(TARVIK_CLAP_DEFAULT, RTLD_NOW | RTLD_LOCAL)};
        const auto* entry = so.handle ? static_cast<const clap_plugin_entry*>(dlsym(so.handle, "clap_entry")) : nullptr;
        // A failed init returns without deinit, which CLAP pairs only with a successful init.
        if (!entry || !entry->init(TARVIK_CLAP_DEFAULT)) {
            state.SkipWithError("cannot load " TARVIK_CLAP_DEFAULT);
            return;
        }
        const auto* factory = static_cast<const clap_plugin_factory*>(entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
        // The id is read before deinit, while the factory may still be used.
        benchmark::DoNotOptimize(factory->get_plugin_descriptor(factory, 0)->id);
        entry->deinit();
    }
}

BENCHMARK(run_lv2)->Name("lv2/run/512");
BENCHMARK(scan_lv2)->Name("lv2/scan")->Unit(benchmark::kMicrosecond);
BENCHMARK(scan_clap)->Name("clap/scan")->Unit(benchmark::kMicrosecond);

}  // namespace
