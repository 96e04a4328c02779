// Store work of the size the user chooses — a bank, a big folder — runs on
// the store's worker while the editor ticks, ends as the same work done at
// once would, and leaves only whole presets when the editor goes mid-way.

#include "fixture.hpp"
#include "eventually.hpp"

#include "eventually.hpp"
#include "fifo_guard.hpp"

#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/presets/library.hpp>
#include <loomcanvas/state/editor_presets.hpp>

#include <map>
#include <set>

namespace browser_test {
namespace {

using loomcanvas::browser::FooterButton;

// Every file under `dir`, hidden ones too, by relative path, with its text.
std::map<std::string, std::string> files_in(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) out[fs::relative(entry.path(), dir).string()] = read_file(entry.path());
    }
    return out;
}

// A bank whose names clash with each other and with "Pad" at the top level.
std::string bank_text(std::size_t sections) {
    std::string text = "# loomcanvas preset library\nlibrary = 1\nproduct = Tarvik\nversion = 0.2.0\n";
    for (std::size_t i = 0; i < sections; ++i) {
        const std::string name = i % 2 ? "Pad" : "Keys/Lead";
        text += "\n[" + name + "]\n" + preset_text("Section " + std::to_string(i), static_cast<float>(i % 24));
    }
    return text;
}

class StoreWork : public BrowserTest {
protected:
    void drop(const fs::path& file) { send(lc::raw::DropFiles{{file}, {400, 300}}); }
    std::optional<std::string> flash() { return session().flash; }
};

TEST_F(StoreWork, BankImportRunsWhileTheEditorTicksAndEndsAsAnImportAtOnce) {
    constexpr std::size_t SECTIONS = 400;
    write("Pad.preset", "Pad");
    const fs::path bank = temp / "Mine.presetbank";
    std::ofstream(bank) << bank_text(SECTIONS);

    // Today's way, all at once, into a twin of the store.
    const fs::path twin = temp / "twin";
    fs::create_directories(twin);
    fs::copy_file(root / "Pad.preset", twin / "Pad.preset");
    loomcanvas::host_native::DirStore at_once(twin);
    const auto library = loomcanvas::parse_library(bank_text(SECTIONS));
    ASSERT_TRUE(library);
    const std::string summary =
        loomcanvas::import_library(at_once, *library, loomcanvas::model::AppVersion{"Tarvik", "0.2.0"}).summary();

    drop(bank);
    // The drop returned with the work in hand, and the faceplate's flash box
    // says how far it has got on every tick until it is done.
    ASSERT_TRUE(cell.borrow()->store_progress());
    std::vector<std::string> shown;
    ASSERT_TRUE(eventually(
        [&] {
            if (!cell.borrow()->store_progress()) return true;
            tick();
            if (flash() && flash()->starts_with("Importing ")) shown.push_back(*flash());
            return false;
        },
        std::chrono::seconds(60)));
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().ends_with(" of 400\u2026")) << shown.back();
    EXPECT_EQ(flash(), summary);
    EXPECT_EQ(summary, "Imported 400 presets (399 renamed)");
    EXPECT_EQ(files_in(root), files_in(twin));
}

