/*
 * Checks how the view keeps its stack of panels and acts on the replies they give. `Box` stands in
 * for a real panel: a test sets its `next` function, sends an event, and then reads the panel
 * count, the overlay count and the rects that `render()` repainted. Input goes to the top panel,
 * and its reply can repaint, push, replace or close. Other tests cover how two replies combine,
 * when a panel hides damage beneath it, and what input outside a panel does.
 */
#include "fixture.hpp"

#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/panel/panel.hpp>
#include <loomcanvas/panel/panel_stack.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace panels_test;
using loomcanvas::BorrowCell;
using loomcanvas::EditorState;
using loomcanvas::EditorView;
using loomcanvas::Panel;
using loomcanvas::PanelUpdate;
using loomcanvas::Reply;

namespace {

// A plain panel that answers every input with the reply a test gives it.
class Box final : public Panel {
public:
    explicit Box(lc::Rect rect) : m_rect(rect) {}
    lc::Rect rect() const override { return m_rect; }
    void draw(lc::Pixmap& pixmap, const lc::Transform&) override {
        ++draws;
        (void)pixmap;
    }
    lc::CursorKind cursor(float, float) const override { return lc::CursorKind::Hand; }
    // Counts the event even when no `next` is set; the reply is then empty. `next` stays in place
    // and answers each later event until a test replaces it.
    Reply input(const lc::RawEvent&, EditorState&) override {
        ++inputs;
        return next ? next() : Reply{};
    }
    std::optional<lc::Rect> opaque() const override { return loomcanvas::opaque_inside(m_rect); }

    // Public so that a test can move or resize the panel while it is open.
    lc::Rect m_rect;
    std::function<Reply()> next;
    int inputs = 0;
    int draws = 0;
};

TEST(Reply, CombiningKeepsTheDecisiveAndJoinsDamage) {
    const lc::Rect r1{1, 1, 5, 5};
    const lc::Rect r2{7, 7, 5, 5};
    const auto damage = [](lc::Rect r) { return Reply{Reply::Damage{{r}}}; };

    // Damage from both sides is kept, the first reply's rects in front.
    const Reply joined = Reply::combine(damage(r1), damage(r2));
    const auto* rects = std::get_if<Reply::Damage>(&joined.what);
    ASSERT_NE(rects, nullptr);
    EXPECT_EQ(rects->rects, (std::vector<lc::Rect>{r1, r2}));

    // Redraw wins over damage from either side, since it already covers the whole panel.
    EXPECT_TRUE(std::holds_alternative<Reply::Redraw>(Reply::combine({Reply::Redraw{}}, damage(r1)).what));
    EXPECT_TRUE(std::holds_alternative<Reply::Redraw>(Reply::combine(damage(r1), {Reply::Redraw{}}).what));
    EXPECT_TRUE(std::holds_alternative<Reply::Close>(Reply::combine({}, {Reply::Close{}}).what));
    EXPECT_TRUE(std::holds_alternative<Reply::Close>(Reply::combine(damage(r1), {Reply::Close{}}).what));
    EXPECT_TRUE(std::holds_alternative<Reply::Redraw>(Reply::combine({Reply::Redraw{}}, {}).what));

    auto pushed = std::make_shared<Box>(r1);
    // The first reply's Push must survive a Close that follows, with the same panel inside.
    const Reply push = Reply::combine({Reply::Push{pushed}}, {Reply::Close{}});
    const auto* kept = std::get_if<Reply::Push>(&push.what);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->panel, pushed);
}

TEST(Panel, OpaqueOnlyInsideTheRoundedCorners) {
    // The opaque part lies 3 inside each edge, so a side of 6 leaves nothing. A rect of 100 × 40
    // keeps 94 × 34.
    EXPECT_EQ(loomcanvas::opaque_inside({10, 10, 6, 40}), std::nullopt);
    EXPECT_EQ(loomcanvas::opaque_inside({10, 10, 40, 6}), std::nullopt);
    EXPECT_EQ(loomcanvas::opaque_inside({10, 10, 100, 40}), (lc::Rect{13, 13, 94, 34}));
}

const std::array<lm::ParamSpec, 2> TABLE{choice(3, 1), choice(3, 2)};
const std::array<lc::Control, 2> CONTROLS{menu_control(0, {10, 10, 40, 20}), menu_control(1, {60, 60, 40, 20})};
const lc::Layout LAYOUT{CONTROLS, {}, {200, 100}};
const lc::Image PLATE{{}, {200, 100}};

class Stack : public ::testing::Test, protected ViewHarness {
protected:
    // Paints the first frame, so that each test's next `render()` returns later damage alone.
    Stack() : ViewHarness(menu_editor(LAYOUT, TABLE), std::make_unique<lc::EmbeddedRaster>(PLATE, lc::Colour{0.2f, 0.2f, 0.2f, 1}), 0.0) {
        render();
    }
};

