// The right-button menus of the editor and the flash message the view draws
// itself, driven through raw events like the window drives them.
#include <loomcanvas/bridge/message.hpp>
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/flash_message.hpp>
#include <loomcanvas/editor/value_field.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/panel/dialog.hpp>
#include <loomcanvas/panel/menu_panel.hpp>
#include <loomcanvas/presets/preset_io.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <tarvik/band_controls.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>

#include <gtest/gtest.h>

#include "eventually.hpp"
#include "view_harness.hpp"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lb = loomcanvas::bridge;
namespace lc = loomcanvas::core;
namespace lm = loomcanvas::model;
namespace fp = tarvik::faceplate;
namespace fs = std::filesystem;
using loomcanvas::MenuPanel;
using loomcanvas::ValueField;

namespace {

// These ids index fp::CONTROLS, as centre() does, so they must follow the order of that table.
// After a reordering the tests would still compile but press other controls.
constexpr lc::ControlId LOW_ON = 0;
constexpr lc::ControlId LOW_GAIN = 3;
constexpr lc::ControlId LOW_CRUSH_MODE = 10;
constexpr lc::ControlId MID_BIT_DEPTH = 21;
constexpr lc::ControlId STEREO = 41;
// Parameters have a numbering of their own, apart from the control ids. Use these for value() and
// the engine messages, and the ids above for positions.
const std::uint32_t LOW_GAIN_PARAM = tarvik::band_index(0, tarvik::band_param::GAIN);
const std::uint32_t LOW_ON_PARAM = tarvik::band_index(0, tarvik::band_param::ON);
const std::uint32_t MID_BITS_PARAM = tarvik::band_index(1, tarvik::band_param::BIT_DEPTH);
const std::uint32_t STEREO_PARAM = tarvik::STEREO;
// No control lies here: between the Mid column's gain row and its gamma row.
constexpr lc::Point EMPTY{486.0f, 300.0f};

// The rows of the editor menu from top to bottom, counted from 0, so a value can go straight to
// choose() or row_rect(). The order must match the labels in the first test. The version row, at
// 10, has no name here, and the submenus count their own rows.
enum Row : std::size_t { PRESETS, SAVE, SAVE_AS, IMPORT, EXPORT, INIT, RANDOM, UNDO, REDO, ZOOM };

lc::Point centre(lc::ControlId id) { return fp::CONTROLS[id].rect.center(); }

// A file service that counts its requests.
class CountingIo final : public loomcanvas::PresetIo {
public:
    // Asks for the text at once and keeps it, passing the name without its extension: for
    // "Init.preset" the last dot is at 4, so the callback gets "Init". A name with no dot is
    // passed whole.
    void export_text(std::string_view name, loomcanvas::ExportText text) override {
        exported_name = name;
        exported_text = *text(name.substr(0, name.rfind('.')));
    }
    void import() override { ++imports; }
    // Reports no event, so an import is only counted and never brings a preset into the editor.
    std::optional<loomcanvas::IoEvent> take_event() override { return std::nullopt; }

    int imports = 0;
    std::string exported_name;
    std::string exported_text;
};

// The helpers menu(), field() and top() look at the remembered panel, not at the view. A test must
// therefore call remember_top() after every step that opens another panel and before it inspects
// that panel.
class Menus : public ::testing::Test, protected ViewHarness {
protected:
    Menus() : ViewHarness(tarvik_editor(), std::make_unique<lc::EmbeddedRaster>(fp::FACEPLATE), 1000.0) {}
    ~Menus() override {
        // The path is empty unless give_everything() ran, and then there is nothing to delete.
        if (!m_dir.empty()) fs::remove_all(m_dir);
    }

