// Store work the user sizes, done on the store's worker while the editor's
// view ticks every 16 ms as a host's timer would: a 5,000-section bank
// imported, a folder of 20,000 presets deleted. Each case reports the longest
// tick during the work (the editor's freeze; the goal is 16 ms at most) and
// the work's total time, beside the same work done at once on the calling
// thread as before ("at_once"). One iteration each: the work changes the disk.
// The "presets/" cases run the editor with the browser open while other
// processes change the same store, as other instances of the plug-in would.
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/browser/browser.hpp>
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
#include <cmath>
#include <cstdint>
#include <functional>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <time.h>

#include <sys/wait.h>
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

void fill_folder(const fs::path& folder, int first = 0, int count = FOLDER_PRESETS) {
    fs::create_directories(folder);
    for (int i = first; i < first + count; ++i) std::ofstream(folder / ("P" + std::to_string(i) + ".preset")) << preset(i);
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

// Another process, forked while this one has no other thread: it waits for
// the go and then runs `work`, whose answer is its exit status.
class Child {
public:
    explicit Child(const std::function<int(int report)>& work) {
        int go[2];
        int back[2];
        if (::pipe(go) != 0 || ::pipe(back) != 0) std::abort();
        m_pid = ::fork();
        if (m_pid < 0) std::abort();
        if (m_pid == 0) {
            ::close(go[1]);
            ::close(back[0]);
            char c = 0;
            const bool started = ::read(go[0], &c, 1) == 1;
            ::_exit(started ? work(back[1]) : 2);
        }
        ::close(go[0]);
        ::close(back[1]);
        m_go = go[1];
        m_back = back[0];
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (m_go >= 0) ::close(m_go);
        ::close(m_back);
        if (!m_status) ::waitpid(m_pid, nullptr, 0);
    }
    void go() {
        const char c = 'g';
        if (::write(m_go, &c, 1) != 1) std::abort();
        ::close(std::exchange(m_go, -1));
    }
    // Whether it has ended; never waits.
    bool ended() {
        int status = 0;
        if (!m_status && ::waitpid(m_pid, &status, WNOHANG) == m_pid) m_status = status;
        return m_status.has_value();
    }
    [[nodiscard]] bool succeeded() const { return m_status && WIFEXITED(*m_status) && WEXITSTATUS(*m_status) == 0; }
    // What the child wrote to its report pipe; waits for its end.
    std::int64_t reported() const {
        std::int64_t value = 0;
        return ::read(m_back, &value, sizeof value) == sizeof value ? value : -1;
    }

private:
    pid_t m_pid = -1;
    int m_go = -1;
    int m_back = -1;
    std::optional<int> m_status;
};

// The editor of `Editor` with the preset browser open, timed tick by tick.
struct BrowsingEditor {
    explicit BrowsingEditor(const fs::path& root) : editor(root) {
        auto made = loomcanvas::browser_for(*editor.parts.cell.borrow());
        browser = made.get();
        editor.view.open_panel(std::move(made));
        (void)editor.view.render(editor.frame);
    }

    // One tick with its drawing, as the window's timer runs it; its length is
    // kept, and its CPU time on this thread, which other processes' load does
    // not stretch.
    void tick(const Clock::time_point start) {
        const auto before = Clock::now();
        const double cpu_before = Editor::thread_cpu_ms();
        editor.view.tick(std::chrono::duration<double, std::milli>(before - start).count());
        (void)editor.view.render(editor.frame);
        ticks.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        cpu_ticks.push_back(Editor::thread_cpu_ms() - cpu_before);
    }

    void report_ticks(benchmark::State& bench) {
        std::sort(ticks.begin(), ticks.end());
        std::sort(cpu_ticks.begin(), cpu_ticks.end());
        const auto p99 = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(ticks.size())));
        bench.counters["longest_tick_ms"] = ticks.back();
        bench.counters["p99_tick_ms"] = ticks[std::max<std::size_t>(p99, 1) - 1];
        bench.counters["longest_tick_cpu_ms"] = cpu_ticks.back();
        bench.counters["p99_tick_cpu_ms"] = cpu_ticks[std::max<std::size_t>(p99, 1) - 1];
        bench.counters["ticks_over_16ms"] =
            static_cast<double>(std::count_if(ticks.begin(), ticks.end(), [](double t) { return t > 16.0; }));
        bench.counters["ticks"] = static_cast<double>(ticks.size());
    }

    [[nodiscard]] bool shows(const std::string& name) const {
        const auto shown = browser->shown();
        return std::any_of(shown.begin(), shown.end(), [&](const auto& e) { return e.name == name; });
    }

    Editor editor;
    loomcanvas::browser::PresetBrowser* browser;  // owned by the view while open
    std::vector<double> ticks;
    std::vector<double> cpu_ticks;
};

void click(loomcanvas::EditorView& view, lc::Point p) {
    (void)view.handle({lc::raw::Down{{}, p, lc::Button::left()}});
    (void)view.handle({lc::raw::Up{{}, p, lc::Button::left()}});
}

void press(loomcanvas::EditorView& view, lc::Key key) { (void)view.handle({lc::raw::Keyboard{key, {}, true}}); }

