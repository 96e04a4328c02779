/*
 * Draws meters and scopes into small pixmaps and reads single pixels back, with rects chosen so
 * that segments and traces end on whole pixels. A meter turns decibel levels and holds into lit
 * segments in two columns, and its zone colours come from a blend that is also tested directly. A
 * scope turns samples into a trace about its middle line, with an optional centre line on top.
 * Both read their data through a shared pointer, which the helpers fill before drawing.
 */
#include <loomcanvas/core/meter.hpp>
#include <loomcanvas/core/scope.hpp>
#include <loomcanvas/core/widget.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace {

using namespace loomcanvas::core;

constexpr Rgba8 CLEAR{0, 0, 0, 0};
constexpr Rgba8 TRACE{226, 38, 46, 255};

// Allows a rounding step of 1 per channel. The channels are printed through int because a stream
// would write 8-bit values as characters.
void expect_near(Rgba8 got, Rgba8 want, const char* what) {
    const auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    EXPECT_TRUE(close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && close(got.a, want.a))
        << what << ": got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", " << int(got.a)
        << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ", " << int(want.a) << ")";
}

// Meter

// With the default style (27 segments over −48..+6 dB, gap 1) a 21 × 107 rect
// gives 10-unit columns and 3-unit segments on whole pixels: segment k covers
// rows 104 − 4k to 106 − 4k, the left column x 0..9, the right x 11..20.
constexpr Rect METER_RECT{0.0f, 0.0f, 21.0f, 107.0f};
constexpr std::uint32_t LEFT_X = 5;
constexpr std::uint32_t RIGHT_X = 15;
// The middle of the segment's three rows: 105 for segment 0 at the bottom, 1 for segment 26 at the
// top.
std::uint32_t segment_row(int k) { return static_cast<std::uint32_t>(105 - 4 * k); }

Pixmap draw_meter(const MeterLevels& levels) {
    Pixmap p = *Pixmap::create(21, 107);
    Meter meter(std::make_shared<MeterLevels>(levels));
    meter.draw(p, METER_RECT, Transform::identity(), ControlState{});
    return p;
}

// Lit segments are the zone colour itself; unlit ones keep 18 % of it over a
// near-black, so no channel of theirs reaches 120.
std::set<int> lit_segments(const Pixmap& p, std::uint32_t x) {
    std::set<int> lit;
    for (int k = 0; k < 27; ++k) {
        const Rgba8 c = p.pixel(x, segment_row(k));
        // The brightest unlit channel tested is 57 and lit green reaches 196, so 120 separates
        // them with room on both sides.
        if (std::max({c.r, c.g, c.b}) > 120) lit.insert(k);
    }
    return lit;
}

// Both ends are included, so range(0, 8) holds nine segments.
std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int k = from; k <= to; ++k) s.insert(k);
    return s;
}

TEST(Meter, ZeroDecibelsLightsUpToTheRedThresholdInBlendedZoneColours) {
    // The levels come first and the holds second. Over 54 dB each of the 27 segments spans 2 dB,
    // so segment k runs from −48 + 2k to −46 + 2k, and segment 23 ends exactly at 0 dB.
    const Pixmap p = draw_meter({2, {0.0f, 0.0f}, {0.0f, 0.0f}});
    struct Case {
        int segment;
        Rgba8 colour;
        const char* what;
    };
    const Case cases[] = {
        {0, {47, 196, 75, 255}, "bottom, green"},
        {12, {47, 196, 75, 255}, "centre −23 dB, still green"},
        {15, {63, 193, 71, 255}, "centre −17 dB, 1/12 of the way to amber"},
        {23, {229, 59, 43, 255}, "centre −1 dB, 5/6 of the way from amber to red"},
        {24, {57, 22, 24, 255}, "centre +1 dB, unlit red"},
        {26, {57, 22, 24, 255}, "top, unlit red"},
    };
    for (const Case& c : cases) {
        expect_near(p.pixel(LEFT_X, segment_row(c.segment)), c.colour, c.what);
        expect_near(p.pixel(RIGHT_X, segment_row(c.segment)), c.colour, c.what);
    }
    // Segment 0 covers rows 104 to 106 and segment 1 rows 100 to 102, which leaves row 103
    // untouched.
    expect_near(p.pixel(LEFT_X, 103), CLEAR, "the gap between segments");
    expect_near(p.pixel(10, 105), CLEAR, "the gap between columns");
    EXPECT_EQ(lit_segments(p, LEFT_X), range(0, 23));
}

