// Store work the user sizes, done on the store's worker while the editor's
// view ticks every 16 ms as a host's timer would: a 5,000-section bank
// imported, a folder of 20,000 presets deleted. Each case reports the longest
// tick during the work (the editor's freeze; the goal is 16 ms at most) and
// the work's total time, beside the same work done at once on the calling
// thread as before ("at_once"). One iteration each: the work changes the disk.
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/browser/flows.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/panel/dialog.hpp>
#include <loomcanvas/presets/library.hpp>
#include <loomcanvas/state/editor_presets.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <time.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace lc = loomcanvas::core;
using Clock = std::chrono::steady_clock;

constexpr int BANK_SECTIONS = 5000;
constexpr int FOLDER_PRESETS = 20000;

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/tarvik-bench-store-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        m_dir = pattern;
    }
    ~TempDir() { fs::remove_all(m_dir); }
    [[nodiscard]] const fs::path& path() const { return m_dir; }

private:
    fs::path m_dir;
};

std::string preset(int i) {
    return "# loomcanvas preset\nformat = 1\nproduct = Tarvik\nversion = 0.2.0\nname = P" + std::to_string(i) +
           "\np1 = " + std::to_string(i % 24) + "\n";
}

std::string bank() {
    std::string text = "# loomcanvas preset library\nlibrary = 1\nproduct = Tarvik\nversion = 0.2.0\n";
    for (int i = 0; i < BANK_SECTIONS; ++i) text += "\n[Bank " + std::to_string(i % 10) + "/P" + std::to_string(i) + "]\n" + preset(i);
    return text;
}

void fill_folder(const fs::path& folder) {
    fs::create_directories(folder);
    for (int i = 0; i < FOLDER_PRESETS; ++i) std::ofstream(folder / ("P" + std::to_string(i) + ".preset")) << preset(i);
}

// Tarvik's editor over a store in `root`, its view ticking and drawing as the window would.
struct Editor {
    explicit Editor(const fs::path& root)
        : parts(make(root)), view(parts.cell, std::make_unique<lc::EmbeddedRaster>(tarvik::faceplate::FACEPLATE)),
          frame(*lc::Pixmap::create(view.frame_size().width, view.frame_size().height)) {
        // The first frame paints the whole faceplate; that is the window opening, not the work.
        (void)view.render(frame);
    }

    struct Parts {
        std::unique_ptr<loomcanvas::bridge::EngineEnd> engine;
        loomcanvas::BorrowCell<loomcanvas::EditorState> cell;
    };
    static Parts make(const fs::path& root) {
        auto bridge = loomcanvas::bridge::bridge_with_frame(loomcanvas::model::defaults(tarvik::PARAMS), 1024, 0);
        auto engine = std::make_unique<loomcanvas::bridge::EngineEnd>(std::move(bridge.engine));
        auto state = tarvik::state(std::make_unique<loomcanvas::bridge::UiLink>(std::move(bridge.ui)));
        state->set_app("Tarvik", "0.2.0");
        state->set_presets(std::make_unique<loomcanvas::host_native::DirStore>(root), {});
        return {std::move(engine), loomcanvas::BorrowCell<loomcanvas::EditorState>(std::move(state))};
    }

    // Ticks every 16 ms until the store's worker is done; gives the longest
    // tick (with its drawing) in ms.
    // Also keeps the longest tick in CPU time of this thread, which a loaded
    // machine's scheduling does not inflate.
    double tick_until_done(const Clock::time_point start) {
        double longest = 0.0;
        for (int n = 1; parts.cell.borrow()->store_progress(); ++n) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(16 * n));
            const auto before = Clock::now();
            const double cpu_before = thread_cpu_ms();
            view.tick(std::chrono::duration<double, std::milli>(before - start).count());
            (void)view.render(frame);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            longest_cpu = std::max(longest_cpu, thread_cpu_ms() - cpu_before);
        }
        return longest;
    }

    static double thread_cpu_ms() {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }

    Parts parts;
    loomcanvas::EditorView view;
    lc::Pixmap frame;
    double longest_cpu = 0.0;
};

void report(benchmark::State& bench, double total_ms, double longest_tick_ms, double longest_tick_cpu_ms = 0.0) {
    bench.SetIterationTime(total_ms / 1000.0);
    if (longest_tick_cpu_ms > 0.0) bench.counters["longest_tick_cpu_ms"] = longest_tick_cpu_ms;
    bench.counters["longest_tick_ms"] = longest_tick_ms;
    bench.counters["total_ms"] = total_ms;
}

void BM_ImportBank(benchmark::State& bench) {
    const std::string text = bank();
    for (auto _ : bench) {
        TempDir dir;
        Editor editor(dir.path() / "presets");
        const auto start = Clock::now();
        editor.parts.cell.borrow_mut()->import_and_flash(text);
        const double starting = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double longest = std::max(starting, editor.tick_until_done(start));
        report(bench, std::chrono::duration<double, std::milli>(Clock::now() - start).count(), longest,
               std::max(starting, editor.longest_cpu));
        if (editor.parts.cell.borrow()->session().flash != "Imported 5000 presets") bench.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ImportBank)->Name("browser/import_bank/5000")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImportBankAtOnce(benchmark::State& bench) {
    const std::string text = bank();
    for (auto _ : bench) {
        TempDir dir;
        loomcanvas::host_native::DirStore store(dir.path() / "presets");
        const auto start = Clock::now();
        const auto library = loomcanvas::parse_library(text);
        const auto outcome = loomcanvas::import_library(store, *library, loomcanvas::model::AppVersion{"Tarvik", "0.2.0"});
        const double total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        report(bench, total, total);
        benchmark::DoNotOptimize(outcome.imported);
    }
}
BENCHMARK(BM_ImportBankAtOnce)->Name("browser/import_bank_at_once/5000")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DeleteFolder(benchmark::State& bench) {
    for (auto _ : bench) {
        TempDir dir;
        const fs::path root = dir.path() / "presets";
        fill_folder(root / "Big");
        Editor editor(root);
        const loomcanvas::browser::SharedCell shared = loomcanvas::browser::SharedCell::make(
            *editor.parts.cell.borrow()->session().store, std::vector<loomcanvas::model::FactoryPreset>{},
            loomcanvas::Place::user("Big"));
        std::unique_ptr<loomcanvas::Confirm> confirm =
            loomcanvas::browser::folder_delete(shared, {{226, 190, 520, 320}, {972, 700}}, "Big");
        const auto start = Clock::now();
        // Enter on the question, as the user confirms it.
        (void)confirm->input({lc::raw::Keyboard{lc::Key::named(lc::Key::Kind::Enter), {}, true}},
                             *editor.parts.cell.borrow_mut());
        const double starting = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double longest = std::max(starting, editor.tick_until_done(start));
        report(bench, std::chrono::duration<double, std::milli>(Clock::now() - start).count(), longest,
               std::max(starting, editor.longest_cpu));
        if (fs::exists(root / "Big") || shared.borrow()->status != "Deleted \u201CBig\u201D") bench.SkipWithError("delete failed");
    }
}
BENCHMARK(BM_DeleteFolder)->Name("browser/delete_folder/20000")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The folder removed at once, as the store did before: one remove_all.
void BM_DeleteFolderAtOnce(benchmark::State& bench) {
    for (auto _ : bench) {
        TempDir dir;
        fill_folder(dir.path() / "Big");
        const auto start = Clock::now();
        fs::remove_all(dir.path() / "Big");
        const double total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        report(bench, total, total);
    }
}
BENCHMARK(BM_DeleteFolderAtOnce)->Name("browser/delete_folder_at_once/20000")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