TEST_F(Stack, RepliesDamageOpenReplaceAndClose) {
    auto first = std::make_unique<Box>(lc::Rect{20, 20, 100, 50});
    // The view owns the box from here on; this pointer is good until the panel closes.
    Box* box = first.get();
    view.open_panel(std::move(first));
    EXPECT_EQ(view.panel_count(), 1u);
    EXPECT_EQ(view.compositor().overlay_count(), 1u);
    render();

    // Damage names exactly its rects.
    box->next = [] { return Reply{Reply::Damage{{lc::Rect{30, 30, 10, 10}}}}; };
    send(lc::raw::Move{{}, {40, 40}});
    EXPECT_EQ(render(), (std::vector<lc::PixelRect>{{30, 30, 10, 10}}));

    // Redraw repaints the panel where it was and where it is.
    box->next = [box] {
        // The rect grows before the reply is returned, so the repaint must join the old 100 × 50
        // area with the new 120 × 50 one.
        box->m_rect = {20, 20, 120, 50};
        return Reply{Reply::Redraw{}};
    };
    send(lc::raw::Move{{}, {41, 40}});
    EXPECT_EQ(render(), (std::vector<lc::PixelRect>{{20, 20, 120, 50}}));

    // Push opens a second panel above; only the top one gets input.
    auto second = std::make_shared<Box>(lc::Rect{30, 30, 20, 20});
    box->next = [second] { return Reply{Reply::Push{second}}; };
    send(lc::raw::Move{{}, {42, 40}});
    EXPECT_EQ(view.panel_count(), 2u);
    EXPECT_EQ(view.compositor().overlay_count(), 2u);
    send(lc::raw::Move{{}, {35, 35}});
    // The box saw the three moves at x = 40, 41 and 42. The point (35, 35) lies inside both panels
    // but reaches the upper one.
    EXPECT_EQ(box->inputs, 3);
    EXPECT_EQ(second->inputs, 1);

    // Replace from the top panel leaves the same count, the new panel on top.
    auto third = std::make_shared<Box>(lc::Rect{60, 20, 30, 30});
    second->next = [third] { return Reply{Reply::Replace{third}}; };
    send(lc::raw::Move{{}, {36, 35}});
    EXPECT_EQ(view.panel_count(), 2u);
    EXPECT_EQ(view.compositor().overlay_count(), 2u);
    EXPECT_EQ(view.top_panel_rect(), third->rect());

    // Escape closes only the top panel; Close from the next closes it.
    send(lc::raw::Keyboard{lc::Key::named(lc::Key::Kind::Escape), {}, true});
    EXPECT_EQ(view.panel_count(), 1u);
    // Without this new function the box would answer the move with another Push.
    box->next = [] { return Reply{Reply::Close{}}; };
    send(lc::raw::Move{{}, {43, 40}});
    EXPECT_EQ(view.panel_count(), 0u);
    EXPECT_EQ(view.compositor().overlay_count(), 0u);
}

TEST_F(Stack, ReplaceFromTheOnlyPanelLeavesOne) {
    auto first = std::make_unique<Box>(lc::Rect{20, 20, 100, 50});
    auto next = std::make_shared<Box>(lc::Rect{30, 30, 50, 30});
    // The captured `next` is the local panel, not the member of the same name.
    first->next = [next] { return Reply{Reply::Replace{next}}; };
    view.open_panel(std::move(first));
    send(lc::raw::Move{{}, {40, 40}});
    EXPECT_EQ(view.panel_count(), 1u);
    EXPECT_EQ(view.compositor().overlay_count(), 1u);
    EXPECT_EQ(view.top_panel_rect(), next->rect());
}

TEST_F(Stack, OnlyAnOpaqueThemeHidesFaceplateDamage) {
    // A panel covering control 1 completely.
    view.open_panel(std::make_unique<Box>(lc::Rect{50, 50, 70, 40}));
    render();
    const auto edit_control_1 = [this](float value) -> std::vector<lc::PixelRect> {
        {
            // The edit and the mutable borrow end with this block, before the view ticks on the
            // same cell.
            auto state = cell.borrow_mut();
            lm::Edit edit(state->model(), lm::Origin::Host);
            edit.set(1, value);
        }
        EXPECT_TRUE(view.tick(now += 16.0));
        return render();
    };
    // The value did change, but the control lies wholly under the panel, so nothing is painted.
    EXPECT_TRUE(edit_control_1(1.0f).empty());

    loomcanvas::Theme glass;
    // An alpha below 255 makes the theme see-through. The box still reports an opaque rect, so the
    // theme decides the result below.
    glass.colours[0].a = 200;
    cell.borrow_mut()->theme = glass;
    ASSERT_TRUE(view.tick(now += 16.0));
    EXPECT_EQ(view.theme(), glass);
    EXPECT_EQ(render(), (std::vector<lc::PixelRect>{{0, 0, 200, 100}}));  // a new theme repaints all
    // The value differs from the earlier 1.0, so that there is a change to paint.
    EXPECT_EQ(edit_control_1(2.0f), (std::vector<lc::PixelRect>{{60, 60, 40, 20}}));
}

TEST_F(Stack, OutsideClicksCloseAndReachNothingWheelOutsideIsIgnored) {
    auto panel = std::make_unique<Box>(lc::Rect{100, 5, 90, 40});
    Box* box = panel.get();
    view.open_panel(std::move(panel));
    send(lc::raw::Wheel{{}, {20, 20}, {0, 1}});
    EXPECT_EQ(view.panel_count(), 1u);
    EXPECT_EQ(box->inputs, 0);
    // The press on control 0 closes the panel and opens no menu.
    send(lc::raw::Down{{}, {20, 20}, lc::Button::left()});
    // With the panel gone, the release lands on control 0. Had the press reached the control too,
    // the pair would make a click and open its menu, leaving a count of 1.
    send(lc::raw::Up{{}, {20, 20}, lc::Button::left()});
    EXPECT_EQ(view.panel_count(), 0u);
}

}  // namespace