// The user's next action in the browser: a place, a preset, a search
// keystroke and its undoing, a step down the list, Save As opened and closed.
void browse(BrowsingEditor& open, int n) {
    loomcanvas::EditorView& view = open.editor.view;
    const auto& layout = open.browser->layout();
    switch (n % 7) {
        case 0: click(view, {layout.places.x + 20.0f, layout.places.y + 3.0f + 3.5f * 18.0f}); break;
        case 1: click(view, {layout.presets.x + 20.0f, layout.presets.y + 3.0f + 9.0f}); break;
        case 2: press(view, lc::Key::from_char(U'p')); break;
        case 3: press(view, lc::Key::named(lc::Key::Kind::Backspace)); break;
        case 4: press(view, lc::Key::named(lc::Key::Kind::ArrowDown)); break;
        case 5:
            if (const auto button = layout.button_rect(loomcanvas::browser::FooterButton::SaveAs)) {
                click(view, {button->x + button->width / 2.0f, button->y + button->height / 2.0f});
            }
            break;
        default:
            // Closes Save As, never the browser.
            if (view.panel_count() > 1) press(view, lc::Key::named(lc::Key::Kind::Escape));
            break;
    }
}

// Two other processes each import the 5,000-section bank into the store while
// the user works in the open browser between the editor's 16 ms ticks.
void BM_TickWhileImporting(benchmark::State& bench) {
    const std::string text = bank();
    for (auto _ : bench) {
        TempDir dir;
        const fs::path root = dir.path() / "presets";
        fs::create_directories(root);
        const auto import = [&](int) {
            loomcanvas::host_native::DirStore store(root);
            const auto library = loomcanvas::parse_library(text);
            if (!library) return 1;
            const auto outcome =
                loomcanvas::import_library(store, *library, loomcanvas::model::AppVersion{"Tarvik", "0.2.0"});
            return outcome.imported == BANK_SECTIONS ? 0 : 1;
        };
        Child first(import);
        Child second(import);
        BrowsingEditor open(root);
        const auto start = Clock::now();
        first.go();
        second.go();
        double longest_action = 0.0;
        std::optional<Clock::time_point> ended;
        // Until the imports have ended and the watch has had a second to show the last of them.
        for (int n = 1; !ended || Clock::now() - *ended < std::chrono::seconds(1); ++n) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(16 * n));
            open.tick(start);
            const auto before = Clock::now();
            browse(open, n);
            longest_action = std::max(longest_action, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            if (!ended && first.ended() && second.ended()) ended = Clock::now();
            if (Clock::now() - start > std::chrono::seconds(120)) break;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        open.report_ticks(bench);
        bench.counters["longest_action_ms"] = longest_action;
        if (!ended || !first.succeeded() || !second.succeeded()) bench.SkipWithError("an import failed");
        if (open.editor.view.panel_count() == 0) bench.SkipWithError("the browser closed");
    }
}
BENCHMARK(BM_TickWhileImporting)->Name("presets/tick_while_importing")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// 20,000 presets in 20 folders with the browser open; another process makes
// 1,000 changes (saves, renames, deletes), the last a save at the top level.
// Reports the longest tick and how long after that last change the browser shows it.
void BM_Watch20000(benchmark::State& bench) {
    constexpr int FOLDERS = 20;
    constexpr int PER_FOLDER = FOLDER_PRESETS / FOLDERS;
    constexpr int CHANGES = 1000;
    for (auto _ : bench) {
        TempDir dir;
        const fs::path root = dir.path() / "presets";
        for (int f = 0; f < FOLDERS; ++f) fill_folder(root / ("F" + std::to_string(f)), f * PER_FOLDER, PER_FOLDER);
        Child changer([&](int report) {
            loomcanvas::host_native::DirStore store(root);
            bool ok = true;
            for (int i = 0; i + 1 < CHANGES; ++i) {
                const int k = (i / 3) * FOLDERS + i % FOLDERS;  // a different preset each time
                const std::string folder = "F" + std::to_string(k / PER_FOLDER);
                const std::string name = "P" + std::to_string(k);
                switch (i % 3) {
                    case 0: ok = store.write({folder, "Saved " + std::to_string(i)}, preset(i)).ok() && ok; break;
                    case 1: ok = store.rename({folder, name}, "Renamed " + std::to_string(i)).ok() && ok; break;
                    default: ok = store.remove({folder, name}).ok() && ok; break;
                }
            }
            ok = store.write({std::nullopt, "Last change"}, preset(0)).ok() && ok;
            const std::int64_t at = Clock::now().time_since_epoch().count();
            ok = ::write(report, &at, sizeof at) == sizeof at && ok;
            return ok ? 0 : 1;
        });
        BrowsingEditor open(root);
        const auto start = Clock::now();
        changer.go();
        bool shown = false;
        for (int n = 1; !shown && Clock::now() - start < std::chrono::seconds(30); ++n) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(16 * n));
            open.tick(start);
            shown = open.shows("Last change");
        }
        const auto seen = Clock::now();
        while (!changer.ended()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const Clock::time_point last{Clock::duration{changer.reported()}};
        bench.SetIterationTime(std::chrono::duration<double>(seen - start).count());
        open.report_ticks(bench);
        bench.counters["changes_ms"] = std::chrono::duration<double, std::milli>(last - start).count();
        bench.counters["refresh_latency_ms"] = std::chrono::duration<double, std::milli>(seen - last).count();
        if (!shown || !changer.succeeded()) bench.SkipWithError("the last change never showed");
    }
}
BENCHMARK(BM_Watch20000)->Name("presets/watch_20000")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
