#pragma once

// The product's editor view over a real preset directory in a temporary
// folder, with the preset browser opened the way a faceplate control opens it.

#include <loomcanvas/browser/browser.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/request.hpp>
#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/panel/dialog.hpp>
#include <loomcanvas/presets/preset_io.hpp>
#include <tarvik/faceplate.hpp>

#include <gtest/gtest.h>

#include "view_harness.hpp"
#include "eventually.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace browser_test {

namespace fs = std::filesystem;
namespace lc = loomcanvas::core;
using loomcanvas::browser::PresetBrowser;

inline std::string preset_text(std::string_view name, float low_gain = 3.5f) {
    return "# loomcanvas preset\nformat = 1\nproduct = Tarvik\nversion = 0.2.0\nname = " + std::string(name) +
           "\np1 = " + std::to_string(low_gain) + "\n";
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline EditorParts editor_over(const fs::path& root) {
    EditorParts parts = tarvik_editor();
    parts.cell.borrow_mut()->set_presets(std::make_unique<loomcanvas::host_native::DirStore>(root), {});
    return parts;
}

// An import and export service that only records what it was asked.
class RecordingIo final : public loomcanvas::PresetIo {
public:
    // The text is made at once, as a dialog confirmed with the offered name would.
    void export_text(std::string_view default_name, loomcanvas::ExportText text) override {
        const std::string name(default_name.substr(0, default_name.rfind('.')));
        auto made = text(name);
        exports.push_back({std::string(default_name), made ? *made : "error: " + made.error()});
    }
    void import() override { ++imports; }
    std::optional<loomcanvas::IoEvent> take_event() override { return std::nullopt; }

    struct Export {
        std::string name;
        std::string text;
    };
    std::vector<Export> exports;
    int imports = 0;
};

class TempRoot {
protected:
    TempRoot() {
        char pattern[] = "/tmp/lc-browser-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        temp = pattern;
        root = temp / "presets";
        fs::create_directories(root);
    }
    ~TempRoot() { fs::remove_all(temp); }

    void write(const fs::path& relative, std::string_view name, float low_gain = 3.5f) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << preset_text(name, low_gain);
    }

    fs::path temp;
    fs::path root;
};

class BrowserTest : protected TempRoot, public ::testing::Test, protected ViewHarness {
protected:
    BrowserTest()
        : ViewHarness(editor_over(root), std::make_unique<lc::EmbeddedRaster>(tarvik::faceplate::FACEPLATE), 1000.0) {}

    // Opens the browser as the view's request does, keeping a look at it.
    PresetBrowser& open() {
        auto made = loomcanvas::browser_for(*cell.borrow());
        if (!made) std::abort();
        browser = made.get();
        view.open_panel(std::move(made));
        settle_reads();
        return *browser;
    }
    void request(const loomcanvas::EditorRequest& r) {
        cell.borrow_mut()->model().requests().push_back(r.encode());
        tick();
        settle_reads();
    }

    // The editor reads the store on the store's reader and takes the answers
    // on its ticks: ticks, with the clock held and a generous deadline, until
    // everything asked has been answered and shown.
    void settle_reads() {
        const auto reading = [&] {
            const auto& store = cell.borrow()->session().store;
            return store && store->reading();
        };
        const bool answered = eventually(
            [&] {
                tick(0.0);
                return !reading();
            },
            std::chrono::seconds(60));
        if (!answered) ADD_FAILURE() << "the store never answered";
        tick(0.0);
    }

    // Ticks, with a generous deadline, until the store's worker has no job in
    // hand; each tick is one the window would run meanwhile. Gives the ticks.
    int settle() {
        int ticks = 0;
        const bool finished = eventually(
            [&] {
                if (!cell.borrow()->store_progress()) return true;
                tick();
                ++ticks;
                return false;
            },
            std::chrono::seconds(60));
        if (!finished) ADD_FAILURE() << "store work never finished";
        settle_reads();
        return ticks;
    }

    void click(lc::Point p) {
        move(p);
        down(p);
        up(p);
        settle_reads();
    }
    void key(lc::Key::Kind kind) {
        send(lc::raw::Keyboard{lc::Key::named(kind), {}, true});
        settle_reads();
    }
    void type(std::string_view text) {
        for (char c : text) send(lc::raw::Keyboard{lc::Key::from_char(static_cast<char32_t>(c)), {}, true});
        settle_reads();
    }

    static lc::Point row_point(const lc::Rect& list, std::size_t row) {
        return {list.x + 20.0f, list.y + 3.0f + 18.0f * static_cast<float>(row) + 9.0f};
    }
    std::size_t place_row(std::string_view label) const {
        const auto rows = browser->place_rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].label() == label) return i;
        }
        ADD_FAILURE() << "no place row " << label;
        return 0;
    }
    std::size_t preset_row(std::string_view name) const {
        const auto shown = browser->shown();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i].name == name) return i;
        }
        ADD_FAILURE() << "no preset row " << name;
        return 0;
    }
    void click_place(std::string_view label) { click(row_point(browser->layout().places, place_row(label))); }
    void click_preset(std::string_view name) { click(row_point(browser->layout().presets, preset_row(name))); }
    // Opens a row's menu with its three-dot button and picks an item.
    void row_menu(const lc::Rect& list, std::size_t row, std::size_t item) {
        const lc::Point on_row = row_point(list, row);
        move(on_row);
        const lc::Point dots{list.right() - 19.0f, on_row.y};
        click(dots);
        ASSERT_EQ(view.panel_count(), 2u) << "no row menu";
        click(row_point(view.top_panel_rect(), item));
    }
    void click_footer(loomcanvas::browser::FooterButton button) {
        const auto rect = browser->layout().button_rect(button);
        ASSERT_TRUE(rect.has_value());
        click(rect->center());
    }
    // The confirmation's action button (Delete, Replace).
    void confirm() { click(loomcanvas::dialog::button_rect(view.top_panel_rect(), 1).center()); }

    std::vector<std::string> labels(const loomcanvas::List& list) const {
        std::vector<std::string> out;
        for (std::size_t row = 0; row < list.count(); ++row) out.push_back(list.label(row));
        return out;
    }
    loomcanvas::PresetSession& session() { return cell.borrow_mut()->session(); }
    float low_gain() const { return cell.borrow()->values()[0]; }

    PresetBrowser* browser = nullptr;
};

}  // namespace browser_test