    // The press is separate from the release because the menu already opens on the press, and a
    // test may want to look at it in between.
    void right_press(lc::Point p) { send(lc::raw::Down{{}, p, lc::Button::right()}); }
    void right_click(lc::Point p) {
        right_press(p);
        // By now the press may have opened a menu under the pointer, so this release goes to that
        // menu. It must not choose a row.
        send(lc::raw::Up{{}, p, lc::Button::right()});
    }
    void click(lc::Point p) {
        down(p);
        up(p);
    }
    void key(lc::Key k) { send(lc::raw::Keyboard{k, {}, true}); }
    void type(std::string_view text) {
        // Each byte becomes one key, so the text must be plain ASCII. A character of several UTF-8
        // bytes would arrive as several wrong keys.
        for (char c : text) key(lc::Key::from_char(static_cast<char32_t>(c)));
    }
    float value(std::uint32_t param) const { return cell.borrow()->values()[param]; }

    // The open menu, or null when the top panel is something else.
    const MenuPanel* menu() const { return top<MenuPanel>(); }
    const ValueField* field() const { return top<ValueField>(); }
    // Gives the remembered panel as a P, or null when it is of another type.
    template <class P>
    const P* top() const {
        // The remembered panel outlives its closing, so without this check a closed menu would
        // still be found.
        if (view.panel_count() == 0) return nullptr;
        return dynamic_cast<const P*>(open_panel.get());
    }
    // Chooses a row of the open menu with the pointer.
    void choose(std::size_t row) {
        // Needs an open, remembered menu, since menu() is not checked for null here. The row is
        // hit 10 units in from its left edge and halfway down.
        const lc::Rect r = menu()->row_rect(row);
        click({r.x + 10.0f, r.y + r.height / 2.0f});
    }

    // A user store in a fresh directory, a file service and one undo step.
    std::shared_ptr<CountingIo> give_everything() {
        // mkdtemp writes the unique name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/lc-menus-XXXXXX";
        EXPECT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // Shared, so that the test can read the counts while the editor uses the same service.
        auto io = std::make_shared<CountingIo>();
        auto state = cell.borrow_mut();
        // The store sits one level below m_dir, so tests look for its files under m_dir /
        // "presets".
        state->set_presets(std::make_unique<loomcanvas::host_native::DirStore>(m_dir / "presets"), {});
        state->set_preset_io(io);
        lm::Edit edit = state->model().edit(lm::Origin::User);
        // One begin, set and end make a single undo step, taking the gain from 0 to 7. Undo then
        // has something to do and Redo has not.
        edit.begin(LOW_GAIN_PARAM);
        edit.set(LOW_GAIN_PARAM, 7.0f);
        edit.end(LOW_GAIN_PARAM);
        return io;
    }

    // The engine messages since the last call.
    std::vector<lb::Message> sent() {
        // Popping empties the queue, so a call whose result is dropped clears away the messages of
        // the setup before the step under test.
        std::vector<lb::Message> out;
        while (auto m = engine->pop()) out.push_back(*m);
        return out;
    }

    // Keeps a reference to the panel the view opened, to look into it.
    void remember_top() { open_panel = view.top_panel(); }