// Closed mid-way, the editor leaves whole presets and a record of the import;
// the next one says how far it got, and its Resume brings in exactly the rest.
TEST_F(StoreWork, ClosingTheEditorMidwayLeavesWholePresetsAndTheNextOneResumes) {
    constexpr std::size_t SECTIONS = 300;
    const fs::path bank = temp / "Big.presetbank";
    std::ofstream(bank) << bank_text(SECTIONS);
    const fs::path other = temp / "other";
    {
        ViewHarness editor(editor_over(other), std::make_unique<lc::EmbeddedRaster>(tarvik::faceplate::FACEPLATE), 0);
        editor.send(lc::raw::DropFiles{{bank}, {400, 300}});
        // Closed once the first presets are in, long before the last.
        ASSERT_TRUE(eventually([&] { return fs::exists(other / "Keys") && !fs::is_empty(other / "Keys"); },
                               std::chrono::seconds(60)));
    }
    std::map<std::string, std::string> left = files_in(other);
    std::erase_if(left, [](const auto& file) { return file.first.starts_with(".jobs/"); });
    EXPECT_FALSE(left.empty());
    EXPECT_LT(left.size(), SECTIONS);
    for (const auto& [path, text] : left) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(path.ends_with(".preset"));
        EXPECT_NE(fs::path(path).filename().string().front(), '.');  // no temporary file
        const auto preset = loomcanvas::model::Preset::parse(text);
        ASSERT_TRUE(preset);
        EXPECT_TRUE(preset->name.starts_with("Section "));
    }

    ViewHarness next(editor_over(other), std::make_unique<lc::EmbeddedRaster>(tarvik::faceplate::FACEPLATE), 0);
    const loomcanvas::Confirm* question = nullptr;
    ASSERT_TRUE(eventually([&] {
        next.tick();
        question = dynamic_cast<const loomcanvas::Confirm*>(next.view.top_panel().get());
        return question != nullptr;
    }));
    EXPECT_EQ(question->question(), "The last import stopped after " + std::to_string(left.size()) + " of 300 presets");
    const lc::Point resume = loomcanvas::dialog::button_rect(next.view.top_panel_rect(), 1).center();
    next.move(resume);
    next.down(resume);
    next.up(resume);
    EXPECT_EQ(next.view.panel_count(), 0u);
    ASSERT_TRUE(eventually([&] {
        next.tick();
        return !next.cell.borrow()->store_progress();
    }, std::chrono::seconds(120)));

    // Exactly the bank: every section once, nothing twice, no record left.
    std::map<std::string, std::string> all = files_in(other);
    std::multiset<std::string> names;
    for (const auto& [path, text] : all) names.insert(loomcanvas::model::Preset::parse(text)->name);
    EXPECT_EQ(all.size(), SECTIONS);
    for (std::size_t i = 0; i < SECTIONS; ++i) EXPECT_EQ(names.count("Section " + std::to_string(i)), 1u) << i;
    const std::optional<std::string> flash = next.cell.borrow()->session().flash;
    EXPECT_TRUE(flash && flash->starts_with("Imported " + std::to_string(SECTIONS - left.size()) + " presets"))
        << flash.value_or("(none)");
}

TEST_F(StoreWork, ASecondChangeWhileWorkIsInHandIsRefusedWithTheReason) {
    const fs::path bank = temp / "Mine.presetbank";
    std::ofstream(bank) << bank_text(50);
    PresetBrowser& b = open();
    drop(bank);
    // No tick has taken the job back yet: it is still in hand.
    EXPECT_TRUE(b.status() && b.status()->starts_with("Importing")) << b.status().value_or("(none)");
    drop(bank);
    EXPECT_EQ(flash(), "Couldn't import: presets are still being imported");
    click_footer(FooterButton::SaveAs);
    type("Fresh");
    key(lc::Key::Kind::Enter);
    ASSERT_EQ(view.panel_count(), 2u);
    const auto* dialog = dynamic_cast<const loomcanvas::SaveAs*>(view.top_panel().get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message(), "Couldn't save \u201CFresh\u201D: presets are still being imported");
    key(lc::Key::Kind::Escape);

    settle();
    EXPECT_EQ(flash(), "Imported 50 presets (48 renamed)");
    click_footer(FooterButton::SaveAs);
    type("Fresh");
    key(lc::Key::Kind::Enter);
    EXPECT_EQ(view.panel_count(), 1u);
    EXPECT_TRUE(fs::exists(root / "Fresh.preset"));
}

TEST_F(StoreWork, AFolderOfThousandsGoesAtOnceFromTheListsAndIsDeletedWhileTheEditorTicks) {
    constexpr int PRESETS = 3000;
    fs::create_directories(root / "Big");
    for (int i = 0; i < PRESETS; ++i) std::ofstream(root / "Big" / ("P" + std::to_string(i) + ".preset")) << "x";
    write("Keep.preset", "Keep");
    PresetBrowser& b = open();
    row_menu(b.layout().places, place_row("   Big"), 1);
    confirm();
    EXPECT_TRUE(b.status()->starts_with("Deleting")) << *b.status();
    EXPECT_GE(settle(), 1);
    EXPECT_EQ(b.status(), "Deleted \u201CBig\u201D");
    // Nothing left behind, not even hidden.
    EXPECT_EQ(files_in(root), (std::map<std::string, std::string>{{"Keep.preset", preset_text("Keep")}}));
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
    EXPECT_EQ(labels(b.places()), (std::vector<std::string>{"USER", "   Uncategorised", "   + New Folder"}));
}

