// The preset browser over a large user library: 10,000 presets in 100
// folders on disk. Opening it (reading the store, building both lists and the
// first drawing), switching place and one keystroke of a search (with the
// redraw each asks for) should each fit in a 16 ms frame. Times are per
// iteration.
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/browser/browser.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace lc = loomcanvas::core;

constexpr int FOLDERS = 100;
constexpr int PER_FOLDER = 100;

// The library on disk, made once for all cases and removed at exit.
class Library {
public:
    Library() {
        char pattern[] = "/tmp/tarvik-bench-browser-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        m_dir = pattern;
        const std::string text = "# loomcanvas preset\nformat = 1\nproduct = Tarvik\nversion = 0.2.0\np1 = 3.5\n";
        for (int f = 0; f < FOLDERS; ++f) {
            const fs::path folder = root() / ("Folder " + std::to_string(f));
            fs::create_directories(folder);
            for (int p = 0; p < PER_FOLDER; ++p) {
                std::ofstream(folder / ("Preset " + std::to_string(f * PER_FOLDER + p) + ".preset")) << text;
            }
        }
    }
    ~Library() { fs::remove_all(m_dir); }
    [[nodiscard]] fs::path root() const { return m_dir / "presets"; }

private:
    fs::path m_dir;
};

const Library& library() {
    static const Library made;
    return made;
}

// Tarvik's editor state over the library, with the engine end it talks to.
struct Editor {
    Editor() {
        auto bridge = loomcanvas::bridge::bridge_with_frame(loomcanvas::model::defaults(tarvik::PARAMS), 1024, 0);
        engine = std::make_unique<loomcanvas::bridge::EngineEnd>(std::move(bridge.engine));
        state = tarvik::state(std::make_unique<loomcanvas::bridge::UiLink>(std::move(bridge.ui)));
        state->set_presets(std::make_unique<loomcanvas::host_native::DirStore>(library().root()), {});
        // The store is read on its reader; the browser opens on what it read.
        while (state->session().store->reading()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            state->collect_store_work();
        }
    }
    std::unique_ptr<loomcanvas::bridge::EngineEnd> engine;
    std::unique_ptr<loomcanvas::EditorState> state;
    lc::Pixmap frame = *lc::Pixmap::create(972, 700);
};

lc::RawEvent key(lc::Key key) { return {lc::raw::Keyboard{key, {}, true}}; }

void BM_BrowserOpen(benchmark::State& bench) {
    Editor editor;
    for (auto _ : bench) {
        auto browser = loomcanvas::browser_for(*editor.state);
        browser->draw(editor.frame, lc::Transform::identity());
        benchmark::DoNotOptimize(browser->shown().size());
        // Each opening asks for the tree afresh; the answers are taken as ticks take them.
        editor.state->collect_store_work();
    }
}
BENCHMARK(BM_BrowserOpen)->Name("browser/open/10000")->Unit(benchmark::kMillisecond);

// Clicks two folders in turn.
void BM_BrowserPlace(benchmark::State& bench) {
    Editor editor;
    auto browser = loomcanvas::browser_for(*editor.state);
    const lc::Rect places = browser->layout().places;
    float row = 2.0f;
    for (auto _ : bench) {
        row = row == 2.0f ? 3.0f : 2.0f;
        const lc::Point p{places.x + 20.0f, places.y + 3.0f + row * 18.0f + 9.0f};
        browser->input({lc::raw::Down{{}, p, lc::Button::left()}}, *editor.state);
        browser->input({lc::raw::Up{{}, p, lc::Button::left()}}, *editor.state);
        browser->draw(editor.frame, lc::Transform::identity());
    }
    if (browser->shown().size() != PER_FOLDER) bench.SkipWithError("the click chose no folder");
}
BENCHMARK(BM_BrowserPlace)->Name("browser/place/10000")->Unit(benchmark::kMillisecond);

// With "preset " typed (every preset matches), each keystroke adds a digit (about
// a tenth still match) or takes it away again.
void BM_BrowserSearch(benchmark::State& bench) {
    Editor editor;
    auto browser = loomcanvas::browser_for(*editor.state);
    for (char c : std::string("preset ")) browser->input(key(lc::Key::from_char(static_cast<char32_t>(c))), *editor.state);
    bool typed = false;
    for (auto _ : bench) {
        typed = !typed;
        browser->input(typed ? key(lc::Key::from_char(U'7')) : key(lc::Key::named(lc::Key::Kind::Backspace)),
                       *editor.state);
        browser->draw(editor.frame, lc::Transform::identity());
    }
    if (browser->shown().size() < 1000) bench.SkipWithError("the search found too little");
}
BENCHMARK(BM_BrowserSearch)->Name("browser/search/10000")->Unit(benchmark::kMillisecond);

}  // namespace
