/*
 * Checks how the compositor tracks damaged areas and repaints them from faceplate, page images,
 * control widgets, overlays and a text badge. Changes add rectangles to a pending list, in
 * physical pixels; render paints what is pending, copies just those pixels into the target,
 * returns the painted rectangles and leaves the list empty. Stub widgets and overlays fill flat
 * colours and count their draws, so the tests can tell both what was painted and how often. The
 * target must match the current frame size, so a change of scale calls for a new one.
 */
#include <loomcanvas/core/compositor.hpp>

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace loomcanvas::core;

constexpr Rgba8 FACE{51, 102, 153, 255};
constexpr Rgba8 WIDGET{255, 0, 0, 255};
constexpr Rgba8 PAGE0{0, 200, 0, 255};
constexpr Rgba8 PAGE1{0, 0, 200, 255};
// Filled into a target beforehand, so that a pixel still holding it was not written by render.
constexpr Rgba8 SENTINEL{1, 2, 3, 4};

constexpr Colour colour_of(Rgba8 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Fills its control's rectangle with one colour.
class Paint final : public Widget {
public:
    explicit Paint(Rgba8 colour, bool dims_itself = false) : m_colour(colour), m_dims_itself(dims_itself) {}
    void draw(Pixmap& pixmap, const Rect& rect, const Transform& t, const ControlState&) override {
        // Counted per call, so a test can tell a control that was skipped from one painted over.
        // The dimmed state is ignored, which leaves dimming to the compositor.
        ++draws;
        Painter painter(pixmap);
        set_transform(painter.cr(), t);
        const Colour c = colour_of(m_colour);
        cairo_set_source_rgba(painter.cr(), c.r, c.g, c.b, c.a);
        cairo_rectangle(painter.cr(), rect.x, rect.y, rect.width, rect.height);
        cairo_fill(painter.cr());
    }
    // When true, the compositor must not blend the result with the faceplate a second time.
    [[nodiscard]] bool draws_dimmed() const override { return m_dims_itself; }
    int draws = 0;

private:
    Rgba8 m_colour;
    bool m_dims_itself;
};

class Box final : public Overlay {
public:
    Box(Rect rect, std::optional<Rect> opaque) : m_rect(rect), m_opaque(opaque) {}
    [[nodiscard]] Rect rect() const override { return m_rect; }
    void draw(Pixmap& pixmap, const Transform& t) override {
        ++draws;
        Painter painter(pixmap);
        set_transform(painter.cr(), t);
        cairo_set_source_rgba(painter.cr(), 1, 1, 1, 1);
        cairo_rectangle(painter.cr(), m_rect.x, m_rect.y, m_rect.width, m_rect.height);
        cairo_fill(painter.cr());
    }
    // The part of the overlay that fully covers what lies beneath; with nullopt, everything below
    // still has to be drawn.
    [[nodiscard]] std::optional<Rect> opaque() const override { return m_opaque; }
    int draws = 0;

private:
    Rect m_rect;
    std::optional<Rect> m_opaque;
};

std::vector<std::uint8_t> solid_png(std::uint32_t w, std::uint32_t h, Rgba8 colour) {
    Pixmap p = *Pixmap::create(w, h);
    p.fill(colour);
    return p.encode_png();
}

// A 40 × 30 faceplate with controls 0 and 1 at the top, control 2 on page 1 of
// a page group whose region is the lower left (0, 14, 16, 14).
struct Fixture {
    // The members build on one another from here down, so their order matters. The layout refers
    // to the groups rather than copying them: a test below changes a region after construction and
    // the compositor sees it. The fixture therefore has to outlive the compositors made from it.
    std::vector<std::uint8_t> png0 = solid_png(40, 30, PAGE0);
    std::vector<std::uint8_t> png1 = solid_png(40, 30, PAGE1);
    std::array<Variant, 1> v0{Variant{1.0f, png0}};
    std::array<Variant, 1> v1{Variant{1.0f, png1}};
    std::array<Image, 2> pages{Image{v0, {40, 30}}, Image{v1, {40, 30}}};
    std::array<PageGroup, 1> groups{PageGroup{"pages", pages, Rect{0, 14, 16, 14}}};
    std::array<Control, 3> controls{
        Control{Rect{2, 2, 8, 8}, "a", nullptr, ControlKind::Knob, 0, {}, 0, std::nullopt},
        Control{Rect{20, 2, 8, 8}, "b", nullptr, ControlKind::Knob, 0, {}, 1, std::nullopt},
        Control{Rect{2, 16, 8, 8}, "c", nullptr, ControlKind::Knob, 0, {}, 2, PageRef{0, 1}},
    };
    Layout layout{controls, groups, Size{40, 30}};
    // There are no image variants here, so the faceplate is drawn as the plain colour passed along
    // with it.
    Image face_image{{}, Size{40, 30}};
    EmbeddedRaster face{face_image, colour_of(FACE)};
    std::array<ControlState, 3> states{};
    std::array<Paint*, 3> paints{};

    Compositor make(bool second_dims_itself = false) {
        std::vector<std::unique_ptr<Widget>> widgets;
        for (std::size_t i = 0; i < 3; ++i) {
            auto w = std::make_unique<Paint>(WIDGET, i == 1 && second_dims_itself);
            // A borrowed pointer: the compositor owns the widget. Each call replaces all three, so
            // they refer to the compositor made last, and remain valid when it is moved because
            // the widgets stay where they are on the heap.
            paints[i] = w.get();
            widgets.push_back(std::move(w));
        }
        return Compositor::with_widgets(layout, std::move(widgets));
    }

    // A rendered compositor with nothing pending.
    Compositor settled() {
        // A new compositor has its whole frame pending, and one render clears that.
        Compositor c = make();
        Pixmap target = *Pixmap::create(40, 30);
        c.render(target, states, face);
        return c;
    }
};

// Copied, so the result can be compared without holding a view into a list that later damage
// changes.
std::vector<PixelRect> pending(const Compositor& c) { return {c.pending().begin(), c.pending().end()}; }

TEST(CompositorDamage, KeepsNoRectangleInsideAnother) {
    Fixture f;
    Compositor c = f.make();
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{0, 0, 40, 30}}));
    EXPECT_EQ(c.frame_size(), (FrameSize{40, 30}));

    c = f.settled();
    EXPECT_TRUE(c.pending().empty());
    c.damage({2, 2, 4, 4});
    c.damage({10, 2, 4, 4});
    c.damage({3, 3, 2, 2});  // inside the first: no change
    c.damage({2, 2, 4, 4});  // equal: no change
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{2, 2, 4, 4}, {10, 2, 4, 4}}));
    c.damage({1, 1, 20, 10});  // contains both: replaces them
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{1, 1, 20, 10}}));
    c.damage({35, 25, 10, 10});  // clipped to the frame
    c.damage({40, 0, 5, 5});     // wholly outside: ignored
    c.damage({-5, -5, 5, 5});
    c.damage({5, 5, 0, 3});  // empty
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{1, 1, 20, 10}, {35, 25, 5, 5}}));
    c.damage_all();
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{0, 0, 40, 30}}));
}