    // Holding a share keeps the panel alive after the view lets go of it, so pointers from menu()
    // and field() stay good until the next remember_top().
    std::shared_ptr<const loomcanvas::Panel> open_panel;
    fs::path m_dir;
};

TEST_F(Menus, RightPressOnEmptyFaceplateOpensTheEditorMenuWithRowsThatCannotRunDisabled) {
    const std::vector<std::string> labels{"Presets\u2026", "Save Preset", "Save Preset As\u2026",
                                          "Import Preset\u2026", "Export Preset\u2026", "Init",
                                          "Random", "Undo", "Redo", "Zoom \u203A", "Tarvik 0.2.0"};
    // Only the press is sent here. The menu must be open before the button comes up, and the
    // release follows further down.
    right_press(EMPTY);
    remember_top();
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->rect().x, EMPTY.x);
    EXPECT_EQ(menu()->rect().y, EMPTY.y);
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    for (const auto& item : menu()->items()) {
        shown.push_back(item.label);
        enabled.push_back(item.enabled);
    }
    EXPECT_EQ(shown, labels);
    // A fresh editor has no store, no file service and nothing to undo.
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, false, true, true, false, false, true, false}));
    EXPECT_TRUE(view.takes_text());  // so that Escape and the arrows reach it in a host

    // The release of the opening press and a click on a disabled row choose
    // nothing; a disabled row does not light up under the pointer.
    send(lc::raw::Up{{}, EMPTY, lc::Button::right()});
    move(menu()->row_rect(INIT).center());
    EXPECT_EQ(menu()->list().hovered(), std::optional<std::size_t>(INIT));
    // Moving from an enabled row to a disabled one must clear the highlight, not leave it on Init.
    move(menu()->row_rect(UNDO).center());
    EXPECT_FALSE(menu()->list().hovered().has_value());
    choose(UNDO);
    EXPECT_EQ(view.panel_count(), 1u);
    key(lc::Key::named(lc::Key::Kind::Escape));
    EXPECT_EQ(view.panel_count(), 0u);

    give_everything();
    right_click(EMPTY);
    remember_top();
    enabled.clear();
    for (const auto& item : menu()->items()) enabled.push_back(item.enabled);
    // Only Redo, at 8, and the version row, at 10, stay disabled: the one edit has not been undone
    // yet, and the version row is just a label.
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, true, true, true, true, true, false, true, false}));
}

TEST_F(Menus, TheEditorMenuOpensInsideTheFaceplateNearItsEdges) {
    // The first point is 12 from the right edge of the 972 by 700 faceplate, the second 10 from
    // its bottom. The bounds below leave a margin of 2 on each side, hence 970 and 698.
    for (const lc::Point at : {lc::Point{960.0f, 300.0f}, lc::Point{20.0f, 690.0f}}) {
        right_click(at);
        remember_top();
        ASSERT_NE(menu(), nullptr);
        const lc::Rect r = menu()->rect();
        EXPECT_GE(r.x, 2.0f);
        EXPECT_LE(r.right(), 970.0f);
        EXPECT_GE(r.y, 2.0f);
        EXPECT_LE(r.bottom(), 698.0f);
        // Closes the menu so that the next right click opens a new one instead of meeting this
        // one.
        key(lc::Key::named(lc::Key::Kind::Escape));
    }
}

TEST_F(Menus, AClickOutsideClosesTheMenuWithoutReachingTheControlUnderIt) {
    render();
    right_click(EMPTY);
    EXPECT_EQ(view.panel_count(), 1u);
    const float on = value(LOW_ON_PARAM);
    click(centre(LOW_ON));
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_EQ(value(LOW_ON_PARAM), on);
    // The next click reaches it as before.
    now += 500.0;
    click(centre(LOW_ON));
    EXPECT_NE(value(LOW_ON_PARAM), on);
}

// Hosts that never resize the editor leave the zoom to this menu; the choice
// waits in the state for the binding, which asks the host for the size.
TEST_F(Menus, TheZoomMenuMarksTheCurrentStepAndAsksForTheChosenOne) {
    cell.borrow_mut()->zoom = 1.25f;
    right_click(EMPTY);
    remember_top();
    ASSERT_NE(menu(), nullptr);
    // The version is named here, not on the faceplate; the row does nothing.
    EXPECT_EQ(menu()->items().back().label, "Tarvik 0.2.0");
    EXPECT_FALSE(menu()->items().back().enabled);
    // The steps come in a panel of their own, so it has to be remembered again before its rows are
    // read.
    choose(ZOOM);
    remember_top();
    ASSERT_NE(menu(), nullptr);
    std::vector<std::string> shown;
    for (const auto& item : menu()->items()) shown.push_back(item.label);
    EXPECT_EQ(shown, (std::vector<std::string>{"75 %", "100 %", "\u2022 125 %", "150 %", "200 %"}));
    // Row 3 of the zoom menu is "150 %", which asks for 1.5.
    choose(3);
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_EQ(cell.borrow()->zoom_request, std::optional<float>(1.5f));

    // The current step asks for nothing.
    cell.borrow_mut()->zoom_request.reset();
    right_click(EMPTY);
    remember_top();
    choose(ZOOM);
    remember_top();
    // Row 2 is "125 %", still the current step, because the request above was only noted and did
    // not change the zoom.
    choose(2);
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_EQ(cell.borrow()->zoom_request, std::nullopt);
}

