/*
 * Checks the drop-down menu built straight from an editor state, the same menu opened by clicks in
 * a running view, and the closed field that shows the current label. The direct tests set up a
 * `OneMenu`, edit the model first where they need a value, then read the menu's geometry,
 * selection and scroll. The view tests send raw input; a click on a control becomes a request that
 * opens the menu, and the tests then read panel count, parameter values and repainted rects. The
 * numbers rest on rows 18 high, 3 of padding above and below them, and at most twelve rows shown.
 */
#include "fixture.hpp"

#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/panel/dropdown.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace panels_test;
using loomcanvas::BorrowCell;
using loomcanvas::EditorState;
using loomcanvas::EditorView;
using loomcanvas::Reply;
namespace dropdown = loomcanvas::dropdown;

namespace {

// One menu control at `rect` over a parameter with `labels` labels (0: continuous).
struct OneMenu {
    explicit OneMenu(lc::Rect rect, std::size_t labels)
        : table{labels == 0 ? continuous(1) : choice(labels, 1)},
          controls{menu_control(0, rect)},
          layout{controls, {}, {972, 700}},
          state(menu_state(layout, table, engine)) {}

    // Declaration order matters: `layout` is built from `controls`, and `state` from all the
    // members above it.
    std::array<lm::ParamSpec, 1> table;
    std::array<lc::Control, 1> controls;
    lc::Layout layout;
    // Must stay above `state`: `menu_state` assigns to it while `state` is being initialised, and
    // a later declaration would reset it to null afterwards.
    std::unique_ptr<lb::EngineEnd> engine;
    std::unique_ptr<EditorState> state;
};

TEST(DropdownMenu, PlacementFollowsTheRoom) {
    struct Case {
        const char* what;
        lc::Rect control;
        std::size_t labels;
        lc::Rect menu;
    };
    // Below means 2 under the control: 600 + 20 + 2 = 622, and three rows need 3 × 18 + 6 = 60.
    // Ten rows need 186 and would end at 808, past 700, so they go above at 600 − 2 − 186 = 412.
    // Twenty rows are cut to 12 × 18 + 6 = 222. With no labels the height of one row remains, 24.
    const Case cases[] = {
        {"three rows fit below", {100, 600, 80, 20}, 3, {100, 622, 80, 60}},
        {"ten rows open above", {100, 600, 80, 20}, 10, {100, 412, 80, 186}},
        {"twenty rows show twelve", {100, 100, 80, 20}, 20, {100, 122, 80, 222}},
        {"kept 2 inside the right edge", {950, 100, 20, 20}, 3, {2000, 122, 0, 60}},
        {"continuous: empty, as wide as the control", {100, 100, 80, 20}, 0, {100, 122, 80, 24}},
        {"continuous in a narrow control: 26 wide", {100, 100, 10, 20}, 0, {100, 122, 26, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneMenu fixture(c.control, c.labels);
        const auto menu = dropdown::menu(*fixture.state, 0, 0, 1.0f);
        lc::Rect expected = c.menu;
        // An x of 2000 marks the case whose width depends on the lettering, so the width is taken
        // from the menu itself and the check falls on the x derived from it.
        if (expected.x == 2000) {
            // Wider than the control: its labels plus 26; then moved left.
            expected.width = menu->rect().width;
            EXPECT_GE(expected.width, 26.0f);
            expected.x = 972 - 2 - expected.width;
        }
        EXPECT_EQ(menu->rect(), expected);
        // The menu holds an item for every label, even when twelve of twenty are visible.
        EXPECT_EQ(menu->items().size(), c.labels);
    }
}

TEST(DropdownMenu, CurrentValueIsSelectedAndCentred) {
    OneMenu fixture({100, 100, 80, 20}, 20);
    {
        // The edit ends with this block, before the menu reads the model. `set` takes the table
        // index, 0, not the parameter's id, 1.
        lm::Edit edit(fixture.state->model(), lm::Origin::Host);
        edit.set(0, 15.0f);
    }
    // Row 15 starts at 15 × 18 = 270; centring it in the 216 visible units asks for a scroll of
    // 171, but 360 units of rows allow no more than 144.
    const auto menu = dropdown::menu(*fixture.state, 0, 0, 1.0f);
    EXPECT_EQ(menu->selected(), 15u);
    // min(max(360 − 216, 0), max(0, 270 − (216 − 18) / 2)) = min(144, 171)
    EXPECT_FLOAT_EQ(menu->scroll(), 144.0f);

    OneMenu small({100, 100, 80, 20}, 3);
    {
        lm::Edit edit(small.state->model(), lm::Origin::Host);
        edit.set(0, 2.0f);
    }
    EXPECT_EQ(dropdown::menu(*small.state, 0, 0, 1.0f)->selected(), 2u);
}

// A 972 × 700 editor with one menu control over a three-label parameter and
// one over twenty labels.
const std::array<lm::ParamSpec, 2> TABLE{choice(3, 1), choice(20, 2)};
// Control i drives parameter i, so the ids here must match the positions in `TABLE`.
const std::array<lc::Control, 2> CONTROLS{menu_control(0, {100, 600, 80, 20}), menu_control(1, {300, 100, 80, 20})};
const lc::Layout LAYOUT{CONTROLS, {}, {972, 700}};
const lc::Image PLATE{{}, {972, 700}};

class MenuInView : public ::testing::Test, protected ViewHarness {
protected:
    // The first frame is painted here, so that a later `render()` reports just what a test has
    // changed.
    MenuInView() : ViewHarness(menu_editor(LAYOUT, TABLE), std::make_unique<lc::EmbeddedRaster>(PLATE, lc::Colour{0.3f, 0.3f, 0.3f, 1}), 0.0) {
        render();
    }
    void down(lc::Point p) { send(lc::raw::Down{{}, p, lc::Button::left()}); }
    void up(lc::Point p) { send(lc::raw::Up{{}, p, lc::Button::left()}); }
    void key(lc::Key::Kind k) {
        send(lc::raw::Keyboard{lc::Key::named(k), {}, true});
        send(lc::raw::Keyboard{lc::Key::named(k), {}, false});
    }
    void open(lc::ControlId id) {
        const lc::Point c = CONTROLS[id].rect.center();
        // The clock moves on first, which keeps two openings of the same control apart in time.
        now += 500.0;
        down(c);
        up(c);
    }
    // Counts rows from the first visible one and ignores scrolling; a menu must be open. For the
    // menu at y = 622, row 1 gives 622 + 3 + 18 + 9 = 652.
    lc::Point row_centre(float row) const {
        const lc::Rect r = view.top_panel_rect();
        return {r.x + 20.0f, r.y + 3.0f + row * 18.0f + 9.0f};
    }
    float value(std::uint32_t param) const { return cell.borrow()->values()[param]; }
    std::size_t undo_depth() const { return cell.borrow()->model().undo_stack().undo_count(); }

};

TEST_F(MenuInView, ClickingARowChoosesItAsOneUndoStep) {
    open(0);
    ASSERT_EQ(view.panel_count(), 1u);
    EXPECT_EQ(view.top_panel_rect(), (lc::Rect{100, 622, 80, 60}));
    // The menu is drawn in the panel colour over the faceplate.
    render();
    // Rows end at 622 + 3 + 54 = 679, so y = 680 lies in the bottom padding, where no label or
    // highlight can change the colour.
    EXPECT_EQ(frame->pixel(175, 680), (lc::Rgba8{24, 24, 27, 255}));

    // Press on one row and release on another: nothing.
    down(row_centre(1));
    up(row_centre(2));
    EXPECT_EQ(view.panel_count(), 1u);
    EXPECT_EQ(value(0), 0.0f);

    const std::size_t before = undo_depth();
    down(row_centre(2));
    up(row_centre(2));
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_EQ(view.compositor().overlay_count(), 0u);
    EXPECT_EQ(value(0), 2.0f);
    EXPECT_EQ(undo_depth(), before + 1);

    // Choosing the row already chosen changes nothing and adds no step.
    open(0);
    down(row_centre(2));
    up(row_centre(2));
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_EQ(undo_depth(), before + 1);
}

TEST_F(MenuInView, KeysMoveTheSelectionAndEnterChooses) {
    open(0);
    key(lc::Key::Kind::ArrowDown);  // from row 0, the current value
    key(lc::Key::Kind::ArrowDown);
    key(lc::Key::Kind::ArrowDown);  // stays on the last row
    key(lc::Key::Kind::Enter);
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_EQ(value(0), 2.0f);

    open(1);
    key(lc::Key::Kind::End);
    // End selects row 19, a page up leads to 7 and the arrow to 6.
    key(lc::Key::Kind::PageUp);  // 12 rows shown, page 12 rows
    key(lc::Key::Kind::ArrowUp);
    key(lc::Key::Kind::Enter);
    EXPECT_EQ(value(1), 6.0f);
}

TEST_F(MenuInView, HoverRepaintsOnlyTheTwoRows) {
    open(0);
    render();
    send(lc::raw::Move{{}, row_centre(0)});
    render();
    send(lc::raw::Move{{}, row_centre(1)});
    const auto painted = render();
    ASSERT_FALSE(painted.empty());
    // The damage may come as one rect or several, so their union is compared: rows 0 and 1 span
    // 625 to 661, inset by 1 at the left and right.
    lc::PixelRect bounds;
    for (const lc::PixelRect& r : painted) bounds.unite(r);
    EXPECT_EQ(bounds, (lc::PixelRect{101, 625, 78, 36}));
}

TEST_F(MenuInView, EscapeAndOutsideClicksClose) {
    open(0);
    key(lc::Key::Kind::ArrowDown);
    // The arrow has already moved the selection to row 1, so the value staying 0 shows that Escape
    // drops the selection.
    send(lc::raw::Keyboard{lc::Key::named(lc::Key::Kind::Escape), {}, true});
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_EQ(value(0), 0.0f);

    open(0);
    // A wheel outside does nothing; a press outside closes without choosing.
    send(lc::raw::Wheel{{}, {500, 300}, {0, 1}});
    EXPECT_EQ(view.panel_count(), 1u);
    down({500, 300});
    up({500, 300});
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_EQ(value(0), 0.0f);
}

TEST_F(MenuInView, WheelAndThumbScrollALongMenu) {
    open(1);
    const lc::Rect r = view.top_panel_rect();
    ASSERT_EQ(r.height, 222.0f);
    // Up at the top: nothing to scroll, nothing repainted.
    render();
    send(lc::raw::Wheel{{}, row_centre(0), {0, 1}});
    EXPECT_TRUE(render().empty());
    // A negative wheel step scrolls down, one row per unit: 2 × 18 = 36.
    send(lc::raw::Wheel{{}, row_centre(0), {0, -2}});
    EXPECT_FALSE(render().empty());
    // Dragging the thumb to the bottom shows the last row, which a click chooses.
    const float thumb_x = r.right() - 6.0f;
    // Scrolled by 36 of 144: the thumb (127.2 long) runs from y + 26 to y + 153.
    down({thumb_x, r.y + 40.0f});
    // The pointer travels 182 units while the thumb's end is about 69 above the panel's bottom, so
    // the drag has to stop at the end of its range.
    send(lc::raw::Move{{}, {thumb_x, r.bottom()}});
    up({thumb_x, r.bottom()});
    ASSERT_EQ(view.panel_count(), 1u);
    // Centre of the twelfth visible row. At the full scroll of 144 the first visible row is 144 /
    // 18 = 8, so this is row 8 + 11 = 19.
    const lc::Point last{r.x + 20.0f, r.bottom() - 3.0f - 9.0f};
    down(last);
    up(last);
    EXPECT_EQ(value(1), 19.0f);
}

TEST(DropDownField, ShowsTheLabelOrNothing) {
    const std::array<std::string_view, 2> labels{"Wide", "Narrow"};
    loomcanvas::DropDownField field(labels, loomcanvas::Lettering::shared());
    const lc::Rect rect{0, 0, 80, 20};
    const auto text_pixels = [&](lc::ControlState state) {
        auto pixmap = lc::Pixmap::create(80, 20);
        field.draw(*pixmap, rect, lc::Transform::identity(), state);
        int bright = 0;
        // The text area, left of the chevron.
        for (std::uint32_t y = 2; y < 18; ++y) {
            for (std::uint32_t x = 4; x < 60; ++x) bright += pixmap->pixel(x, y).r > 120 ? 1 : 0;
        }
        return bright;
    };
    lc::ControlState shown;
    // With two steps the value 1.0 stands for row 1, "Narrow".
    shown.steps = 2;
    shown.value = 1.0f;
    EXPECT_GT(text_pixels(shown), 10);
    lc::ControlState continuous;  // steps 0: row 0
    continuous.value = 0.7f;
    EXPECT_GT(text_pixels(continuous), 10);

    loomcanvas::DropDownField empty({}, loomcanvas::Lettering::shared());
    auto pixmap = lc::Pixmap::create(80, 20);
    // The state still points at row 1, which a field without labels must accept and draw as no
    // text.
    empty.draw(*pixmap, rect, lc::Transform::identity(), shown);
    int bright = 0;
    for (std::uint32_t y = 2; y < 18; ++y) {
        for (std::uint32_t x = 4; x < 60; ++x) bright += pixmap->pixel(x, y).r > 120 ? 1 : 0;
    }
    EXPECT_EQ(bright, 0);
}

}  // namespace