TEST(CompositorDamage, ControlsUseTheirPhysicalRectangle) {
    Fixture f;
    Compositor c = f.settled();
    c.set_scale(1.5f);
    EXPECT_EQ(c.frame_size(), (FrameSize{60, 45}));
    Pixmap target = *Pixmap::create(60, 45);
    // Changing the scale leaves damage behind, so this render clears it before the control's own
    // rectangle is measured.
    c.render(target, f.states, f.face);
    c.damage_control(1);  // 20..28 × 1.5 = 30..42
    c.damage_control(99);  // no such control
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{30, 3, 12, 12}}));
}

// A hidden control is neither damaged nor drawn under the overlay.
TEST(CompositorDamage, OpaqueOverlayWithAMarginHidesControlDamage) {
    struct Case {
        Rect opaque;
        bool damaged;
    };
    // The opaque area is shrunk by one pixel on each side before the test. (1, 1, 10, 10) becomes
    // 2 to 10 both ways and still covers the control. In the last case the width of 9 ends at x =
    // 10, level with the control's right edge, so the shrink exposes a column.
    const Case cases[] = {
        {Rect{1, 1, 10, 10}, false},  // 1-pixel margin around (2, 2, 8, 8)
        {Rect{2, 2, 8, 8}, true},     // exactly the control: the shrink uncovers it
        {Rect{1, 1, 9, 10}, true},
    };
    for (const Case& k : cases) {
        for (bool top : {false, true}) {
            Fixture f;
            Compositor c = f.settled();
            // The panel's own rectangle contains control 0, so adding it damages that area and
            // forces render to decide whether to draw the control.
            auto panel = std::make_shared<Box>(Rect{0, 0, 12, 12}, k.opaque);
            if (top) {
                c.set_top(panel);
            } else {
                c.push_overlay(panel);
            }
            const int draws = f.paints[0]->draws;
            Pixmap target = *Pixmap::create(40, 30);
            c.render(target, f.states, f.face);
            EXPECT_EQ(f.paints[0]->draws > draws, k.damaged) << k.opaque.width << " top " << top;
            c.damage_control(0);
            EXPECT_EQ(!c.pending().empty(), k.damaged) << k.opaque.width << " top " << top;
            c.damage({0, 0, 40, 30});
            EXPECT_EQ(c.will_draw(0), k.damaged) << k.opaque.width << " top " << top;
        }
    }
}

