/*
 * Exercises the preset browser through a live view: tests write preset files under a root folder,
 * open the browser, send keys and pointer events, then check the lists, the panels, the files on
 * disk and the session. The session holds the current preset's name and place, which have to stay
 * in step with loads, renames, moves and deletes. Panels stack, so a count of 1 is the browser
 * alone and 2 is the browser with a prompt, menu or question over it. Store reads and outside
 * changes arrive over ticks, which is why some checks settle or poll first. The geometry test at
 * the end needs no view.
 */
#include "fixture.hpp"

#include "eventually.hpp"

#include <loomcanvas/browser/flows.hpp>
#include <loomcanvas/browser/geometry.hpp>
#include <loomcanvas/browser/save_as.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/text/fallback.hpp>

#include "requirement.hpp"

#include <algorithm>
#include <functional>

namespace browser_test {
namespace {

using loomcanvas::Place;
using loomcanvas::browser::FooterButton;

// Rows are looked up and compared by their whole label, so the three spaces of indent are part of
// the string. Headers such as "USER" have none.
const std::string UNCATEGORISED = "   Uncategorised";

TEST_F(BrowserTest, RequestsOpenTheBrowserAndSaveAsWhereTheEditorCentresThem) {
    write("Warm.preset", "Warm");
    request(loomcanvas::EditorRequest::open_browser(0));
    ASSERT_EQ(view.panel_count(), 1u);
    // Centred in the 972 by 700 editor: (972 - 520) / 2 = 226 and (700 - 320) / 2 = 190. The 280
    // by 130 save-as dialog works out the same way to 346 and 285.
    EXPECT_EQ(view.top_panel_rect(), (lc::Rect{226, 190, 520, 320}));
    EXPECT_TRUE(view.takes_text());
    key(lc::Key::Kind::Escape);
    ASSERT_EQ(view.panel_count(), 0u);

    request(loomcanvas::EditorRequest::open_save_as(0));
    ASSERT_EQ(view.panel_count(), 1u);
    EXPECT_EQ(view.top_panel_rect(), (lc::Rect{346, 285, 280, 130}));
    key(lc::Key::Kind::Escape);

    // Save with nothing to save in place asks for a name.
    request(loomcanvas::EditorRequest::save_preset(0));
    ASSERT_EQ(view.panel_count(), 1u);
    EXPECT_EQ(view.top_panel_rect(), (lc::Rect{346, 285, 280, 130}));
}

// A harness of its own, which is never given presets, stands in for an editor without a store.
// Both requests must then be taken without putting up a panel.
TEST_F(BrowserTest, WithoutAStoreNeitherOpens) {
    ViewHarness bare(tarvik_editor(), std::make_unique<lc::EmbeddedRaster>(tarvik::faceplate::FACEPLATE), 0.0);
    for (const auto& r : {loomcanvas::EditorRequest::open_browser(0), loomcanvas::EditorRequest::open_save_as(0)}) {
        // The request goes encoded into this harness's own model queue, and the tick is what makes
        // the editor act on it.
        bare.cell.borrow_mut()->model().requests().push_back(r.encode());
        bare.tick();
        EXPECT_EQ(bare.view.panel_count(), 0u);
    }
}

TEST_F(BrowserTest, ListsPlacesAndLoadsOnClickAndEnter) {
    write("Warm.preset", "Warm", 2.0f);
    write("Cold.preset", "Cold", 4.0f);
    write("Pads/Wash.preset", "Wash", 6.0f);
    fs::create_directories(root / "Empty");
    PresetBrowser& b = open();
    // Row 0 is a header, row 1 is the top level of the store, then come the folders by name, and
    // the last row is an action. A folder with no presets is still listed, so it can be chosen.
    EXPECT_EQ(labels(b.places()),
              (std::vector<std::string>{"USER", UNCATEGORISED, "   Empty", "   Pads", "   + New Folder"}));
    EXPECT_EQ(b.places().selected(), 1u);
    EXPECT_EQ(labels(b.presets()), (std::vector<std::string>{"Cold", "Warm"}));

    // A header is not a place: pressing it selects nothing.
    click(row_point(b.layout().places, 0));
    EXPECT_EQ(b.places().selected(), 1u);

    click_place("   Pads");
    EXPECT_EQ(labels(b.presets()), (std::vector<std::string>{"Wash"}));
    click_preset("Wash");
    EXPECT_EQ(session().name, "Wash");
    EXPECT_EQ(session().place, Place::user("Pads"));
    EXPECT_FLOAT_EQ(low_gain(), 6.0f);
    EXPECT_EQ(b.presets().selected(), 0u);

    // The list is now Cold, Warm. The arrows reach row 1 and Enter loads it, and the browser stays
    // open afterwards, as it does after a click.
    click_place(UNCATEGORISED);
    key(lc::Key::Kind::ArrowDown);
    key(lc::Key::Kind::ArrowDown);
    key(lc::Key::Kind::Enter);
    EXPECT_EQ(session().name, "Warm");
    EXPECT_FLOAT_EQ(low_gain(), 2.0f);
    EXPECT_EQ(view.panel_count(), 1u);

    // A preset that went away meanwhile says so and loads nothing.
    fs::remove(root / "Cold.preset");
    click_preset("Cold");
    EXPECT_EQ(b.status(), "\u201CCold\u201D has gone");
    EXPECT_EQ(session().name, "Warm");
    render();
}

TEST_F(BrowserTest, FactoryPresetsLoadButNeitherDragNorSaveInPlace) {
    write("Mine.preset", "Mine");
    // Replaces the presets with a store on the same root plus factory entries of folder, name and
    // text. The two Bass entries are not adjacent, yet they must come out as one Bass row holding
    // both.
    cell.borrow_mut()->set_presets(std::make_unique<loomcanvas::host_native::DirStore>(root),
                                   {{"Bass", "Deep", preset_text("Deep", 5.0f)},
                                    {"Lead", "Saw", preset_text("Saw")},
                                    {"Bass", "Thump", preset_text("Thump")}});
    PresetBrowser& b = open();
    EXPECT_EQ(labels(b.places()), (std::vector<std::string>{"FACTORY", "   Bass", "   Lead", "USER", UNCATEGORISED,
                                                            "   + New Folder"}));
    click_place("   Bass");
    EXPECT_EQ(labels(b.presets()), (std::vector<std::string>{"Deep", "Thump"}));
    click_preset("Deep");
    EXPECT_EQ(session().place, Place::factory("Bass"));
    EXPECT_FLOAT_EQ(low_gain(), 5.0f);

    const lc::Point from = row_point(b.layout().presets, preset_row("Thump"));
    const lc::Point top_level = row_point(b.layout().places, place_row(UNCATEGORISED));
    // The same press and move that would drag a user preset must not even start a drag here.
    // Asking drop_target directly checks the second guard: a factory row has no target, not even a
    // user place.
    down(from);
    move(top_level);
    EXPECT_FALSE(b.dragging());
    EXPECT_FALSE(b.drop_target(preset_row("Thump"), top_level));
    up(top_level);

    // "e" is in Deep and Mine but not in Saw or Thump. Results from all places share one list,
    // factory first, so each label also names its place.
    type("e");
    EXPECT_EQ(labels(b.presets()), (std::vector<std::string>{"Deep  ·  Factory · Bass",
                                                             "Mine  ·  User · Uncategorised"}));

    // Reopened, the browser starts at the current preset.
    key(lc::Key::Kind::Escape);
    PresetBrowser& again = open();
    EXPECT_EQ(again.selected(), Place::factory("Bass"));
    EXPECT_EQ(again.presets().selected(), 0u);
    // The current preset is a factory one and can't be written in place, so Save falls through to
    // the save-as dialog, recognised by its size.
    click_footer(FooterButton::Save);
    ASSERT_EQ(view.panel_count(), 2u);
    EXPECT_EQ(view.top_panel_rect(), (lc::Rect{346, 285, 280, 130}));
}

TEST_F(BrowserTest, SearchFindsNamesInEveryPlaceAndAPlaceClearsIt) {
    write("Soft PAD.preset", "Soft PAD");
    write("Lead.preset", "Lead");
    write("Pads/Pad Wash.preset", "Pad Wash");
    write("Pads/Drone.preset", "Drone");
    PresetBrowser& b = open();
    // Matching ignores case and looks at preset names only: "Soft PAD" and "Pad Wash" match, while
    // "Drone" does not, though its folder is called Pads.
    type("pad");
    EXPECT_EQ(labels(b.presets()), (std::vector<std::string>{"Soft PAD  \u00B7  User \u00B7 Uncategorised",
                                                             "Pad Wash  \u00B7  User \u00B7 Pads"}));
    // Typing went to the search field, and loading by Enter still works on the results.
    key(lc::Key::Kind::ArrowDown);
    key(lc::Key::Kind::ArrowDown);
    key(lc::Key::Kind::Enter);
    EXPECT_EQ(session().name, "Pad Wash");
    EXPECT_EQ(session().place, Place::user("Pads"));

    // Choosing a place ends the search: the field empties and the list goes back to that one
    // place, with plain names and no place after them.
    click_place(UNCATEGORISED);
    EXPECT_EQ(b.search().text(), "");
    EXPECT_EQ(labels(b.presets()), (std::vector<std::string>{"Lead", "Soft PAD"}));
    render();
}

// Hebrew typed into the search finds Hebrew names; the field holds it against
// its right edge, where a click finds its first letter, and the arrows move
// the caret the way it looks.
TEST_F(BrowserTest, SearchingInHebrewByKeysAndPointer) {
    // The caret and click checks below depend on where real glyphs land, so they need a font that
    // covers Hebrew.
    if (!loomcanvas::text::FallbackFaces().family_for(U'\u05E9')) {
        TARVIK_MISSING("a font for Hebrew (Debian package fonts-dejavu-core)");
    }
    write("Cold.preset", "Cold");
    write("Warm \u05E9\u05DC\u05D5\u05DD.preset", "Warm \u05E9\u05DC\u05D5\u05DD");
    write("Pads/\u05E9\u05DC\u05D5\u05DD.preset", "\u05E9\u05DC\u05D5\u05DD");
    PresetBrowser& b = open();
    // The two letters begin the Hebrew word in both names, so the word is found in the middle of
    // one and at the start of the other.
    for (const char32_t c : {U'\u05E9', U'\u05DC'}) send(lc::raw::Keyboard{lc::Key::from_char(c), {}, true});
    EXPECT_EQ(labels(b.presets()),
              (std::vector<std::string>{"Warm \u05E9\u05DC\u05D5\u05DD  \u00B7  User \u00B7 Uncategorised",
                                        "\u05E9\u05DC\u05D5\u05DD  \u00B7  User \u00B7 Pads"}));
    // The cursor counts characters, not bytes: after two letters it is 2, though they take four
    // bytes in UTF-8. Left finds it already at the left end and leaves it at 2, Right steps back
    // to 1, and Home goes to 0, the right end.
    const struct {
        lc::Key::Kind key;
        std::size_t cursor;
    } steps[] = {
        {lc::Key::Kind::ArrowLeft, 2},   // the end of Hebrew is its left end
        {lc::Key::Kind::ArrowRight, 1},  // towards the start
        {lc::Key::Kind::Home, 0},
    };
    for (const auto& step : steps) {
        key(step.key);
        EXPECT_EQ(b.search().cursor_index(), step.cursor);
    }
    click({b.layout().search.right() - 6.0f, b.layout().search.center().y});
    EXPECT_EQ(b.search().cursor_index(), 0u);
    // x_of(0) is the offset of the first letter's caret, which for right-to-left text is the width
    // of the whole text. Going that far left of the right-hand edge and 2 more lands just past the
    // last letter, so the cursor becomes 2.
    click({b.layout().search.right() - 6.0f - b.search().x_of(0) - 2.0f, b.layout().search.center().y});
    EXPECT_EQ(b.search().cursor_index(), 2u);
    render();
}

TEST_F(BrowserTest, NewFolderTwiceEachWithItsRenamePrompt) {
    PresetBrowser& b = open();
    // The folder is made on disk at once under a default name, and only then is a new name asked
    // for. Escape therefore keeps "New Folder", and the second one has to take "New Folder 2".
    click_place("   + New Folder");
    EXPECT_TRUE(fs::is_directory(root / "New Folder"));
    ASSERT_EQ(view.panel_count(), 2u);
    const lc::Rect places = b.layout().places;
    // The prompt lies exactly over the new folder's row: 3 of padding, then two rows of 18 for
    // USER and Uncategorised, inset by 1 on either side.
    EXPECT_EQ(view.top_panel_rect(), (lc::Rect{places.x + 1, places.y + 3 + 2 * 18, places.width - 2, 18}));
    EXPECT_EQ(b.selected(), Place::user("New Folder"));
    key(lc::Key::Kind::Escape);

    click_place("   + New Folder");
    EXPECT_TRUE(fs::is_directory(root / "New Folder 2"));
    ASSERT_EQ(view.panel_count(), 2u);
    // Typing replaces the name on offer, and the spaces around the new one are trimmed before the
    // folder is renamed.
    type("  Leads ");
    key(lc::Key::Kind::Enter);
    EXPECT_EQ(view.panel_count(), 1u);
    EXPECT_TRUE(fs::is_directory(root / "Leads"));
    EXPECT_FALSE(fs::exists(root / "New Folder 2"));
    EXPECT_EQ(b.selected(), Place::user("Leads"));
    EXPECT_EQ(labels(b.places()), (std::vector<std::string>{"USER", UNCATEGORISED, "   Leads", "   New Folder",
                                                            "   + New Folder"}));
    // Leads sorts ahead of New Folder, so the renamed folder moves up to row 2 and the selection
    // has to follow it there.
    EXPECT_EQ(b.places().selected(), 2u);
    EXPECT_EQ(b.status(), std::nullopt);
}

TEST_F(BrowserTest, RowMenusRenameAndReportStoreFailuresInItsWords) {
    write("Warm.preset", "Warm");
    write("Cold.preset", "Cold");
    write("Pads/Wash.preset", "Wash");
    PresetBrowser& b = open();
    click_preset("Warm");
    ASSERT_EQ(session().name, "Warm");

    // The last argument picks the menu item. As used in these tests, a preset's menu has rename at
    // 0, move at 1 and delete at 2, while a folder's has rename at 0 and delete at 1.
    row_menu(b.layout().presets, preset_row("Warm"), 0);
    ASSERT_EQ(view.panel_count(), 2u);
    type("Hot");
    key(lc::Key::Kind::Enter);
    EXPECT_TRUE(fs::exists(root / "Hot.preset"));
    EXPECT_FALSE(fs::exists(root / "Warm.preset"));
    // The renamed preset is the current one, so the session must take the new name too, or it
    // would go on naming a file that no longer exists.
    EXPECT_EQ(session().name, "Hot");
    EXPECT_EQ(labels(b.presets()), (std::vector<std::string>{"Cold", "Hot"}));

    // Taken and forbidden names: the store's message on the status line, nothing renamed.
    const struct {
        const char* typed;
        std::string status;
    } refused[] = {
        {"Cold", "a preset called \"Cold\" already exists"},
        {"a/b", "\"a/b\" can't be a preset name (no / \\ : or leading dot)"},
    };
    // A refused name closes the prompt as well, leaving only the browser, so each case opens the
    // menu afresh. Hot.preset must still be there after both.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        row_menu(b.layout().presets, preset_row("Hot"), 0);
        type(c.typed);
        key(lc::Key::Kind::Enter);
        EXPECT_EQ(b.status(), c.status);
        EXPECT_EQ(view.panel_count(), 1u);
        EXPECT_TRUE(fs::exists(root / "Hot.preset"));
    }

