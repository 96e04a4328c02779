// Batch rendering through the built Tarvik.clap as tarvik-render runs it: 16
// files of 10 s (48 kHz stereo, the demo's drums and chord), one instance per
// file, rendered on 1 and on 2 threads. Compare the rates of jobs:1 and jobs:2
// for the gain of rendering on both cores; audio_s is seconds of audio
// rendered per second. cpu_s is the CPU time of the whole process (every
// thread) per batch: on a machine busy with other work, equal cpu_s for both
// job counts shows that the threads do not get in each other's way even when
// the wall clock cannot show it.
#include <benchmark/benchmark.h>

#include <sndfile.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <render/batch.hpp>
#include <render/demo.hpp>

namespace fs = std::filesystem;

namespace {

constexpr int FILES = 16;
constexpr int SECONDS = 10;

class Silent final : public render::Console {
public:
    void note(const std::string&) override {}
    void error(const std::string& line) override { errors.push_back(line); }
    void progress(double) override {}
    std::vector<std::string> errors;
};

// A temporary folder removed when the program ends.
struct TempFolder {
    fs::path path;
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The input folder, written once per run of the benchmark program.
const fs::path& inputs() {
    static const TempFolder folder{[] {
        // $TMPDIR picks the disk: on tmpfs the outputs' fsyncs cost nothing,
        // which leaves the rendering's own scaling.
        std::string pattern = (fs::temp_directory_path() / "tarvik-batch-bench-XXXXXX").string();
        fs::path made = mkdtemp(pattern.data());
        const auto demo = render::demo_signal();
        const std::size_t frames = std::size_t(render::DEMO_RATE) * SECONDS;
        std::vector<float> interleaved(frames * 2);
        for (std::size_t i = 0; i < frames; ++i)
            for (std::size_t c = 0; c < 2; ++c) interleaved[i * 2 + c] = demo[c][i % demo[c].size()];
        for (int f = 0; f < FILES; ++f) {
            SF_INFO info{};
            info.samplerate = render::DEMO_RATE;
            info.channels = 2;
            info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
            const fs::path file = made / "in" / ("loop" + std::to_string(f) + ".wav");
            fs::create_directories(file.parent_path());
            SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
            sf_writef_float(out, interleaved.data(), sf_count_t(frames));
            sf_close(out);
        }
        return made;
    }()};
    return folder.path;
}

void BM_Batch(benchmark::State& state) {
    const char* env = std::getenv("TARVIK_CLAP");
    std::unique_ptr<render::Plugin> plugin;
    try {
        plugin = render::Plugin::load(env ? env : TARVIK_CLAP_DEFAULT);
    } catch (const tool_kit::Failure& failure) {
        state.SkipWithError(failure.text.c_str());
        return;
    }
    const fs::path root = inputs();
    const render::Plan plan = render::plan_batch({(root / "in").string()}, root / "out", true);
    render::Recipe recipe;
    recipe.changes.push_back({9, 1.0});  // Low On: all three bands crush
    const render::BatchSettings settings{unsigned(state.range(0)), true};
    const std::atomic<bool> never{false};
    Silent console;
    double audio = 0.0;
    const auto cpu_seconds = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    };
    const double cpu_start = cpu_seconds();
    for (auto _ : state) {
        const render::Summary summary = render::run_batch(*plugin, recipe, plan, settings, never, console);
        audio += summary.audio_seconds;
        if (summary.failed > 0) {
            state.SkipWithError(console.errors.empty() ? "a file failed" : console.errors.front().c_str());
            break;
        }
    }
    state.counters["audio_s"] = benchmark::Counter(audio, benchmark::Counter::kIsRate);
    state.counters["cpu_s"] = benchmark::Counter(cpu_seconds() - cpu_start, benchmark::Counter::kAvgIterations);
    fs::remove_all(root / "out");
}
BENCHMARK(BM_Batch)
    ->Name("render/batch/16x10s")
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