TEST(Meter, ZoneColoursBlendLinearlyBetweenThresholds) {
    const MeterStyle style;
    struct Case {
        float db;
        Colour colour;
    };
    const Colour green = style.green, amber = style.amber, red = style.red;
    const auto mid = [](Colour a, Colour b) {
        return Colour{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, 1.0f};
    };
    // Green holds up to −18 dB, amber sits at −6 and red begins at 0, so −12 and −3 are the
    // midpoints of the two blends. Levels of −60 and 5 check that the colour stays put outside the
    // thresholds.
    const Case cases[] = {
        {-60.0f, green}, {-18.0f, green}, {-12.0f, mid(green, amber)}, {-6.0f, amber},
        {-3.0f, mid(amber, red)}, {0.0f, red}, {5.0f, red},
    };
    for (const Case& c : cases) {
        const Colour got = meter_zone_colour(style, c.db);
        EXPECT_NEAR(got.r, c.colour.r, 1e-5f) << c.db;
        EXPECT_NEAR(got.g, c.colour.g, 1e-5f) << c.db;
        EXPECT_NEAR(got.b, c.colour.b, 1e-5f) << c.db;
    }
}

TEST(Meter, LitSegmentsFollowLevelHoldAndChannels) {
    struct Case {
        const char* what;
        MeterLevels levels;
        std::set<int> left, right;
    };
    // A segment lights when the level is above its lower edge: −30 dB lights 0 to 8, as segment 9
    // begins at −30. A hold lights one segment by itself, and −10 dB falls in segment 18 (−12 to
    // −10), while −9.9 already falls in 19. In the mono case the second channel's 0 dB must be
    // ignored, or the right column would fill up to 23.
    const Case cases[] = {
        {"mono lights both columns alike", {1, {-30.0f, 0.0f}, {-10.0f, 0.0f}}, [] {
             auto s = range(0, 8);
             s.insert(18);
             return s;
         }(), [] {
             auto s = range(0, 8);
             s.insert(18);
             return s;
         }()},
        {"stereo columns apart", {2, {-30.0f, 0.0f}, {-30.0f, 0.0f}}, range(0, 8), range(0, 23)},
        {"a hold on a segment's top edge lights that segment", {2, {NEG_INF, NEG_INF}, {-10.0f, -9.9f}}, {18},
         {19}},
        {"−∞ lights nothing", {2, {NEG_INF, NEG_INF}, {NEG_INF, NEG_INF}}, {}, {}},
        {"just above the floor lights the bottom", {2, {-47.9f, -48.0f}, {NEG_INF, NEG_INF}}, {0}, {}},
        {"above the top lights all", {2, {10.0f, 10.0f}, {10.0f, 10.0f}}, range(0, 26), range(0, 26)},
        {"no channels lights nothing", {0, {0.0f, 0.0f}, {0.0f, 0.0f}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pixmap p = draw_meter(c.levels);
        EXPECT_EQ(lit_segments(p, LEFT_X), c.left);
        EXPECT_EQ(lit_segments(p, RIGHT_X), c.right);
    }
}

TEST(Meter, DrawsInsideItsRectThroughTheTransform) {
    // The same meter at (10, 5) and zoom 2 in a larger pixmap.
    Pixmap p = *Pixmap::create(80, 240);
    // A level of −47 dB lies inside segment 0, so the bottom is lit and the top unlit in both
    // columns.
    Meter meter(std::make_shared<MeterLevels>(MeterLevels{2, {-47.0f, -47.0f}, {NEG_INF, NEG_INF}}));
    meter.draw(p, {10.0f, 5.0f, 21.0f, 107.0f}, Transform::scale(2.0f), ControlState{});
    // The rect is given in units and the transform doubles it, so this reads pixel (30, 220).
    expect_near(p.pixel(2 * (10 + 5), 2 * (5 + 105)), {47, 196, 75, 255}, "segment 0, left");
    expect_near(p.pixel(2 * (10 + 15), 2 * (5 + 105)), {47, 196, 75, 255}, "segment 0, right");
    expect_near(p.pixel(2 * (10 + 5), 2 * (5 + 1)), {57, 22, 24, 255}, "segment 26, unlit");
    // The scaled rect covers columns 20 to 61 and rows 10 to 223; these four reads take the first
    // pixel beyond each side.
    expect_near(p.pixel(2 * (10 + 5), 2 * 5 - 1), CLEAR, "above the rect");
    expect_near(p.pixel(2 * 10 - 1, 2 * (5 + 105)), CLEAR, "left of the rect");
    expect_near(p.pixel(2 * (10 + 21), 2 * (5 + 105)), CLEAR, "right of the rect");
    expect_near(p.pixel(2 * (10 + 5), 2 * (5 + 107)), CLEAR, "below the rect");
}

TEST(Meter, ARectTooSmallForItsGapsDrawsNothing) {
    Pixmap p = *Pixmap::create(20, 20);
    Meter meter(std::make_shared<MeterLevels>(MeterLevels{2, {0.0f, 0.0f}, {0.0f, 0.0f}}));
    // The 26 gaps alone need 26 units of height and the rect has 10, so no height is left for the
    // segments.
    meter.draw(p, {5.0f, 5.0f, 10.0f, 10.0f}, Transform::identity(), ControlState{});
    for (std::uint32_t y = 0; y < 20; ++y)
        for (std::uint32_t x = 0; x < 20; ++x) ASSERT_EQ(p.pixel(x, y), CLEAR) << x << ", " << y;
}

// Scope

// A 100 × 40 scope with inset 2: the trace is 2 wide, the middle at y = 20 and
// full scale (k = 18 per unit of range) at y = 2 and 38.
ScopeStyle inset2() {
    ScopeStyle style;
    style.inset = 2.0f;
    return style;
}

Pixmap draw_scope(std::vector<float> samples, const ScopeStyle& style = inset2()) {
    Pixmap p = *Pixmap::create(100, 40);
    Scope scope(std::make_shared<std::vector<float>>(std::move(samples)), style);
    scope.draw(p, {0.0f, 0.0f, 100.0f, 40.0f}, Transform::identity(), ControlState{});
    return p;
}

// Whether the pixel is (nearly) fully covered in the given colour.
bool covered(const Pixmap& p, std::uint32_t x, std::uint32_t y, Rgba8 colour = TRACE) {
    const Rgba8 c = p.pixel(x, y);
    return c.a > 240 && std::abs(c.r - colour.r) <= 2 && std::abs(c.g - colour.g) <= 2 &&
           std::abs(c.b - colour.b) <= 2;
}

TEST(Scope, SamplesAreScaledAndClampedToTheRangeInsideTheInset) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        float range;
        std::uint32_t row;  // the first of the two rows the 2-wide trace covers at x = 50
    };
    // The trace's centre is y = 20 − 18 × sample / range. Half of full scale gives y = 11, so the
    // 2-wide trace fills rows 10 and 11. With a range of 0 that division has no meaning, and the
    // trace must lie flat in the middle.
    const Case cases[] = {
        {"no samples: the middle line", {}, 1.0f, 19},
        {"full scale up", {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 1},
        {"clamped to the range", {3.0f, 3.0f, 3.0f}, 1.0f, 1},
        {"full scale down", {-5.0f, -5.0f, -5.0f}, 1.0f, 37},
        {"a half range", {0.5f, 0.5f, 0.5f}, 0.5f, 1},
        {"half of full scale", {0.5f, 0.5f, 0.5f}, 1.0f, 10},
        {"a range of 0 is flat", {1.0f, -1.0f, 1.0f}, 0.0f, 19},
        {"NaN samples sit on the middle line", {NAN, NAN, NAN}, 1.0f, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopeStyle style = inset2();
        style.range = c.range;
        const Pixmap p = draw_scope(c.samples, style);
        EXPECT_TRUE(covered(p, 50, c.row));
        EXPECT_TRUE(covered(p, 50, c.row + 1));
        // The trace's edges fall on pixel boundaries, so the rows next to it must be wholly clear
        // and not just faint.
        EXPECT_EQ(p.pixel(50, c.row - 1).a, 0);
        EXPECT_EQ(p.pixel(50, c.row + 2).a, 0);
    }
}

TEST(Scope, PointsSpreadOverTheFullWidth) {
    // Three samples or more: n − 1 steps, so five samples sit at x = 0, 25, 50, 75, 100.
    const Pixmap five = draw_scope({1.0f, 1.0f, -1.0f, 1.0f, 1.0f});
    // The third sample, −1, sits at x = 50 and pulls the trace down to y = 38.
    EXPECT_TRUE(covered(five, 50, 37));
    EXPECT_EQ(five.pixel(50, 2).a, 0);
    EXPECT_TRUE(covered(five, 10, 1));
    EXPECT_TRUE(covered(five, 90, 2)) << "the last two samples span the right quarter";

    // Two samples: divisor 1, one line from corner to corner.
    const Pixmap two = draw_scope({1.0f, -1.0f});
    EXPECT_TRUE(covered(two, 1, 2));
    // The line passes through (50, 20) and is shared by rows 19 and 20, so their alphas are added.
    EXPECT_GT(two.pixel(50, 19).a + two.pixel(50, 20).a, 400);
    EXPECT_TRUE(covered(two, 98, 37));
}

TEST(Scope, TheCentreLineIsDrawnOverTheTrace) {
    ScopeStyle style = inset2();
    // The line is 2 wide about y = 20 and covers rows 19 and 20, the same rows as a flat trace.
    style.centre_line = CentreLine{{0.0f, 0.0f, 1.0f, 1.0f}, 2.0f};
    const Pixmap p = draw_scope({1.0f, 1.0f, 1.0f}, style);
    const Rgba8 blue{0, 0, 255, 255};
    EXPECT_TRUE(covered(p, 50, 19, blue));
    EXPECT_TRUE(covered(p, 50, 20, blue));
    EXPECT_TRUE(covered(p, 0, 19, blue));
    EXPECT_EQ(p.pixel(50, 18).a, 0);
    EXPECT_TRUE(covered(p, 50, 1)) << "and the trace stays";

    // Over an empty scope the centre line covers the flat trace.
    const Pixmap empty = draw_scope({}, style);
    EXPECT_TRUE(covered(empty, 50, 19, blue));
}

using ScopeDeathTest = testing::Test;

TEST(ScopeDeathTest, ANegativeOrNaNRangeStopsTheProgram) {
    // NaN needs a case of its own because comparisons with it are false, so a plain test for a
    // range below zero would let it pass.
    for (const float range : {-1.0f, NAN}) {
        ScopeStyle style;
        style.range = range;
        EXPECT_DEATH(draw_scope({0.0f, 0.5f}, style), "a scope's range must be a non-negative number")
            << range;
    }
    // Nothing to scale: an empty scope draws its middle line whatever the range.
    ScopeStyle style = inset2();
    style.range = -1.0f;
    EXPECT_TRUE(covered(draw_scope({}, style), 50, 19));
}

// The defaults of a meter or scope control

TEST(TelemetryWidgets, DefaultWidgetsOfMeterAndScopeDrawEmptyBuffers) {
    Pixmap p = *Pixmap::create(21, 107);
    const auto meter = default_widget(ControlKind::Meter);
    EXPECT_FALSE(meter->draws_dimmed());
    meter->draw(p, METER_RECT, Transform::identity(), ControlState{});
    expect_near(p.pixel(LEFT_X, segment_row(0)), {25, 50, 29, 255}, "unlit green");
    EXPECT_TRUE(lit_segments(p, LEFT_X).empty());
    // Asserted before the next line dereferences the same cast.
    ASSERT_NE(dynamic_cast<Meter*>(meter.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Meter*>(meter.get())->style().segments, 27);

    Pixmap q = *Pixmap::create(100, 40);
    const auto scope = default_widget(ControlKind::Scope);
    EXPECT_FALSE(scope->draws_dimmed());
    scope->draw(q, {0.0f, 0.0f, 100.0f, 40.0f}, Transform::identity(), ControlState{});
    EXPECT_GT(q.pixel(50, 19).a + q.pixel(50, 20).a, 200) << "a 1-wide middle line";
    EXPECT_EQ(q.pixel(50, 17).a, 0);
}

}  // namespace
