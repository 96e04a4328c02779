// A host indexing the built plug-in's presets through CLAP preset discovery:
// the factory bank plus 10,000 user presets in 100 folders, each a complete
// preset as the editor saves it. One iteration is one whole crawl (provider
// made, locations declared, every file read once, provider destroyed); the
// target is 100 ms. `files` counts the files handed to the provider.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include <loomcanvas/model/preset.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/params.hpp>
#include <test_host/presets.hpp>

namespace {

namespace fs = std::filesystem;

constexpr int FOLDERS = 100;
constexpr int PER_FOLDER = 100;

// A user preset folder under a temporary XDG_DATA_HOME, removed at exit.
class UserFolder {
public:
    UserFolder() {
        char pattern[] = "/tmp/tarvik-bench-discovery-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        m_dir = pattern;
        ::setenv("XDG_DATA_HOME", m_dir.c_str(), 1);
        // A real saved preset: every parameter, with a comment and an author.
        auto preset = loomcanvas::model::Preset::parse(tarvik::factory_presets().front().text);
        if (!preset) std::abort();
        preset->category.reset();
        for (int f = 0; f < FOLDERS; ++f) {
            const fs::path folder = m_dir / "Tarvik" / "presets" / ("Folder " + std::to_string(f));
            fs::create_directories(folder);
            for (int p = 0; p < PER_FOLDER; ++p) {
                preset->name = "Preset " + std::to_string(f * PER_FOLDER + p);
                std::ofstream(folder / (preset->name + ".preset")) << preset->to_text(tarvik::PARAMS);
            }
        }
    }
    ~UserFolder() { fs::remove_all(m_dir); }

private:
    fs::path m_dir;
};

void crawl(benchmark::State& state) {
    static const UserFolder folder;
    const char* env = std::getenv("TARVIK_CLAP");
    std::string error;
    auto library = test_host::Library::open(env ? env : TARVIK_CLAP_DEFAULT, error);
    if (!library) return state.SkipWithError(error.c_str());
    std::size_t files = 0, presets = 0, errors = 0;
    // User and kernel time apart: on a virtual machine the kernel's share of
    // opening and reading 10,000 files can outweigh the parsing.
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    rusage before{}, after{};
    ::getrusage(RUSAGE_THREAD, &before);
    for (auto _ : state) {
        auto index = test_host::index_presets(*library, error);
        if (!index) return state.SkipWithError(error.c_str());
        files = index->files_offered;
        presets = index->presets.size();
        errors = index->errors.size();
        benchmark::DoNotOptimize(index);
    }
    ::getrusage(RUSAGE_THREAD, &after);
    const double runs = double(state.iterations());
    state.counters["user_ms"] = 1e3 * (seconds(after.ru_utime) - seconds(before.ru_utime)) / runs;
    state.counters["sys_ms"] = 1e3 * (seconds(after.ru_stime) - seconds(before.ru_stime)) / runs;
    if (errors != 0 || presets != FOLDERS * PER_FOLDER + tarvik::factory_presets().size())
        return state.SkipWithError("the crawl missed presets");
    state.counters["files"] = double(files);
    state.counters["presets"] = double(presets);
}

BENCHMARK(crawl)->Name("presets/discovery_crawl/10000")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
