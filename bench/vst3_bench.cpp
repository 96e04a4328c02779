// process() through the VST3 ABI of the built Tarvik.vst3, for its overhead over
// the bare engine (compare with engine/default/512), and a host's scan of the
// module: load, factory, class info, unload (compare with clap/scan). Items are frames.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cmath>
#include <string>
#include <vector>

#include <test_host/vst3.hpp>

namespace {

// Loading, starting and filling the buffers happen before the loop, so only process() is timed.
// Every iteration gets the same input block and an empty set of parameter changes.
void run_vst3(benchmark::State& state) {
    std::string error;
    auto module = test_host::vst3::Module::open(TARVIK_VST3_DEFAULT, error);
    auto plugin = module ? test_host::vst3::Plugin::create(*module, error) : nullptr;
    constexpr std::int32_t frames = 512;
    if (!plugin || !plugin->start(48000.0, frames)) {
        // A failed start may leave the error text empty, hence the fixed message.
        state.SkipWithError(error.empty() ? "the plug-in did not start" : error.c_str());
        return;
    }
    std::vector<float> left(frames), right(frames), out_left(frames), out_right(frames);
    for (std::int32_t i = 0; i < frames; ++i) {
        // At 48000 Hz these steps are tones of about 382 Hz and 237 Hz, so the two channels carry
        // different signals.
        left[std::size_t(i)] = 0.5f * std::sin(0.05f * float(i));
        right[std::size_t(i)] = 0.4f * std::sin(0.031f * float(i));
    }
    const float* in[2] = {left.data(), right.data()};
    float* out[2] = {out_left.data(), out_right.data()};
    test_host::vst3::ParamChanges none;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plugin->process(in, out, frames, &none));
        // Makes the compiler assume the output buffers are read, so their writes count as needed.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * frames);
}

// Closes the library on every way out of an iteration, the error return included. As the
// destructor runs inside the loop body, unloading is part of the measured time.
struct Loaded {
    void* handle;
    ~Loaded() {
        if (handle) dlclose(handle);
    }
};

void scan_vst3(benchmark::State& state) {
    for (auto _ : state) {
        // RTLD_NOW resolves all function symbols here, so that cost falls within the scan rather
        // than on later calls.
        Loaded so{dlopen(TARVIK_VST3_DEFAULT, RTLD_NOW | RTLD_LOCAL)};
        auto entry = so.handle ? reinterpret_cast<bool (*)(void*)>(dlsym(so.handle, "ModuleEntry")) : nullptr;
        auto exit = so.handle ? reinterpret_cast<bool (*)()>(dlsym(so.handle, "ModuleExit")) : nullptr;
        auto get = so.handle ? reinterpret_cast<void* (*)()>(dlsym(so.handle, "GetPluginFactory")) : nullptr;
        // The short circuit calls the entry function only once all three symbols were found.
        if (!entry || !exit || !get || !entry(so.handle)) {
            state.SkipWithError("cannot load " TARVIK_VST3_DEFAULT);
            return;
        }
        auto** factory = static_cast<v3_plugin_factory**>(get());
        const auto& table = test_host::vst3::table<v3_plugin_factory_cpp>(factory);
        v3_class_info_2 info{};
        table.v2.get_class_info_2(factory, 0, &info);
        benchmark::DoNotOptimize(info.name);
        // The factory must be released before the module's exit function runs, and both must come
        // before the library is closed at the end of the iteration.
        table.unref(factory);
        exit();
    }
}

BENCHMARK(run_vst3)->Name("vst3/process/512");
BENCHMARK(scan_vst3)->Name("vst3/scan")->Unit(benchmark::kMicrosecond);

}  // namespace