// Save As asks before it replaces anything that has the name, and refuses to
// replace what is no preset file at all.
TEST_F(StoreWork, SaveAsAsksForEveryPresetFileAndRefusesWhatIsNone) {
    PresetBrowser& b = open();
    const fs::path taken = root / "Taken.preset";
    const auto save_as_taken = [&] {
        click_footer(FooterButton::SaveAs);
        type("Taken");
        key(lc::Key::Kind::Enter);
    };
    const struct {
        const char* what;
        std::function<void()> make;
    } asked[] = {
        {"binary garbage", [&] { std::ofstream(taken, std::ios::binary) << std::string("\xff\xfe\0\x01", 4); }},
        {"70 MiB", [&] {
             std::ofstream(taken) << "x";
             fs::resize_file(taken, 70u << 20);
         }},
        {"Latin-1", [&] { std::ofstream(taken, std::ios::binary) << "name = Caf\xe9\n"; }},
    };
    for (const auto& c : asked) {
        SCOPED_TRACE(c.what);
        fs::remove(taken);
        c.make();
        const std::string before = read_file(taken);
        save_as_taken();
        ASSERT_EQ(view.panel_count(), 2u);
        const auto* question = dynamic_cast<const loomcanvas::Confirm*>(view.top_panel().get());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->question(), "Replace \u201CTaken\u201D?");
        EXPECT_EQ(read_file(taken), before);
        key(lc::Key::Kind::Escape);
    }
    save_as_taken();
    confirm();
    EXPECT_TRUE(loomcanvas::model::Preset::parse(read_file(taken)));

    fs::remove(taken);
    FifoGuard fifo(taken);
    ASSERT_TRUE(fifo.made());
    const struct {
        const char* what;
        std::function<void()> make;
        const char* message;
    } refused[] = {
        {"FIFO", [] {}, "Couldn't save \u201CTaken\u201D: a pipe has that name"},
        {"folder", [&] { fs::remove(taken); fs::create_directory(taken); }, "Couldn't save \u201CTaken\u201D: a folder has that name"},
        {"device link", [&] { fs::remove(taken); fs::create_symlink("/dev/null", taken); },
         "Couldn't save \u201CTaken\u201D: a device has that name"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        c.make();
        const fs::file_type type = fs::symlink_status(taken).type();
        save_as_taken();
        ASSERT_EQ(view.panel_count(), 2u);
        const auto* dialog = dynamic_cast<const loomcanvas::SaveAs*>(view.top_panel().get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->message(), c.message);
        EXPECT_EQ(fs::symlink_status(taken).type(), type);
        key(lc::Key::Kind::Escape);
    }
    EXPECT_FALSE(fifo.had_to_unblock());
    (void)b;
}

}  // namespace
}  // namespace browser_test

namespace browser_test {
namespace {

// Store failures as the user reads them: what, in quotes, then why, no path.
TEST_F(StoreWork, StoreFailuresNameTheThingAndGiveTheReason) {
    write("Good.preset", "Good");
    std::ofstream(root / "garbage.preset", std::ios::binary) << "\xff\xfe garbage";
    PresetBrowser& b = open();
    click_preset("garbage");
    EXPECT_EQ(b.status(), "Couldn't open \u201Cgarbage\u201D: the file is not valid UTF-8");
    // The next thing that works clears the line.
    click_preset("Good");
    EXPECT_EQ(b.status(), std::nullopt);

    // A name the disk can't hold: 64 four-byte characters and ".preset".
    const std::u32string clef(64, U'\U0001D11E');
    click_footer(FooterButton::SaveAs);
    for (const char32_t c : clef) send(lc::raw::Keyboard{lc::Key::from_char(c), {}, true});
    key(lc::Key::Kind::Enter);
    const auto* dialog = dynamic_cast<const loomcanvas::SaveAs*>(view.top_panel().get());
    ASSERT_NE(dialog, nullptr);
    std::string cut;
    for (int i = 0; i < 31; ++i) cut += "\U0001D11E";
    EXPECT_EQ(dialog->message(), "Couldn't save \u201C" + cut + "\u2026\u201D: the name is too long");
    key(lc::Key::Kind::Escape);
    key(lc::Key::Kind::Escape);

    // A file where the store's folder should be.
    const fs::path blocker = temp / "blocker";
    std::ofstream(blocker) << "not a folder";
    ViewHarness blocked(editor_over(blocker / "presets"), std::make_unique<lc::EmbeddedRaster>(tarvik::faceplate::FACEPLATE),
                        0);
    auto state = blocked.cell.borrow_mut();
    EXPECT_EQ(state->write_user_preset("One", std::nullopt).error(), "Couldn't save \u201COne\u201D: a file is in the way");
    EXPECT_EQ(state->session().store->create_folder().error(), "Couldn't create \u201CNew Folder\u201D: a file is in the way");
}

}  // namespace
}  // namespace browser_test
