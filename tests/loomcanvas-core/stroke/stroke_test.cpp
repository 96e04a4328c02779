/*
 * Compares the library's own polyline stroke with Cairo's round-capped, round-joined stroke of the
 * same points, pixel by pixel on an LCD-coloured ground. A second test feeds it traces with
 * nothing to draw or that it refuses, and expects the ground unchanged. The return value tells the
 * two apart: true when the trace was handled, even if no pixel changed, and false when it was
 * turned down.
 */
#include <loomcanvas/core/stroke.hpp>

#include <cairo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace loomcanvas::core;

constexpr Rgba8 LCD{169, 184, 114, 255};
constexpr Rgba8 INK{27, 34, 20, 255};

Pixmap lcd(std::uint32_t w, std::uint32_t h) {
    Pixmap p = *Pixmap::create(w, h);
    p.fill(LCD);
    return p;
}

Pixmap by_cairo(std::uint32_t w, std::uint32_t h, const std::vector<Point>& points, float width) {
    Pixmap p = lcd(w, h);
    Painter painter(p);
    cairo_t* cr = painter.cr();
    // The first cairo_line_to finds no current point and acts as a move, so no separate start is
    // needed.
    for (const Point& q : points) cairo_line_to(cr, q.x, q.y);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, INK.r / 255.0, INK.g / 255.0, INK.b / 255.0, 1.0);
    cairo_stroke(cr);
    return p;
}

// The largest difference of any channel of any pixel.
int worst_difference(const Pixmap& a, const Pixmap& b) {
    int worst = 0;
    for (std::uint32_t y = 0; y < a.height(); ++y) {
        for (std::uint32_t x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                              std::abs(p.a - q.a)});
        }
    }
    return worst;
}

// A crushed sine as the crush view draws it: flat steps and steep jumps.
std::vector<Point> staircase(float scale) {
    std::vector<Point> out;
    for (int i = 0; i < 40; ++i) {
        // Rounds the sine to quarters from −1 to 1, so y runs from 5 to 35 times the scale.
        const float level = std::round(4.0f * std::sin(6.2831853f * (i + 0.5f) / 40.0f)) / 4.0f;
        out.push_back({scale * (3.0f + i * 1.007f), scale * (20.0f - 15.0f * level)});
    }
    return out;
}

TEST(StrokeTrace, LooksLikeCairosRoundStroke) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        float width;
    };
    const Case cases[] = {
        {"level line between pixel rows", {{3.2f, 10.3f}, {40.6f, 10.3f}}, 1.5f},
        {"slant", {{2.0f, 3.0f}, {41.0f, 33.5f}}, 1.5f},
        {"staircase at 100 %", staircase(1.0f), 1.5f},
        {"staircase at 200 %", staircase(2.0f), 3.0f},
        {"staircase at 75 %", staircase(0.75f), 1.125f},
        {"a dot", {{20.3f, 20.6f}, {20.3f, 20.6f}}, 3.0f},
        {"running off the pixmap", {{-5.0f, -4.0f}, {20.0f, 30.0f}, {60.0f, 12.0f}}, 2.0f},
        {"a sheer drop", {{10.0f, 5.0f}, {10.0f, 35.0f}, {30.0f, 35.5f}}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixmap ours = lcd(48, 42);
        // At scale 2 the staircase reaches x = 84.5 on a pixmap 48 wide, so clipping is tested
        // here as well.
        ASSERT_TRUE(stroke_trace(ours, c.points, c.width, INK));
        // Antialiasing may differ a little between the two, hence 12 levels of 255 per channel.
        EXPECT_LE(worst_difference(ours, by_cairo(48, 42, c.points, c.width)), 12);
    }
}

TEST(StrokeTrace, LeavesThePixmapAloneWithoutATraceToDraw) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        std::vector<Point> points;
        float width;
        bool taken;
    };
    // The last path steps back from x = 9 to x = 4 and is refused. Equal x values are accepted, as
    // the dot and the sheer drop above show.
    const Case cases[] = {
        {"no points", {}, 2.0f, true},
        {"one point", {{8, 8}}, 2.0f, true},
        {"no width", {{1, 1}, {10, 10}}, 0.0f, true},
        {"beyond the pixmap", {{100, 100}, {200, 120}}, 2.0f, true},
        {"a point that is not a number", {{1, 3}, {nan, 5}, {9, 9}}, 2.0f, false},
        {"a path that turns back", {{1, 3}, {9, 5}, {4, 12}}, 2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pixmap p = lcd(16, 16);
        EXPECT_EQ(stroke_trace(p, c.points, c.width, INK), c.taken);
        EXPECT_EQ(worst_difference(p, lcd(16, 16)), 0);
    }
}

}  // namespace