TEST(CompositorDamage, RectanglesUnderOneOverlayAreMergedBeforePainting) {
    Fixture f;
    Compositor c = f.settled();
    auto tooltip = std::make_shared<Box>(Rect{0, 0, 30, 12}, std::nullopt);
    c.push_overlay(tooltip);
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{0, 0, 30, 12}}));
    Pixmap target = *Pixmap::create(40, 30);
    c.render(target, f.states, f.face);
    EXPECT_EQ(tooltip->draws, 1);

    c.damage({1, 1, 3, 3});
    c.damage({25, 8, 4, 4});
    c.damage({34, 20, 2, 2});  // not under the tooltip
    c.prepare();
    // 1..4 by 1..4 and 25..29 by 8..12 join into the box 1..29 by 1..12. The merged box goes to
    // the end of the list, after the rectangle that does not touch the tooltip.
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{34, 20, 2, 2}, {1, 1, 28, 11}}));
    const auto painted = c.render(target, f.states, f.face);
    EXPECT_EQ(painted.size(), 2u);
    EXPECT_EQ(tooltip->draws, 2);  // once for the merged box

    c.pop_overlay();
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{0, 0, 30, 12}}));
}

TEST(CompositorDamage, WillDrawOnlyShownControlsUnderDamage) {
    Fixture f;
    Compositor c = f.settled();
    EXPECT_FALSE(c.will_draw(0));
    c.damage({0, 0, 40, 30});
    EXPECT_TRUE(c.will_draw(0));
    EXPECT_TRUE(c.will_draw(1));
    // Being under damage is not enough: control 2 belongs to page 1 while page 0 is shown. Index 7
    // names no control and also gives false.
    EXPECT_FALSE(c.will_draw(2));  // page 1 is not shown
    EXPECT_FALSE(c.will_draw(7));
    Pixmap target = *Pixmap::create(40, 30);
    c.render(target, f.states, f.face);
    // A single pixel inside control 1, which spans 20 to 28 across, is enough to redraw it and
    // leaves control 0 alone.
    c.damage({21, 3, 1, 1});
    EXPECT_FALSE(c.will_draw(0));
    EXPECT_TRUE(c.will_draw(1));
}

TEST(CompositorRender, NothingPendingPaintsNothing) {
    Fixture f;
    Compositor c = f.settled();
    Pixmap target = *Pixmap::create(40, 30);
    target.fill(SENTINEL);
    EXPECT_TRUE(c.render(target, f.states, f.face).empty());
    EXPECT_EQ(target.pixel(5, 5), SENTINEL);
    EXPECT_EQ(target.pixel(0, 0), SENTINEL);
}

TEST(CompositorRender, CopiesOnlyTheDamagedPixels) {
    Fixture f;
    Compositor c = f.settled();
    for (Paint* p : f.paints) p->draws = 0;
    Pixmap target = *Pixmap::create(40, 30);
    target.fill(SENTINEL);
    c.damage_control(0);
    const auto painted = c.render(target, f.states, f.face);
    EXPECT_EQ(std::vector<PixelRect>(painted.begin(), painted.end()), (std::vector<PixelRect>{{2, 2, 8, 8}}));
    EXPECT_EQ(target.pixel(2, 2), WIDGET);
    EXPECT_EQ(target.pixel(9, 9), WIDGET);
    EXPECT_EQ(target.pixel(1, 1), SENTINEL);  // in the margin: painted, never copied
    EXPECT_EQ(target.pixel(10, 5), SENTINEL);
    EXPECT_EQ(f.paints[0]->draws, 1);
    EXPECT_EQ(f.paints[1]->draws, 0);

    c.damage({10, 2, 5, 5});  // between the controls: faceplate only
    c.render(target, f.states, f.face);
    EXPECT_EQ(target.pixel(12, 4), FACE);
}

