// Engine throughput at 48 kHz. Items are frames: ns per frame = 1e9 / items_per_second,
// and the real-time factor is items_per_second / 48000.
#include <qzr_free/dsp/vector_build.hpp>
#include <tarvik/engine.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Feeds a precomputed one-second signal through TarvikEngine block by block and times the
// processing. Each case picks a parameter setting, a channel count, a block size and a vector
// build; configure applies the setting before the timed loop. The cases are registered by a static
// initializer, so they exist before main runs.
constexpr float SR = 48000.0f;
constexpr std::size_t SIGNAL_FRAMES = 48000;

// One second of noise plus a sine, different per channel.
std::vector<float> test_signal(std::uint32_t seed, double frequency) {
    std::vector<float> out(SIGNAL_FRAMES);
    for (std::size_t i = 0; i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the seed divided by 2^24 give 0 up to just under 1, so the noise lies
        // in [-0.5, 0.5). With the sine at 0.5 and the noise scaled by 0.2, a sample stays within
        // about 0.6.
        const double noise = double(seed >> 8) / double(1 << 24) - 0.5;
        out[i] = float(0.5 * std::sin(2.0 * 3.141592653589793 * frequency * double(i) / SR) + 0.2 * noise);
    }
    return out;
}

// Default leaves the parameters as the engine constructs them; Heavy and HeavyGamma differ from
// each other only in the gamma value.
enum class Setting { Default, Heavy, HeavyGamma };

void configure(tarvik::TarvikEngine& e, Setting setting) {
    if (setting != Setting::Default) {
        // Gamma 0.3 is power 2; -0.5 is power 0.32, where no shortcut of the
        // power function applies.
        const float gamma = setting == Setting::Heavy ? 0.3f : -0.5f;
        for (std::uint32_t band = 0; band < 3; ++band) {
            // Each band owns 11 consecutive parameter ids, so the rows start at 0, 11 and 22;
            // gamma of the last band is id 24. Id 35 below lies past all three rows.
            const std::uint32_t row = band * 11;
            e.set_param(row + 1, 1.0f);    // auto gain
            e.set_param(row + 2, gamma);   // gamma
            e.set_param(row + 3, 4.5f);    // bit depth
            e.set_param(row + 4, 30.0f);   // smoothing %
            e.set_param(row + 8, 1.0f);    // on
            e.set_param(row + 9, 1.0f);    // range detect
        }
        e.set_param(35, 2.0f);  // stereo Linked
    }
    e.reset();
}

// There are two sources and two buffers, so channels must be 1 or 2, and block must not exceed
// SIGNAL_FRAMES.
void run_engine_with(benchmark::State& state, Setting setting, std::size_t channels, std::size_t block,
                     qzr_free::dsp::VectorBuild build) {
    tarvik::TarvikEngine engine(SR, build);
    configure(engine, setting);
    const std::vector<float> source[2] = {test_signal(1, 220.0), test_signal(2, 1370.0)};
    std::vector<float> buffers[2] = {std::vector<float>(block), std::vector<float>(block)};
    std::span<float> spans[2] = {buffers[0], buffers[1]};
    const std::span<const std::span<float>> io(spans, channels);
    std::size_t offset = 0;
    for (auto _ : state) {
        // Starts over when a whole block no longer fits. With 512 frames, 93 blocks reach 47616
        // and the last 384 frames go unused; with 64, all 750 blocks are used.
        if (offset + block > SIGNAL_FRAMES) offset = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            // The engine gets writable buffers, so they are refilled each time to keep its input
            // from being its own earlier output. This small copy is part of the measured time.
            std::copy_n(source[c].begin() + std::ptrdiff_t(offset), block, buffers[c].begin());
        }
        offset += block;
        engine.process(io);
        benchmark::DoNotOptimize(buffers[0].data());
        benchmark::ClobberMemory();
    }
    // Counts frames, not samples, so mono and stereo rates compare directly.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(block));
}

void run_engine(benchmark::State& state, Setting setting, std::size_t channels, std::size_t block) {
    run_engine_with(state, setting, channels, block, qzr_free::dsp::widest_vector_build());
}

// Registered by hand so that the names stay exactly as written.
const bool registered = [] {
    benchmark::RegisterBenchmark("engine/default/512", run_engine, Setting::Default, 2, 512);
    benchmark::RegisterBenchmark("engine/default/64", run_engine, Setting::Default, 2, 64);
    benchmark::RegisterBenchmark("engine/heavy/512", run_engine, Setting::Heavy, 2, 512);
    benchmark::RegisterBenchmark("engine/heavy_gamma/512", run_engine, Setting::HeavyGamma, 2, 512);
    benchmark::RegisterBenchmark("engine/mono/512", run_engine, Setting::Default, 1, 512);
    // The same through each vector build this CPU runs (the cases above take the widest).
    using qzr_free::dsp::VectorBuild;
    const std::pair<VectorBuild, const char*> builds[] = {
        {VectorBuild::Sse2, "sse2"}, {VectorBuild::Avx2, "avx2"}, {VectorBuild::Avx512, "avx512"}};
    for (const auto& [build, name] : builds) {
        // A build the CPU lacks gets no case, as running its instructions would crash the program.
        if (!qzr_free::dsp::vector_build_available(build)) continue;
        const std::string prefix = std::string("engine_build/") + name;
        // The name is a temporary, which is enough because the library keeps its own copy.
        benchmark::RegisterBenchmark((prefix + "/default/512").c_str(), run_engine_with, Setting::Default, 2, 512, build);
        benchmark::RegisterBenchmark((prefix + "/heavy/512").c_str(), run_engine_with, Setting::Heavy, 2, 512, build);
        benchmark::RegisterBenchmark((prefix + "/heavy_gamma/512").c_str(), run_engine_with, Setting::HeavyGamma, 2, 512,
                                     build);
        benchmark::RegisterBenchmark((prefix + "/mono/512").c_str(), run_engine_with, Setting::Default, 1, 512, build);
        benchmark::RegisterBenchmark((prefix + "/mono_heavy/512").c_str(), run_engine_with, Setting::HeavyGamma, 1, 512, build);
    }
    return true;
}();

}  // namespace
