// The editor's thread never waits on the disk: every listing, preset text and
// name check of a browsing session, and every save in place, rename, move, delete and new
// folder, runs on the store's reader, and the session still ends as it would have.

#include "fixture.hpp"

#include <loomcanvas/presets/store.hpp>

#include <mutex>
#include <thread>

namespace browser_test {
namespace {

using loomcanvas::Folder;
using loomcanvas::Place;
using loomcanvas::PresetPath;
using loomcanvas::PresetStamp;
using loomcanvas::PresetStore;
using loomcanvas::browser::FooterButton;
using loomcanvas::host_native::DirStore;
namespace lm = loomcanvas::model;

// The looks at the store made on one thread, by name.
struct Looks {
    std::thread::id thread = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::string> seen;
};

// A DirStore that notes every look at the disk made on the watched thread.
// Its copies for other threads note theirs too, so a look moved to the
// wrong store object is still seen.
class NotingStore final : public PresetStore {
public:
    NotingStore(fs::path root, std::shared_ptr<Looks> looks) : m_disk(std::move(root)), m_looks(std::move(looks)) {}

    std::vector<Folder> tree() const override { return note("tree"), m_disk.tree(); }
    std::optional<std::string> read(const PresetPath& p) const override { return note("read"), m_disk.read(p); }
    bool exists(const PresetPath& p) const override { return note("exists"), m_disk.exists(p); }
    std::vector<std::string> folder_names() const override { return note("folder_names"), m_disk.folder_names(); }
    lm::Result<std::string> load_text(const PresetPath& p) const override {
        return note("load_text"), m_disk.load_text(p);
    }
    lm::Result<bool> occupied(const PresetPath& p) const override { return note("occupied"), m_disk.occupied(p); }
    lm::Result<std::optional<PresetStamp>> stamp(const PresetPath& p) const override {
        return note("stamp"), m_disk.stamp(p);
    }

    lm::Status write(const PresetPath& p, std::string_view t) override { return note("write"), m_disk.write(p, t); }
    lm::Status remove(const PresetPath& p) override { return note("remove"), m_disk.remove(p); }
    lm::Status add_folder(std::string_view n) override { return note("add_folder"), m_disk.add_folder(n); }
    lm::Status rename_folder(std::string_view a, std::string_view b) override { return note("rename_folder"), m_disk.rename_folder(a, b); }
    lm::Status remove_folder(std::string_view n) override { return note("remove_folder"), m_disk.remove_folder(n); }
    lm::Status rename(const PresetPath& p, std::string_view n) override { return note("rename"), m_disk.rename(p, n); }
    lm::Status move_to(const PresetPath& p, std::optional<std::string_view> f) override { return note("move_to"), m_disk.move_to(p, f); }
    lm::Result<std::string> create_folder() override { return note("create_folder"), m_disk.create_folder(); }
    lm::Result<bool> write_new(const PresetPath& p, std::string_view t) override { return note("write_new"), m_disk.write_new(p, t); }
    lm::Result<bool> replace(const PresetPath& p, std::string_view t, const PresetStamp& s) override {
        return note("replace"), m_disk.replace(p, t, s);
    }
    std::unique_ptr<loomcanvas::StoreWatch> watch() const override { return m_disk.watch(); }
    std::unique_ptr<PresetStore> for_worker() const override {
        return std::make_unique<NotingStore>(m_disk.location(), m_looks);
    }

private:
    int note(const char* what) const {
        if (std::this_thread::get_id() != m_looks->thread) return 0;
        const std::lock_guard lock(m_looks->mutex);
        m_looks->seen.emplace_back(what);
        return 0;
    }

    DirStore m_disk;
    std::shared_ptr<Looks> m_looks;
};

class EditorThread : public BrowserTest {
protected:
    EditorThread() {
        write("Alpha.preset", "Alpha", 1.0f);
        write("Pads/Soft.preset", "Soft", 2.0f);
        write("Pads/Warm.preset", "Warm", 3.0f);
        cell.borrow_mut()->set_presets(std::make_unique<NotingStore>(root, looks), {});
    }
    std::vector<std::string> editor_looks() {
        const std::lock_guard lock(looks->mutex);
        return looks->seen;
    }
    void step(loomcanvas::StepDirection direction) {
        ASSERT_TRUE(cell.borrow_mut()->step_preset(direction).ok());
        settle_reads();
    }