TEST(CompositorRender, DimmedControlsAreBlendedWithTheFaceplate) {
    Fixture f;
    Compositor c = f.make(/*second_dims_itself=*/true);
    f.states[0].dimmed = true;
    f.states[1].dimmed = true;
    Pixmap target = *Pixmap::create(40, 30);
    c.render(target, f.states, f.face);
    // (drawn × 102 + saved × 154 + 128) >> 8 per byte.
    const auto blend = [](int d, int s) { return static_cast<std::uint8_t>((d * 102 + s * 154 + 128) >> 8); };
    // The weights 102 and 154 add up to 256, so the shift divides by their sum and equal inputs
    // keep their value. Red: (255 x 102 + 51 x 154 + 128) >> 8 = 33992 >> 8 = 132.
    const Rgba8 dimmed{blend(255, 51), blend(0, 102), blend(0, 153), 255};
    EXPECT_EQ(dimmed, (Rgba8{132, 61, 92, 255}));
    EXPECT_EQ(target.pixel(5, 5), dimmed);
    EXPECT_EQ(target.pixel(24, 5), WIDGET);  // draws its own dimmed look
    EXPECT_EQ(target.pixel(12, 5), FACE);
}

TEST(CompositorBadge, SizedByItsCharactersAndDrawnBottomLeft) {
    // Each character takes three cells of 1.5 plus one cell of gap, with no gap after the last,
    // and there is 3 of padding on each side: 5 x 6 - 1.5 + 6 = 34.5. Empty text leaves just the
    // padding. The bottom edge sits 4 above the frame's: 700 - 4 - 13.5 = 682.5.
    EXPECT_FLOAT_EQ(Compositor::badge_rect("abcde", 30).width, 34.5f);
    EXPECT_FLOAT_EQ(Compositor::badge_rect("", 30).width, 6.0f);
    EXPECT_EQ(Compositor::badge_rect("x", 700), (Rect{4, 682.5f, 10.5f, 13.5f}));

    Fixture f;
    Compositor c = f.settled();
    c.set_scale(2.0f);
    Pixmap target = *Pixmap::create(80, 60);
    c.render(target, f.states, f.face);
    c.set_badge("abcde");
    // (4, 12.5, 34.5, 13.5) at scale 2.
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{8, 25, 69, 27}}));
    c.render(target, f.states, f.face);
    // Setting the same text again must not cause a repaint.
    c.set_badge("abcde");
    EXPECT_TRUE(c.pending().empty());

    // The top cell of "a" (row 2 0 0 at column 1): (8.5, 15.5) at pixel size 1.5.
    EXPECT_EQ(target.pixel(18, 32), (Rgba8{230, 230, 230, 255}));
    // Background (0, 0, 0, 200) over the faceplate.
    const auto over = [](int face) { return static_cast<std::uint8_t>((face * 55 + 127) / 255); };
    // At scale 2 this pixel is (5, 13.5) in layout units: inside the badge's padding, clear of the
    // glyphs, and just above the page region that starts at 14, so plain faceplate lies under it.
    const Rgba8 shade = target.pixel(10, 27);
    EXPECT_NEAR(shade.r, over(FACE.r), 1);
    EXPECT_NEAR(shade.b, over(FACE.b), 1);
    EXPECT_EQ(shade.a, 255);

    c.set_badge(std::nullopt);
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{8, 25, 69, 27}}));
    c.render(target, f.states, f.face);
    EXPECT_EQ(target.pixel(18, 32), PAGE0);  // the page group's region lies under it
}