    // The folder holding the current preset is renamed: the preset's place follows.
    click_place("   Pads");
    click_preset("Wash");
    row_menu(b.layout().places, place_row("   Pads"), 0);
    type("Beds");
    key(lc::Key::Kind::Enter);
    EXPECT_TRUE(fs::exists(root / "Beds" / "Wash.preset"));
    EXPECT_EQ(session().place, Place::user("Beds"));
    EXPECT_EQ(b.selected(), Place::user("Beds"));
    // The refusals above left a message on the status line; by the time the folder has been
    // renamed it must be gone.
    EXPECT_EQ(b.status(), std::nullopt);
    render();
}

// A Hebrew name starts at its row's right end, where the row's menu button
// shows under the pointer: there the name moves left of the button.
TEST_F(BrowserTest, ARowsMenuButtonLeavesARightToLeftNameWhole) {
    if (!loomcanvas::text::FallbackFaces().family_for(U'\u05E9')) {
        TARVIK_MISSING("a font for Hebrew (Debian package fonts-dejavu-core)");
    }
    const std::string name = "\u05E9\u05DC\u05D5\u05DD";
    write(name + ".preset", name);
    PresetBrowser& b = open();
    const lc::Rect list = b.layout().presets;
    const lc::Point on_row = row_point(list, preset_row(name));
    const auto button_left = static_cast<std::uint32_t>(list.right() - 30.0f);
    // Finds the rightmost pixel of the row that differs from its background. The band of 14 pixels
    // about the centre stays inside the 18 high row, and the scan stops 5 pixels into the button's
    // area so that the button itself is hardly reached.
    const auto text_end = [&] {
        render();
        const auto y = static_cast<std::uint32_t>(on_row.y);
        // Sampled near the left end, which a short right-aligned name leaves blank, and taken anew
        // on each call because hovering may change the row's colour.
        const lc::Rgba8 background = frame->pixel(static_cast<std::uint32_t>(list.x) + 4, y - 7);
        std::uint32_t last = 0;
        for (std::uint32_t py = y - 7; py < y + 7; ++py)
            for (std::uint32_t x = static_cast<std::uint32_t>(list.x) + 2; x < button_left + 5; ++x)
                if (frame->pixel(x, py) != background) last = std::max(last, x);
        return last;
    };
    EXPECT_GE(text_end(), button_left);  // unhovered: the name runs where the button would be
    move(on_row);
    const std::uint32_t hovered = text_end();
    // Together the two bounds allow 4 to 7 pixels left of the button: clear of it, but moved no
    // further than needed.
    EXPECT_LT(hovered, button_left - 3);
    EXPECT_GT(hovered, button_left - 8);
}

TEST_F(BrowserTest, DraggingAPresetOntoAnotherUserPlaceMovesIt) {
    write("Warm.preset", "Warm");
    write("Pads/Wash.preset", "Wash");
    PresetBrowser& b = open();
    // Loading Warm first makes it the current preset, so the checks after the drop can tell
    // whether the session's place followed the file.
    click_preset("Warm");
    render();
    const lc::Rect places = b.layout().places;
    const lc::Point from = row_point(b.layout().presets, preset_row("Warm"));

    // Onto a header, its own place, or off the places: nothing moves and nothing loads.
    for (const std::string& label : std::vector<std::string>{"USER", UNCATEGORISED}) {
        SCOPED_TRACE(label);
        // Unlike a factory preset, a user preset does start a drag here; it is only the target
        // that is refused. Letting go must leave both the file and the chosen place as they were.
        down(from);
        move({from.x + 30, from.y + 20});
        move(row_point(places, place_row(label)));
        EXPECT_TRUE(b.dragging());
        EXPECT_FALSE(b.drop_target(preset_row("Warm"), row_point(places, place_row(label))));
        up(row_point(places, place_row(label)));
        EXPECT_TRUE(fs::exists(root / "Warm.preset"));
        EXPECT_EQ(b.selected(), Place::user(std::nullopt));
    }

    down(from);
    move({from.x - 60, from.y + 10});
    const lc::Point pads = row_point(places, place_row("   Pads"));
    move(pads);
    ASSERT_TRUE(b.dragging());
    // Rendered while the button is still down, as the ghost exists only during the drag. One of
    // the repainted rectangles must cover the whole ghost, or part of it would be missing from the
    // frame.
    const auto painted = render();
    const lc::PixelRect ghost = b.ghost_rect(pads).to_physical(1);
    EXPECT_TRUE(std::any_of(painted.begin(), painted.end(), [&](const lc::PixelRect& r) { return r.contains(ghost); }));
    up(pads);
    // The lists are read again after the move, so wait for those reads before looking at the rows.
    settle_reads();
    EXPECT_FALSE(b.dragging());
    EXPECT_TRUE(fs::exists(root / "Pads" / "Warm.preset"));
    EXPECT_FALSE(fs::exists(root / "Warm.preset"));
    EXPECT_EQ(session().place, Place::user("Pads"));
    EXPECT_EQ(b.selected(), Place::user("Pads"));
    EXPECT_EQ(labels(b.presets()), (std::vector<std::string>{"Warm", "Wash"}));
    EXPECT_EQ(b.presets().selected(), 0u);
}

TEST_F(BrowserTest, MoveToAndDeleteThroughThePresetMenu) {
    write("Warm.preset", "Warm");
    write("Pads/Wash.preset", "Wash");
    PresetBrowser& b = open();
    click_preset("Warm");
    row_menu(b.layout().presets, preset_row("Warm"), 1);
    ASSERT_EQ(view.panel_count(), 2u);
    // Only the other places are offered: the preset's own is left out.
    EXPECT_EQ(view.top_panel_rect().height, 1 * 18 + 6);
    click(row_point(view.top_panel_rect(), 0));
    EXPECT_TRUE(fs::exists(root / "Pads" / "Warm.preset"));
    EXPECT_EQ(session().place, Place::user("Pads"));

    click_place("   Pads");
    row_menu(b.layout().presets, preset_row("Warm"), 2);
    ASSERT_EQ(view.panel_count(), 2u);
    confirm();
    EXPECT_FALSE(fs::exists(root / "Pads" / "Warm.preset"));
    EXPECT_EQ(b.status(), "Deleted \u201CWarm\u201D");
    // Deleting the file takes away the preset's place but not its name. The sound stays loaded,
    // only without a file behind it.
    EXPECT_EQ(session().place, std::nullopt);
    EXPECT_EQ(session().name, "Warm");
}

TEST_F(BrowserTest, DeletingTheCurrentPresetsFolderKeepsTheSoundAndSaveAsksForAName) {
    write("Pads/Wash.preset", "Wash", 7.0f);
    write("Pads/Drone.preset", "Drone");
    PresetBrowser& b = open();
    click_place("   Pads");
    click_preset("Wash");
    row_menu(b.layout().places, place_row("   Pads"), 1);
    ASSERT_EQ(view.panel_count(), 2u);
    // The question is 260 by 74 and centred like the dialogs: (972 - 260) / 2 = 356 and (700 - 74)
    // / 2 = 313.
    EXPECT_EQ(view.top_panel_rect(), (lc::Rect{356, 313, 260, 74}));
    confirm();
    settle();
    EXPECT_FALSE(fs::exists(root / "Pads"));
    EXPECT_EQ(b.status(), "Deleted \u201CPads\u201D");
    EXPECT_EQ(session().place, std::nullopt);
    EXPECT_FLOAT_EQ(low_gain(), 7.0f);
    // The chosen folder no longer exists, so the browser falls back to the top level.
    EXPECT_EQ(b.selected(), Place::user(std::nullopt));

    click_footer(FooterButton::Save);
    ASSERT_EQ(view.panel_count(), 2u);
    EXPECT_EQ(view.top_panel_rect(), (lc::Rect{346, 285, 280, 130}));
}

TEST_F(BrowserTest, DeleteQuestionsCountTheFolder) {
    write("One/a.preset", "a");
    write("Three/a.preset", "a");
    write("Three/b.preset", "b");
    write("Three/c.preset", "c");
    fs::create_directories(root / "None");
    // The questions count the folders as last read, here by the browser.
    open();
    const std::optional<loomcanvas::PresetSetup> setup = cell.borrow()->preset_setup();
    ASSERT_TRUE(setup.has_value());
    // Builds the flow's shared state straight from the editor's store and factory list, so the
    // wording can be checked without clicking through a menu for each folder.
    const auto shared = loomcanvas::browser::SharedCell::make(setup->store, setup->factory, Place::user(std::nullopt));
    const loomcanvas::browser::Bounds bounds{{226, 190, 520, 320}, {972, 700}};
    // Three wordings: an empty folder gets no count, a single preset gets none either but is
    // mentioned, and from there on the number is given.
    const std::pair<const char*, const char*> cases[] = {
        {"None", "Delete \u201CNone\u201D?"},
        {"One", "Delete \u201COne\u201D and its preset?"},
        {"Three", "Delete \u201CThree\u201D and its 3 presets?"},
    };
    for (const auto& [folder, question] : cases) {
        EXPECT_EQ(loomcanvas::browser::folder_delete(shared, bounds, folder)->question(), question);
    }
}

TEST_F(BrowserTest, SaveAsOverAnExistingPresetWritesOnlyAfterReplace) {
    write("Warm.preset", "Warm", 2.0f);
    {
        auto state = cell.borrow_mut();
        loomcanvas::model::Edit edit = state->model().edit(loomcanvas::model::Origin::User);
        edit.set(0, 9.0f);
        state->flush_engine();
    }
    PresetBrowser& b = open();
    click_footer(FooterButton::SaveAs);
    ASSERT_EQ(view.panel_count(), 2u);
    // The trailing space is trimmed before the name is compared, so this counts as the existing
    // Warm. The question takes the dialog's place, which is why the count stays at 2 and does not
    // become 3.
    type("Warm ");
    key(lc::Key::Kind::Enter);
    ASSERT_EQ(view.panel_count(), 2u);
    EXPECT_EQ(view.top_panel_rect(), (lc::Rect{356, 313, 260, 74}));
    EXPECT_EQ(read_file(root / "Warm.preset"), preset_text("Warm", 2.0f));

    confirm();
    EXPECT_EQ(view.panel_count(), 1u);
    EXPECT_NE(read_file(root / "Warm.preset").find("p1 = 9"), std::string::npos);
    EXPECT_EQ(session().flash, "Saved \u201CWarm\u201D");
    EXPECT_EQ(session().place, Place::user(std::nullopt));
    tick();
    EXPECT_EQ(b.presets().selected(), 0u);

    // A new name writes at once, into the folder the dialog starts in.
    click_footer(FooterButton::SaveAs);
    type("Fresh");
    key(lc::Key::Kind::Enter);
    EXPECT_EQ(view.panel_count(), 1u);
    EXPECT_TRUE(fs::exists(root / "Fresh.preset"));
}

TEST_F(BrowserTest, ASuccessfulSaveAsClearsAnEarlierMessage) {
    write("Warm.preset", "Warm");
    write("Cold.preset", "Cold");
    PresetBrowser& b = open();
    // Leaves a message on the status line by clicking a preset whose file was just removed, then
    // puts the file back so it can be done again. A failing ASSERT in here returns from the lambda
    // only, not from the test.
    const auto fail_once = [&] {
        fs::remove(root / "Cold.preset");
        click_preset("Cold");
        ASSERT_EQ(b.status(), "\u201CCold\u201D has gone");
        write("Cold.preset", "Cold");
    };

    // Under a new name, written at once.
    fail_once();
    click_footer(FooterButton::SaveAs);
    type("Fresh");
    key(lc::Key::Kind::Enter);
    ASSERT_TRUE(fs::exists(root / "Fresh.preset"));
    tick();
    EXPECT_EQ(b.status(), std::nullopt);

    // Over an existing preset, once Replace is confirmed.
    tick();
    fail_once();
    click_footer(FooterButton::SaveAs);
    type("Warm");
    key(lc::Key::Kind::Enter);
    ASSERT_EQ(view.panel_count(), 2u);
    // Asking the question changes nothing yet: the old message stays until the confirmed save has
    // gone through.
    EXPECT_EQ(b.status(), "\u201CCold\u201D has gone");
    confirm();
    tick();
    EXPECT_EQ(b.status(), std::nullopt);
    EXPECT_EQ(session().flash, "Saved \u201CWarm\u201D");
}

TEST_F(BrowserTest, ExportAndImportOnlyWithAServiceAndAnEmptyStoreSaysSo) {
    EXPECT_FALSE(open().layout().button_rect(FooterButton::Export));
    key(lc::Key::Kind::Escape);

    auto io = std::make_shared<RecordingIo>();
    // The test keeps its own pointer to the service so it can read back what was exported and how
    // often an import was asked for.
    cell.borrow_mut()->set_preset_io(io);
    fs::create_directories(root / "Empty");
    PresetBrowser& b = open();
    click_footer(FooterButton::Export);
    ASSERT_EQ(view.panel_count(), 2u);
    // Row 1 exports all user presets as one bank and row 0 just the current preset. The store has
    // a folder but no preset in it, so the bank would be empty: the status line says so and the
    // service is never called.
    click(row_point(view.top_panel_rect(), 1));
    settle();
    EXPECT_EQ(b.status(), "No user presets to export");
    EXPECT_TRUE(io->exports.empty());

    write("Empty/Warm.preset", "Warm");
    click_footer(FooterButton::Export);
    click(row_point(view.top_panel_rect(), 1));
    settle();
    ASSERT_EQ(io->exports.size(), 1u);
    EXPECT_EQ(io->exports[0].name, "User presets.presetbank");
    // Each preset in the bank goes under a heading made of its folder and name.
    EXPECT_NE(io->exports[0].text.find("[Empty/Warm]"), std::string::npos);

    click_footer(FooterButton::Export);
    click(row_point(view.top_panel_rect(), 0));
    ASSERT_EQ(io->exports.size(), 2u);
    // Nothing has been loaded, so the current preset still has its initial name, Init.
    EXPECT_EQ(io->exports[1].name, "Init.preset");

    click_footer(FooterButton::Import);
    EXPECT_EQ(io->imports, 1);
    render();
}

// What another instance or program changes shows in the open lists as the
// editor ticks, the loaded preset still selected and the scroll kept.
TEST_F(BrowserTest, ChangesMadeElsewhereShowUpInTheOpenLists) {
    write("Warm.preset", "Warm");
    for (int i = 0; i < 40; ++i) write("Many " + std::to_string(100 + i) + ".preset", "Many");
    // Set by hand, without loading anything, so that the browser opens on Warm. It sorts after the
    // 40 others, which makes it row 40 and forces the list to scroll to show it.
    session().place = Place::user(std::nullopt);
    session().name = "Warm";
    PresetBrowser& b = open();
    const std::optional<std::size_t> warm = b.presets().selected();
    ASSERT_TRUE(warm);
    const float scroll = b.presets().scroll();
    ASSERT_GT(scroll, 0.0f);

    // A preset alone, no folder changed: nothing but a watch would notice.
    loomcanvas::host_native::DirStore other(root);
    ASSERT_TRUE(other.write(loomcanvas::PresetPath(std::nullopt, "Zzz"), preset_text("Zzz", 1.0f)));
    // The change is noticed at no fixed moment, so tick and look again until the row appears.
    EXPECT_TRUE(eventually([&] {
        tick();
        const auto rows = labels(b.presets());
        return std::find(rows.begin(), rows.end(), "Zzz") != rows.end();
    }));
    fs::create_directories(root / "Elsewhere");
    EXPECT_TRUE(eventually([&] {
        tick();
        return labels(b.places()) ==
               std::vector<std::string>{"USER", UNCATEGORISED, "   Elsewhere", "   + New Folder"};
    }));
    // Zzz sorts after Warm, so Warm's row number is the same as before and can be compared
    // directly.
    EXPECT_EQ(b.presets().selected(), warm);
    EXPECT_EQ(b.presets().scroll(), scroll);
}

// The browser redraws only the rows a step changed; after every step the
// frame must still be what a frame painted whole would be.
TEST_F(BrowserTest, EachStepLeavesTheFrameAsAWholeRepaintWould) {
    for (int i = 0; i < 40; ++i) write("Many " + std::to_string(100 + i) + ".preset", "Many");
    write("Pads/Glass.preset", "Glass");
    write("Pads/Velvet.preset", "Velvet");
    PresetBrowser& b = open();
    const lc::Rect presets = b.layout().presets;
    loomcanvas::host_native::DirStore other(root);
    // Compares the frame built up by partial repaints with a full one. A row that changed without
    // being marked for redrawing keeps its old pixels in the first and shows up as a difference.
    const auto same_as_whole = [&](std::string_view step) {
        tick();
        render();
        // The full repaint draws into the same frame, so the partial result has to be copied out
        // first.
        lc::Pixmap shown = *lc::Pixmap::create(frame->width(), frame->height());
        std::copy_n(frame->words(), frame->row_words() * frame->height(), shown.words());
        view.set_scale(1.0f);  // damages everything
        render();
        EXPECT_TRUE(std::equal(shown.words(), shown.words() + shown.row_words() * shown.height(), frame->words()))
            << "after " << step;
    };
    same_as_whole("opening");
    // The steps run in order and build on each other: the search typed in one is shortened and
    // then cleared by later ones, and the files changed elsewhere stay changed.
    const struct {
        std::string_view step;
        std::function<void()> act;
    } steps[] = {
        {"hovering a row", [&] { move(row_point(presets, 2)); }},
        {"moving to the next row", [&] { move(row_point(presets, 3)); }},
        {"a place", [&] { click_place("   Pads"); }},
        {"loading a preset", [&] { click_preset("Velvet"); }},
        {"stepping up", [&] { key(lc::Key::Kind::ArrowUp); }},
        {"the top level", [&] { click_place(UNCATEGORISED); }},
        {"stepping down past the view", [&] { for (int i = 0; i < 20; ++i) key(lc::Key::Kind::ArrowDown); }},
        {"the wheel", [&] { send(lc::raw::Wheel{{}, row_point(presets, 1), {0, 2}}); }},
        {"a search", [&] { type("y 12"); }},
        {"a preset saved elsewhere",
         [&] {
             ASSERT_TRUE(other.write(loomcanvas::PresetPath(std::nullopt, "Many 125b"), preset_text("Many 125b")));
             EXPECT_TRUE(eventually([&] {
                 tick();
                 // "y 12" matches Many 120 to Many 129, ten presets, and the new Many 125b makes
                 // eleven.
                 return browser->shown().size() == 11;
             }));
         }},
        {"taking a letter back", [&] { key(lc::Key::Kind::Backspace); }},
        {"the search cleared", [&] { for (int i = 0; i < 3; ++i) key(lc::Key::Kind::Backspace); }},
        {"a preset deleted elsewhere",
         [&] {
             ASSERT_TRUE(other.remove(loomcanvas::PresetPath(std::nullopt, "Many 101")));
             EXPECT_TRUE(eventually([&] {
                 tick();
                 // The top level held 41 presets with Many 125b, so 40 remain. Row 1 is checked as
                 // well, because the painted labels must have moved up, not just the count.
                 return browser->shown().size() == 40 && !labels(browser->presets()).empty() &&
                        labels(browser->presets())[1] == "Many 102";
             }));
         }},
    };
    for (const auto& s : steps) {
        s.act();
        same_as_whole(s.step);
    }
}

TEST(BrowserGeometry, PlacesColumnAndMenusStayInside) {
    EXPECT_FLOAT_EQ(loomcanvas::browser::places_width(520), 170);
    EXPECT_FLOAT_EQ(loomcanvas::browser::places_width(250), 100);
    const lc::Size editor{972, 700};
    const struct {
        lc::Point at;
        lc::Rect menu;
    } cases[] = {
        {{100, 100}, {100, 100, 150, 60}},
        {{900, 100}, {820, 100, 150, 60}},  // kept 2 inside the right edge
        {{100, 680}, {100, 620, 150, 60}},  // opened above when it does not fit below
        {{-5, 30}, {2, 30, 150, 60}},
    };
    for (const auto& c : cases) EXPECT_EQ(loomcanvas::browser::menu_for(c.at, 3, editor), c.menu);
    // "Move to…" over 500 folders: the 38 rows that fit, inside the editor; the rest scroll.
    EXPECT_EQ(loomcanvas::browser::menu_for({100, 300}, 500, editor), (lc::Rect{100, 2, 150, 38 * 18 + 6}));
}

}  // namespace
}  // namespace browser_test