TEST_F(Menus, RowsRunTheirRequestsAndServicesOnce) {
    auto io = give_everything();
    // The ASSERT inside returns from the lambda only. If the menu is missing the test fails, but
    // the lines after the call still run.
    const auto run = [&](std::size_t row) {
        right_click(EMPTY);
        remember_top();
        ASSERT_NE(menu(), nullptr);
        choose(row);
        render();
    };

    // The rows run in an order that matters: Undo needs the edit made by give_everything(), and
    // Redo needs this Undo.
    run(UNDO);
    EXPECT_EQ(value(LOW_GAIN_PARAM), 0.0f);
    EXPECT_EQ(view.panel_count(), 0u);
    run(REDO);
    EXPECT_EQ(value(LOW_GAIN_PARAM), 7.0f);

    run(RANDOM);
    EXPECT_EQ(cell.borrow()->session().name, std::optional<std::string>("Random"));
    // Init also removes the preset name, so the export below offers "Init.preset" and not a name
    // left over from Random.
    run(INIT);
    EXPECT_FALSE(cell.borrow()->session().name.has_value());
    EXPECT_EQ(value(LOW_GAIN_PARAM), 0.0f);

    run(IMPORT);
    EXPECT_EQ(io->imports, 1);
    run(EXPORT);
    EXPECT_EQ(io->exported_name, "Init.preset");
    EXPECT_NE(io->exported_text.find("# loomcanvas preset"), std::string::npos);

    // Saving a preset that lives in the store writes it and says so.
    ASSERT_TRUE(cell.borrow_mut()->write_user_preset("Keep", std::nullopt));
    run(SAVE);
    // The write runs away from the editor; its answer comes on a later tick.
    EXPECT_TRUE(eventually([&] {
        // Nothing ticks the view while this waits, so each try collects the finished store work
        // itself before it looks for the flash text.
        cell.borrow_mut()->collect_store_work();
        return cell.borrow()->session().flash.has_value();
    }));
    EXPECT_EQ(cell.borrow()->session().flash, std::optional<std::string>("Saved \u201cKeep\u201d"));
    EXPECT_TRUE(fs::exists(m_dir / "presets" / "Keep.preset"));
    EXPECT_EQ(view.panel_count(), 0u);
}