TEST(CompositorPages, CropsFollowTheShownPageAndTheScale) {
    Fixture f;
    Compositor c = f.make();
    Pixmap target = *Pixmap::create(40, 30);
    c.render(target, f.states, f.face);
    EXPECT_EQ(target.pixel(1, 15), PAGE0);
    EXPECT_EQ(target.pixel(5, 20), PAGE0);  // control 2 hidden on page 0
    EXPECT_EQ(target.pixel(20, 20), FACE);  // outside the region
    EXPECT_EQ(f.paints[2]->draws, 0);

    // Page 0 is already shown, so nothing is damaged. Switching to page 1 damages the group's
    // region, which also brings control 2 into view.
    c.show_page(0, 0);
    EXPECT_TRUE(c.pending().empty());
    c.show_page(0, 1);
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{0, 14, 16, 14}}));
    EXPECT_TRUE(c.will_draw(2));
    c.render(target, f.states, f.face);
    EXPECT_EQ(target.pixel(1, 15), PAGE1);
    EXPECT_EQ(target.pixel(5, 20), WIDGET);
    EXPECT_EQ(f.paints[2]->draws, 1);

    c.set_scale(2.0f);
    Pixmap big = *Pixmap::create(80, 60);
    c.render(big, f.states, f.face);
    // The region becomes 0..32 by 28..56 at scale 2. The pixels on either side of its corner at
    // (32, 28) show that the crop is not off by one.
    EXPECT_EQ(big.pixel(1, 29), PAGE1);
    EXPECT_EQ(big.pixel(31, 27), FACE);
    EXPECT_EQ(big.pixel(31, 28), PAGE1);
    EXPECT_EQ(big.pixel(32, 28), FACE);
}

TEST(CompositorOverlays, DrawAboveWidgetsAndDamageWhenChanged) {
    Fixture f;
    Compositor c = f.settled();
    auto a = std::make_shared<Box>(Rect{0, 0, 4, 4}, std::nullopt);
    auto b = std::make_shared<Box>(Rect{30, 20, 4, 4}, std::nullopt);
    c.set_overlays({a, b});
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{0, 0, 4, 4}, {30, 20, 4, 4}}));
    Pixmap target = *Pixmap::create(40, 30);
    c.render(target, f.states, f.face);
    EXPECT_EQ(target.pixel(3, 3), (Rgba8{255, 255, 255, 255}));  // over control 0
    // Replacing the list damages the old and the new overlays, so b is repainted although it
    // stays, and a's area is uncovered.
    c.set_overlays({b});
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{0, 0, 4, 4}, {30, 20, 4, 4}}));
    c.render(target, f.states, f.face);
    EXPECT_EQ(target.pixel(3, 3), WIDGET);
    c.set_top(a);
    // Setting and clearing the top overlay damage the same rectangle, and an equal one is not
    // added twice.
    c.set_top(nullptr);
    EXPECT_EQ(pending(c), (std::vector<PixelRect>{{0, 0, 4, 4}}));
}

using CompositorDeathTest = ::testing::Test;

TEST(CompositorDeathTest, CallerMistakesAreFatal) {
    Fixture f;
    // A death test runs its statement in a child process, so the compositor here is still usable
    // after each check. The message is a regular expression, which is why the parentheses of
    // frame_size() are escaped below.
    EXPECT_DEATH(Compositor::with_widgets(f.layout, {}), "one widget per control is required");
    Compositor c = f.make();
    EXPECT_DEATH(c.show_page(0, 2), "page group 0 has no page 2");
    EXPECT_DEATH(c.show_page(1, 0), "page group 1 has no page 0");
    Pixmap wrong = *Pixmap::create(41, 30);
    EXPECT_DEATH(c.render(wrong, f.states, f.face), "render target must match Compositor::frame_size\\(\\)");
    Pixmap target = *Pixmap::create(40, 30);
    EXPECT_DEATH(c.render(target, std::span(f.states).first(2), f.face), "one state per control");
}

TEST(CompositorDeathTest, PageRegionsMustBeNonEmptyAndOnTheFaceplate) {
    Fixture f;
    // The region is checked at render time, not when the compositor is built, so both make() calls
    // succeed. The second region ends at 30 + 16 = 46, past the faceplate's width of 40.
    f.groups[0].region = Rect{0, 14, 0, 14};
    Compositor empty = f.make();
    Pixmap target = *Pixmap::create(40, 30);
    EXPECT_DEATH(empty.render(target, f.states, f.face), "a page group's region is not empty");
    f.groups[0].region = Rect{30, 14, 16, 14};
    Compositor outside = f.make();
    EXPECT_DEATH(outside.render(target, f.states, f.face), "a page group's region is on the faceplate");
}

}  // namespace