    std::shared_ptr<Looks> looks = std::make_shared<Looks>();
};

TEST_F(EditorThread, BrowsingLooksAtTheStoreOnlyAwayFromTheEditor) {
    PresetBrowser& b = open();
    EXPECT_EQ(labels(b.places()), (std::vector<std::string>{"USER", "   Uncategorised", "   Pads", "   + New Folder"}));

    // Places, presets, a search and the list keys.
    click_place("   Pads");
    click_preset("Warm");
    EXPECT_EQ(session().name, "Warm");
    EXPECT_FLOAT_EQ(low_gain(), 3.0f);
    type("so");
    ASSERT_EQ(b.shown().size(), 1u);
    EXPECT_EQ(b.shown()[0].name, "Soft");
    key(lc::Key::Kind::Backspace);
    key(lc::Key::Kind::Backspace);
    key(lc::Key::Kind::ArrowUp);
    key(lc::Key::Kind::Enter);
    EXPECT_EQ(session().name, "Soft");

    // Stepping, quicker than the reads: the steps add up.
    ASSERT_TRUE(cell.borrow_mut()->step_preset(loomcanvas::StepDirection::Forward).ok());
    step(loomcanvas::StepDirection::Forward);
    EXPECT_EQ(session().name, "Alpha") << "Soft, Warm, then round to the top level";
    step(loomcanvas::StepDirection::Backward);
    EXPECT_EQ(session().name, "Warm");

    // Save over the loaded preset.
    click_footer(FooterButton::Save);
    EXPECT_EQ(session().flash, "Saved \u201CWarm\u201D");

    // Save As over a taken name asks first; the folder list is the one last read.
    click_footer(FooterButton::SaveAs);
    const auto* dialog = dynamic_cast<const loomcanvas::SaveAs*>(view.top_panel().get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->chosen_folder(), "Pads");
    key(lc::Key::Kind::Enter);
    ASSERT_NE(dynamic_cast<const loomcanvas::Confirm*>(view.top_panel().get()), nullptr) << "Replace “Warm”?";
    key(lc::Key::Kind::Escape);
    ASSERT_EQ(view.panel_count(), 1u);

    // The menus and questions, and a change of the browser's own, read afresh.
    row_menu(b.layout().presets, preset_row("Warm"), 1);
    EXPECT_EQ(labels(*dynamic_cast<const loomcanvas::List*>(view.top_panel().get())),
              (std::vector<std::string>{"Uncategorised"}));
    key(lc::Key::Kind::Escape);
    row_menu(b.layout().places, place_row("   Pads"), 1);
    key(lc::Key::Kind::Escape);
    row_menu(b.layout().presets, preset_row("Warm"), 0);
    type("Hot");
    key(lc::Key::Kind::Enter);
    EXPECT_EQ(labels(b.presets()), (std::vector<std::string>{"Hot", "Soft"}));
    click_place("   + New Folder");
    key(lc::Key::Kind::Escape);
    EXPECT_EQ(labels(b.places()),
              (std::vector<std::string>{"USER", "   Uncategorised", "   New Folder", "   Pads", "   + New Folder"}));
    EXPECT_TRUE(fs::is_directory(root / "New Folder"));

    // A folder renamed; a preset moved into it and then deleted there.
    row_menu(b.layout().places, place_row("   New Folder"), 0);
    type("Keys");
    key(lc::Key::Kind::Enter);
    EXPECT_TRUE(fs::is_directory(root / "Keys"));
    click_place("   Pads");
    row_menu(b.layout().presets, preset_row("Hot"), 1);
    ASSERT_EQ(labels(*dynamic_cast<const loomcanvas::List*>(view.top_panel().get())),
              (std::vector<std::string>{"Uncategorised", "Keys"}));
    click(row_point(view.top_panel_rect(), 1));
    EXPECT_TRUE(fs::exists(root / "Keys" / "Hot.preset"));
    EXPECT_EQ(session().place, Place::user("Keys"));
    click_place("   Keys");
    row_menu(b.layout().presets, preset_row("Hot"), 2);
    confirm();
    EXPECT_FALSE(fs::exists(root / "Keys" / "Hot.preset"));
    EXPECT_EQ(b.status(), "Deleted “Hot”");
    EXPECT_EQ(session().place, std::nullopt);

    EXPECT_EQ(editor_looks(), std::vector<std::string>{});
}

}  // namespace
}  // namespace browser_test
