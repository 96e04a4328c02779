/*
 * Checks the tooltip in three stages: where its box goes, which pixels it paints, and when the
 * editor shows and removes it. The first two build a Tip directly from a text, an anchor, the 972
 * by 700 room and a zoom. The view tests drive a real editor with pointer moves and ticks, then
 * compare it with a Tip built from the same inputs. They share the harness's view, frame, cell and
 * clock, and the order of move, tick and render decides what is on the frame.
 */
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/panel/panel.hpp>
#include <loomcanvas/panel/tooltip.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

#include <gtest/gtest.h>

#include "view_harness.hpp"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace lb = loomcanvas::bridge;
namespace lc = loomcanvas::core;
namespace fp = tarvik::faceplate;
using loomcanvas::BorrowCell;
using loomcanvas::EditorState;
using loomcanvas::EditorView;
using loomcanvas::Lettering;
using loomcanvas::Tip;

namespace {

// An index into fp::CONTROLS that also serves as the id given to describe().
constexpr lc::ControlId LOW_GAIN = 3;

// Compares channel by channel, alpha included, so a tolerance of 6 allows 6 in each channel and
// not 6 in total.
bool near(lc::Rgba8 a, lc::Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

TEST(TipPlacement, BelowCentredOrAboveAndAlwaysInside) {
    const Lettering lettering = Lettering::shared();
    const auto line = lettering.line_metrics(11.0f);
    // The 12 is 6 of padding on the left and right, the 6 in the height is 3 above and below. The
    // origin checks further down rely on the same split.
    const float width = lettering.width("Low Gain: 0.0 dB", 11.0f, 1.0f) + 12.0f;
    const float height = line.ascent - line.descent + 6.0f;
    struct Case {
        const char* what;
        lc::Rect anchor;
        float x;  // NAN: centred on the anchor
        float y;
    };
    // With a gap of 4, the first box starts at 300 + 40 + 4 = 344. For the second, 660 + 38 + 4 =
    // 702 is already past the room's 700, so it goes above. In the last, below would start at 701
    // and above would be negative, so neither fits and the margin of 2 decides.
    const Case cases[] = {
        {"middle: below, centred", {400, 300, 40, 40}, NAN, 344},
        {"bottom edge: above", {400, 660, 40, 38}, NAN, 660 - 4 - height},
        {"right edge: ends 2 before it", {950, 300, 20, 20}, 972 - 2 - width, 324},
        {"left edge: 2 from it", {0, 300, 10, 10}, 2, 314},
        {"taller than the room: 2 from the top", {0, 0, 10, 697}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Tip tip("Low Gain: 0.0 dB", c.anchor, 972, 700, 1.0f, lettering);
        const lc::Rect r = tip.rect();
        // NAN compares unequal even to itself, so the marker has to be found with isnan.
        const float x = std::isnan(c.x) ? c.anchor.x + c.anchor.width / 2 - width / 2 : c.x;
        EXPECT_FLOAT_EQ(r.x, x);
        EXPECT_FLOAT_EQ(r.y, c.y);
        EXPECT_FLOAT_EQ(r.width, width);
        EXPECT_FLOAT_EQ(r.height, height);
        EXPECT_FLOAT_EQ(tip.origin().x, r.x + 6);
        EXPECT_FLOAT_EQ(tip.origin().y, r.y + 3 + line.ascent);
        EXPECT_GE(r.x, 2.0f);
        EXPECT_GE(r.y, 2.0f);
        // The box at the right edge gets x by subtracting its width and right() adds it again, so
        // a little float rounding is allowed.
        EXPECT_LE(r.right(), 970.0f + 1e-3f);
    }
}

// At every zoom the outline is one sharp device pixel on whole-pixel edges,
// the box is filled with the panel colour and all of it stays inside the
// physical rect the compositor repaints for it.
TEST(TipDrawing, SharpOutlineInsideItsRectAtEveryZoom) {
    const lc::Rgba8 white{255, 255, 255, 255};
    // Worked out for red in an edge pixel: half of 24 and half of 255 give 139.5, and 220 at
    // 90/255 over that gives about 168. The white background is part of this sum, so changing it
    // changes the edge colour too.
    const lc::Rgba8 fill{24, 24, 27, 255};
    // The fill path is moved in by half a pixel, so each edge pixel is the
    // outline (220, 220, 220) at alpha 90 over half fill and half background.
    const lc::Rgba8 edge{168, 168, 169, 255};
    for (float zoom : {0.75f, 1.0f, 1.25f, 1.5f, 2.0f}) {
        SCOPED_TRACE(zoom);
        // The anchor's x of 401.3 keeps the centred box from landing on a whole pixel by luck.
        const Tip tip("Mid Bits: 7.25", {401.3f, 300.0f, 37.0f, 37.0f}, 972, 700, zoom, Lettering::shared());
        const lc::PixelRect area = tip.rect().to_physical(zoom);
        // The 4 extra pixels leave a strip beyond the area, without which painting past the right
        // or bottom edge would go unseen.
        auto pixmap = lc::Pixmap::create(static_cast<std::uint32_t>(area.right() + 4),
                                         static_cast<std::uint32_t>(area.bottom() + 4));
        pixmap->fill(white);
        Tip copy = tip;
        copy.draw(*pixmap, lc::Transform::scale(zoom));

        const auto top = static_cast<std::uint32_t>(std::lround(tip.rect().y * zoom));
        const auto left = static_cast<std::uint32_t>(std::lround(tip.rect().x * zoom));
        // The bottom is exclusive: the outline lies in row bottom - 1, and row bottom is
        // background again.
        const auto bottom = static_cast<std::uint32_t>(std::lround(tip.rect().bottom() * zoom));
        const std::uint32_t mid = static_cast<std::uint32_t>(area.x + area.width / 2);
        EXPECT_TRUE(near(pixmap->pixel(mid, top), edge, 6));
        EXPECT_EQ(pixmap->pixel(mid, top - 1), white);
        EXPECT_EQ(pixmap->pixel(mid, top + 1), fill);
        EXPECT_TRUE(near(pixmap->pixel(mid, bottom - 1), edge, 6));
        EXPECT_EQ(pixmap->pixel(mid, bottom), white);
        EXPECT_TRUE(near(pixmap->pixel(left, top + (bottom - top) / 2), edge, 6));

        // Nothing outside the physical rect, and text inside the box.
        bool text = false;
        for (std::uint32_t y = 0; y < pixmap->height(); ++y) {
            for (std::uint32_t x = 0; x < pixmap->width(); ++x) {
                // A red above 200 but not 255 can only be lettering here: the fill has 24, the
                // outline about 168 and the background 255.
                const lc::Rgba8 p = pixmap->pixel(x, y);
                if (!area.contains(x, y)) {
                    ASSERT_EQ(p, white) << x << "," << y;
                } else if (p.r > 200 && p.r != 255) {
                    text = true;
                }
            }
        }
        EXPECT_TRUE(text);
    }
}

// The product's editor over a real bridge and its frame.
class TipInView : public ::testing::Test, protected ViewHarness {
protected:
    TipInView() : ViewHarness(tarvik_editor(), std::make_unique<lc::EmbeddedRaster>(fp::FACEPLATE), 1000.0) {}
    // One rect has to hold the whole area. Two rects that cover it between them do not count, so
    // this is stricter than asking whether every pixel was repainted.
    static bool covers(const std::vector<lc::PixelRect>& painted, const lc::PixelRect& area) {
        for (const lc::PixelRect& r : painted) {
            if (r.contains(area)) return true;
        }
        return false;
    }

};

TEST_F(TipInView, ShownAfterTheRestWithTheValueAndDamagedAwayOnLeaving) {
    for (float zoom : {1.0f, 1.5f}) {
        SCOPED_TRACE(zoom);
        view.set_scale(zoom);
        const lc::FrameSize size = view.frame_size();
        // A changed scale changes the frame size, so the frame is replaced and rendered once in
        // full before the pointer moves.
        frame = lc::Pixmap::create(size.width, size.height);
        render();
        const lc::Rect knob = fp::CONTROLS[LOW_GAIN].rect;
        const lc::Point at{knob.x + knob.width / 2, knob.y + knob.height / 2};
        move(at);
        // The waiting time adds up over ticks: no tip after 400, but one after 400 + 200 = 600.
        tick(400.0);
        EXPECT_FALSE(view.tip());
        tick(200.0);
        ASSERT_TRUE(view.tip());
        const std::string text = *cell.borrow()->describe(LOW_GAIN);
        EXPECT_EQ(view.tip()->text, text);

        // The anchor is the control's rect in unscaled units, and the zoom is handed over
        // separately. The result predicts which physical pixels the view must repaint.
        const Tip expected(text, knob, 972, 700, zoom, Lettering::shared());
        const lc::PixelRect area = expected.rect().to_physical(zoom);
        // Taken while the view already has its tip but before render() has painted it, so this
        // copy shows the editor without the tip. Cloning after the render would spoil the
        // comparison below.
        const auto clean = frame->clone();
        ASSERT_TRUE(covers(render(), area));
        // The box's inside (left of the text) shows the panel colour.
        const auto inside_x = static_cast<std::uint32_t>(std::lround((expected.rect().x + 2) * zoom));
        // An offset of 2 is past the one-pixel outline and still short of the text, which starts 6
        // in.
        const auto inside_y = static_cast<std::uint32_t>(std::lround((expected.rect().y + 2) * zoom));
        EXPECT_EQ(frame->pixel(inside_x, inside_y), (lc::Rgba8{24, 24, 27, 255}));

        // One unit sideways stays on the knob, yet that is enough to take the tip away. The next
        // render has to repaint the same area and bring back the earlier pixels.
        move({at.x + 1.0f, at.y});
        EXPECT_FALSE(view.tip());
        ASSERT_TRUE(covers(render(), area));
        for (std::int32_t y = area.y; y < area.bottom(); ++y) {
            for (std::int32_t x = area.x; x < area.right(); ++x) {
                const auto ux = static_cast<std::uint32_t>(x);
                const auto uy = static_cast<std::uint32_t>(y);
                ASSERT_EQ(frame->pixel(ux, uy), clean.pixel(ux, uy)) << x << "," << y;
            }
        }
        // Parks the pointer in a corner so that the next zoom starts with a new hover.
        move({5.0f, 695.0f});
        tick(16.0);
    }
}

TEST_F(TipInView, UnchangedTipIsNotReinstalled) {
    render();
    const lc::Rect knob = fp::CONTROLS[LOW_GAIN].rect;
    move({knob.x + knob.width / 2, knob.y + knob.height / 2});
    tick(600.0);
    ASSERT_TRUE(view.tip());
    // Paints the tip and uses up its damage. If the following ticks installed an equal tip again,
    // the last render would not be empty.
    render();
    tick(16.0);
    tick(16.0);
    EXPECT_TRUE(render().empty());
}

}  // namespace

namespace {

// The least a panel can be: it has a rect, paints nothing and answers input with a default reply.
// It exists to be opened over the editor.
class Plain final : public loomcanvas::Panel {
public:
    lc::Rect rect() const override { return {400, 300, 100, 60}; }
    void draw(lc::Pixmap&, const lc::Transform&) override {}
    lc::CursorKind cursor(float, float) const override { return lc::CursorKind::Arrow; }
    loomcanvas::Reply input(const lc::RawEvent&, EditorState&) override { return {}; }
};

TEST_F(TipInView, OpeningAPanelDuringADragEndsItAndRemovesTheTip) {
    const lc::Rect knob = fp::CONTROLS[LOW_GAIN].rect;
    const lc::Point at{knob.x + knob.width / 2, knob.y + knob.height / 2};
    now += 16.0;
    ASSERT_TRUE(view.handle({lc::raw::Down{{}, at, lc::Button::left()}, now}));
    // The tip is expected straight after the drag's move, without the ticks that a hover needs.
    move({at.x, at.y - 20.0f});
    ASSERT_TRUE(view.tip());
    // No button release is ever sent, so the closed gesture checked below must be the work of
    // open_panel().
    view.open_panel(std::make_unique<Plain>());
    EXPECT_FALSE(view.tip());
    EXPECT_FALSE(cell.borrow()->model().any_gesture_open());
}

}  // namespace