TEST_F(Menus, RightPressOnAKnobToggleOrSelectorOpensItsControlMenu) {
    // The first row shows the default as display text: a number with its unit for the bit depth,
    // the name of the step for the other two.
    const struct {
        lc::ControlId control;
        std::string first;
    } cases[] = {
        {MID_BIT_DEPTH, "Default (4.0 bits)"},
        {LOW_CRUSH_MODE, "Default (Asymmetric)"},
        {STEREO, "Default (Linked)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        right_click(centre(c.control));
        remember_top();
        ASSERT_NE(menu(), nullptr);
        ASSERT_EQ(menu()->items().size(), 2u);
        EXPECT_EQ(menu()->items()[0].label, c.first);
        EXPECT_EQ(menu()->items()[1].label, "Type a Value\u2026");
        key(lc::Key::named(lc::Key::Kind::Escape));
        EXPECT_EQ(view.panel_count(), 0u);
    }
    // Lamp buttons and the crush displays keep the right button to themselves.
    for (const lc::ControlId other : {LOW_ON, fp::LOW_DISPLAY}) {
        right_click(centre(other));
        EXPECT_EQ(view.panel_count(), 0u);
    }
}

TEST_F(Menus, DefaultIsOneUndoStepThatTheEngineSeesAsAGesture) {
    const lc::Point at = centre(LOW_GAIN);
    down(at);
    move({at.x, at.y - 40.0f});
    up({at.x, at.y - 40.0f});
    const float turned = value(LOW_GAIN_PARAM);
    // If the drag had not moved the gain, going back to the default would change nothing and the
    // checks below would prove little.
    ASSERT_GT(turned, 0.0f);
    // Counted after the drag, so that its own undo step is included and the default must add
    // exactly one more.
    const std::size_t steps = cell.borrow()->model().undo_stack().undo_count();
    // Drops the messages of the drag, so that the comparison below sees those of the menu row
    // alone.
    sent();

    right_click(at);
    remember_top();
    choose(0);
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_EQ(value(LOW_GAIN_PARAM), 0.0f);
    EXPECT_EQ(cell.borrow()->model().undo_stack().undo_count(), steps + 1);
    EXPECT_EQ(sent(), (std::vector<lb::Message>{lb::Message::begin_gesture(LOW_GAIN_PARAM),
                                                lb::Message::set(LOW_GAIN_PARAM, 0.0f),
                                                lb::Message::end_gesture(LOW_GAIN_PARAM)}));
    ASSERT_TRUE(cell.borrow_mut()->undo());
    // One undo brings back the dragged value, not the one before the drag, so the two gestures
    // were not merged.
    EXPECT_EQ(value(LOW_GAIN_PARAM), turned);
}

// A drop-down opened from a dialog takes the keys, and Escape closes it
// before the dialog under it.
TEST_F(Menus, EscapeClosesTheSaveAsFolderDropDownFirst) {
    give_everything();
    // Must come after give_everything(), which sets m_dir.
    fs::create_directories(m_dir / "presets" / "Bass");
    render();
    right_click(EMPTY);
    remember_top();
    choose(SAVE_AS);
    remember_top();
    const auto* dialog = top<loomcanvas::SaveAs>();
    ASSERT_NE(dialog, nullptr);
    click(dialog->folder_box().center());
    ASSERT_EQ(view.panel_count(), 2u);
    EXPECT_TRUE(view.takes_text());
    key(lc::Key::named(lc::Key::Kind::Escape));
    ASSERT_EQ(view.panel_count(), 1u);
    // open_panel still holds the dialog from before the drop-down opened. Without a fresh look the
    // next check would pass whatever panel was left.
    remember_top();
    EXPECT_NE(top<loomcanvas::SaveAs>(), nullptr);
    key(lc::Key::named(lc::Key::Kind::Escape));
    EXPECT_EQ(view.panel_count(), 0u);
}

TEST_F(Menus, TypeAValueReadsTheTextAsTheHostDoesAndAppliesItAsOneGesture) {
    render();
    right_click(centre(MID_BIT_DEPTH));
    remember_top();
    choose(1);
    remember_top();
    ASSERT_NE(field(), nullptr);
    EXPECT_TRUE(view.takes_text());
    // Over the control, holding the current display text, all selected.
    EXPECT_TRUE(field()->rect().contains(centre(MID_BIT_DEPTH)));
    EXPECT_EQ(field()->field().text(), "4.0 bits");
    // With the anchor at 0 the selection starts at the beginning of the text, so the typing below
    // replaces "4.0 bits" instead of adding to it.
    EXPECT_EQ(field()->field().anchor(), 0u);
    sent();

    type("6.5");
    key(lc::Key::named(lc::Key::Kind::Enter));
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_FLOAT_EQ(value(MID_BITS_PARAM), 6.5f);
    EXPECT_EQ(sent(), (std::vector<lb::Message>{lb::Message::begin_gesture(MID_BITS_PARAM),
                                                lb::Message::set(MID_BITS_PARAM, 6.5f),
                                                lb::Message::end_gesture(MID_BITS_PARAM)}));
    ASSERT_TRUE(cell.borrow_mut()->undo());
    EXPECT_FLOAT_EQ(value(MID_BITS_PARAM), 4.0f);
}

TEST_F(Menus, TypedTextIsReadLikeTheHostsTextToValue) {
    // Spaces, the unit and letter case do not matter, and a step can be given by name or number.
    // The cases share one editor, yet each changes its value: the bits go 4, 12.5, 16, the stereo
    // mode 2, 1, 0 and the crush mode 0, 1.
    const struct {
        lc::ControlId control;
        std::uint32_t param;
        const char* text;
        float value;
    } cases[] = {
        {MID_BIT_DEPTH, MID_BITS_PARAM, " 12.5 bits ", 12.5f},
        {MID_BIT_DEPTH, MID_BITS_PARAM, "99", 16.0f},  // clamped
        {STEREO, STEREO_PARAM, "separate", 1.0f},
        {STEREO, STEREO_PARAM, "0", 0.0f},
        {LOW_CRUSH_MODE, tarvik::band_index(0, tarvik::band_param::CRUSH_MODE), "SYMMETRIC", 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        right_click(centre(c.control));
        remember_top();
        choose(1);
        // The keys go through the view, so the field need not be remembered to be typed into.
        type(c.text);
        key(lc::Key::named(lc::Key::Kind::Enter));
        EXPECT_EQ(view.panel_count(), 0u);
        EXPECT_FLOAT_EQ(value(c.param), c.value);
    }
}

TEST_F(Menus, TextThatIsNoValueKeepsTheFieldOpenAndSaysWhy) {
    // A number with the wrong unit is refused, not read as a bare 6. Blank text gets a prompt
    // instead of a quotation, and a stepped parameter lists its step names.
    const struct {
        lc::ControlId control;
        const char* text;
        const char* reason;
    } cases[] = {
        {MID_BIT_DEPTH, "abc", "\u201c" "abc\u201d is not a number in bits"},
        {MID_BIT_DEPTH, "6 dB", "\u201c" "6 dB\u201d is not a number in bits"},
        {MID_BIT_DEPTH, " ", "Type a number in bits"},
        {STEREO, "wide", "\u201cwide\u201d is not one of Mono, Separate, Linked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        right_click(centre(c.control));
        remember_top();
        choose(1);
        remember_top();
        const std::size_t steps = cell.borrow()->model().undo_stack().undo_count();
        const std::string before = field()->field().text();
        type(c.text);
        key(lc::Key::named(lc::Key::Kind::Enter));
        ASSERT_EQ(view.panel_count(), 1u);
        EXPECT_EQ(field()->reason(), std::optional<std::string>(c.reason));
        // Refused text must leave the undo history as it was.
        EXPECT_EQ(cell.borrow()->model().undo_stack().undo_count(), steps);
        // The reason is drawn beside the field and goes with the next edit.
        EXPECT_GT(view.top_panel_rect().height, ValueField::HEIGHT);
        key(lc::Key::named(lc::Key::Kind::Backspace));
        EXPECT_FALSE(field()->reason().has_value());
        key(lc::Key::named(lc::Key::Kind::Escape));
        EXPECT_EQ(view.panel_count(), 0u);
    }
}

TEST_F(Menus, TheLeftButtonAndARightPressDuringADragBehaveAsBefore) {
    // The left button on empty space opens nothing.
    click(EMPTY);
    EXPECT_EQ(view.panel_count(), 0u);
    // A right press in the middle of a knob drag belongs to the drag.
    const lc::Point at = centre(LOW_GAIN);
    down(at);
    move({at.x, at.y - 20.0f});
    right_press(EMPTY);
    EXPECT_EQ(view.panel_count(), 0u);
    move({at.x, at.y - 40.0f});
    up({at.x, at.y - 40.0f});
    EXPECT_GT(value(LOW_GAIN_PARAM), 0.0f);
    // The right button is never released here, so the left release alone has to end the gesture.
    EXPECT_FALSE(cell.borrow()->model().any_gesture_open());
}

TEST_F(Menus, TheFlashTextIsDrawnNearTheBottomForItsTimeAndThenRepainted) {
    // Painting once beforehand means that the rectangles from the later renders show what changed
    // since.
    render();
    cell.borrow_mut()->flash_preset("Saved \u201cWarm\u201d");
    // The flash text is only in the state so far; the tick brings it into the view as a message.
    tick();
    ASSERT_NE(view.message(), nullptr);
    EXPECT_EQ(view.message()->text(), "Saved \u201cWarm\u201d");
    const lc::Rect box = view.message()->rect();
    // 486 is half the faceplate width of 972, so the box is centred.
    EXPECT_NEAR(box.center().x, 486.0f, 1.0f);
    EXPECT_EQ(box.bottom(), 700.0f - loomcanvas::FlashMessage::BOTTOM_GAP);
    const lc::PixelRect shown = box.to_physical(1.0f);
    const auto painted = render();
    bool covered = false;
    // One rectangle has to hold the whole box by itself; several that each cover a part do not
    // count.
    for (const lc::PixelRect& r : painted) covered = covered || r.contains(shown);
    EXPECT_TRUE(covered);
    // The box is filled with the panel background.
    const lc::Rgba8 inside = frame->pixel(static_cast<std::uint32_t>(box.x + 3), static_cast<std::uint32_t>(box.y + 3));
    EXPECT_EQ(inside.r, 24);
    EXPECT_EQ(inside.g, 24);
    EXPECT_EQ(inside.b, 27);

    // Moves the clock past the time the message is shown.
    tick(1600.0);
    EXPECT_EQ(view.message(), nullptr);
    // Without the reset the result of the first loop would satisfy the last check. The area comes
    // from shown, as there is no message left to ask.
    covered = false;
    for (const lc::PixelRect& r : render()) covered = covered || r.contains(shown);
    EXPECT_TRUE(covered);
}

TEST(FlashMessage, OnlyAFaceplateWithoutAPresetFieldShowsIt) {
    lc::Control field;
    field.kind = lc::ControlKind::Preset;
    field.rect = {10, 10, 100, 20};
    const std::array<lc::Control, 1> with_field{field};
    EXPECT_FALSE(loomcanvas::FlashMessage(lc::Layout{with_field, {}, {200, 100}}).enabled());
    // The Tarvik faceplate has no preset field, so the view shows the flash text itself, as the
    // test above relies on.
    EXPECT_TRUE(loomcanvas::FlashMessage(fp::LAYOUT).enabled());
}

TEST(FlashMessage, ALongTextIsCutToFitTheFaceplate) {
    const auto lettering = loomcanvas::Lettering::shared();
    // 317 characters, far too many for one line across the faceplate.
    const std::string long_text = "Couldn't import: " + std::string(300, 'x');
    const loomcanvas::Tip tip = loomcanvas::FlashMessage::make(long_text, {972.0f, 700.0f}, 1.0f, lettering);
    EXPECT_LE(tip.rect().width, 972.0f - 16.0f);
    EXPECT_GE(tip.rect().x, 2.0f);
    // The ellipsis takes three bytes in UTF-8, so finding it at size minus 3 means that the text
    // ends with it.
    EXPECT_EQ(tip.text().rfind("\u2026"), tip.text().size() - 3);
    // Searching backwards from position 0 can only match at the start, so this checks that the cut
    // took the end of the text and kept its beginning.
    EXPECT_EQ(tip.text().rfind("Couldn't import: xxx", 0), 0u);
}

}  // namespace
