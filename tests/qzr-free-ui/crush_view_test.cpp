/*
 * Checks the crush display at three levels: the points computed for one cycle, the view's
 * detection of changed parameters, and the pixels it paints. Expected points come from the sine
 * itself or from the DSP's own Prepared. Expected pixels come from a plain Cairo drawing that
 * reuses crush_cycle, so that comparison covers the painting rather than the maths.
 */
#include <qzr_free/ui/crush_view.hpp>

#include <qzr_free/dsp/crush.hpp>

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace qzr_free::ui;
using loomcanvas::core::Pixmap;
using loomcanvas::core::Rect;
using loomcanvas::core::Rgba8;
using loomcanvas::core::Transform;

TEST(CrushCycle, SamplesTheSineAtStepMiddles) {
    const auto points = crush_cycle(CrushSettings{}, 140);
    ASSERT_EQ(points.size(), 140u);
    // Point i sits at phase (i + 0.5) / 140 of the cycle, so point 0 is sin(2π · 0.5 / 140) =
    // sin(π / 140).
    EXPECT_FLOAT_EQ(points[0].dry, std::sin(3.14159265f / 140.0f));
    // The crest falls midway between points 34 and 35, so point 35 reads cos(π / 140) ≈ 0.99975,
    // hence the tolerance.
    EXPECT_NEAR(points[35].dry, 1.0f, 1e-3f);
    EXPECT_NEAR(points[105].dry, -1.0f, 1e-3f);
    EXPECT_NEAR(points[139].dry, -points[0].dry, 1e-6f);
}

TEST(CrushCycle, DryMixGivesTheSineAndSixteenBitsFollowIt) {
    CrushSettings settings;
    settings.bit_depth = 1.0f;
    settings.mix = 0.0f;
    for (const CrushPoint& p : crush_cycle(settings, 140)) EXPECT_EQ(p.output, p.dry);

    settings = CrushSettings{};  // 0 dB, 16 bits, no smoothing, gamma 0, full mix
    for (const CrushPoint& p : crush_cycle(settings, 140)) EXPECT_NEAR(p.output, p.dry, 1e-3f);
}

TEST(CrushCycle, DriveAndAmplitudeFollowTheGainMode) {
    struct Case {
        CrushSettings settings;
        float amplitude, drive, power, smoothing;
    };
    // Gain is in dB: 6 gives 10^(6/20) = 10^0.3. The second value is an exponent of ten, so −1
    // gives power 0.1, and smoothing turns from percent into a fraction. With the sixth value set,
    // amplitude and drive are both 1 despite the 6 dB. The −200 dB row expects a drive of 0.000001
    // rather than 10^-10, a floor for very low gains.
    const Case cases[] = {
        {{6.0f, 0.5f, 3.0f, 40.0f, 100.0f, false, true}, 0.5f, std::pow(10.0f, 0.3f), std::pow(10.0f, 0.5f), 0.4f},
        {{6.0f, -1.0f, 2.5f, 0.0f, 100.0f, true, false}, 1.0f, 1.0f, 0.1f, 0.0f},
        {{-200.0f, 0.0f, 4.0f, 0.0f, 100.0f, false, false}, 0.5f, 0.000001f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const qzr_free::dsp::Prepared prepared(c.power, c.settings.bit_depth, c.smoothing, c.settings.symmetric);
        const auto points = crush_cycle(c.settings, 16);
        for (const CrushPoint& p : points) {
            // The sine is scaled to the amplitude before crushing and the result scaled back, so
            // outputs stay comparable with the dry curve.
            EXPECT_FLOAT_EQ(p.output, prepared.crush(c.amplitude * p.dry, c.drive) / c.amplitude) << c.settings.gain;
        }
    }
}

TEST(CrushCycle, HalfMixAveragesDryAndCrushed) {
    CrushSettings crushed{0.0f, 0.0f, 1.0f, 0.0f, 100.0f, false, false};
    CrushSettings half = crushed;
    half.mix = 50.0f;
    const auto full = crush_cycle(crushed, 32);
    const auto mixed = crush_cycle(half, 32);
    for (std::size_t i = 0; i < 32; ++i) {
        EXPECT_NEAR(mixed[i].output, 0.5f * (full[i].dry + full[i].output), 1e-6f);
    }
}

// Band parameters 0..6 in the product's order, inside a 38-value table.
constexpr CrushParams BAND{0, 1, 2, 3, 4, 5, 6};

std::vector<float> defaults() {
    std::vector<float> v(38, 0.0f);
    v[3] = 16.0f;   // bit depth
    v[6] = 100.0f;  // mix
    return v;
}

TEST(CrushView, UpdateReportsBitwiseChangesOfItsSevenParameters) {
    CrushView view(BAND);
    std::vector<float> values = defaults();
    EXPECT_FALSE(view.settings());
    EXPECT_TRUE(view.update(values));
    EXPECT_FALSE(view.update(values));
    values[20] = 5.0f;  // another band's parameter
    EXPECT_FALSE(view.update(values));
    // 0.0f == -0.0f holds, so comparing as floats would miss this change of the sign bit.
    values[0] = -0.0f;  // equal as a number, not bit for bit
    EXPECT_TRUE(view.update(values));
    values[5] = 1.0f;
    EXPECT_TRUE(view.update(values));
    EXPECT_TRUE(view.settings()->symmetric);
    EXPECT_FALSE(view.settings()->auto_gain);
    values[1] = 0.5f;
    EXPECT_TRUE(view.update(values));
    EXPECT_TRUE(view.settings()->auto_gain);
}

TEST(CrushView, DrawsOnlyTheBackgroundBeforeTheFirstUpdate) {
    const Rgba8 background{169, 184, 114, 255};
    CrushView view(BAND);
    Pixmap p = *Pixmap::create(150, 74);
    view.draw(p, Rect{0, 0, 150, 74}, Transform::identity());
    EXPECT_EQ(p.pixel(40, 37), background);
    EXPECT_EQ(p.pixel(40, 5), background);

    std::vector<float> values = defaults();
    values[6] = 0.0f;  // dry: the output trace lies on the sine
    ASSERT_TRUE(view.update(values));
    view.draw(p, Rect{0, 0, 150, 74}, Transform::identity());
    EXPECT_EQ(p.pixel(2, 2), background);     // inside the 5-unit inset
    EXPECT_EQ(p.pixel(40, 60), background);   // below the crest, away from every trace
    // A 1-unit line centred on y 37 covers half of pixel rows 36 and 37, so row 36 is tinted. At x
    // 110 the sine is in its trough and cannot be what changed this pixel.
    EXPECT_NE(p.pixel(110, 36), background);  // the centre line at y 37
    const Rgba8 crest = p.pixel(40, 5);       // the sine's top at x ≈ 40, y = 37 − 32
    EXPECT_LT(crest.r, 100);
    EXPECT_LT(p.pixel(110, 69).r, 100);       // the trough at x ≈ 110
}

}  // namespace

namespace {

// The display drawn the plain way, every layer through Cairo in turn.
void draw_reference(Pixmap& p, const Rect& r, const Transform& t, const CrushSettings& settings) {
    loomcanvas::core::Painter painter(p);
    cairo_t* cr = painter.cr();
    // Line widths scale with the transform too: 1.5 units become 3 pixels at zoom 2.
    loomcanvas::core::set_transform(cr, t);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_set_source_rgba(cr, 169 / 255.0, 184 / 255.0, 114 / 255.0, 1.0);
    cairo_fill(cr);
    const float hh = (r.height - 10.0f) / 2.0f;
    const float yc = r.y + 5.0f + hh;
    cairo_move_to(cr, r.x + 5.0f, yc);
    cairo_line_to(cr, r.x + r.width - 5.0f, yc);
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 142 / 255.0, 156 / 255.0, 92 / 255.0, 1.0);
    cairo_stroke(cr);
    // One point per unit of the rectangle, not per pixel, so zoom leaves the count alone: 150 − 10
    // = 140.
    const auto n = static_cast<std::size_t>(r.width - 10.0f);
    const auto points = crush_cycle(settings, n);
    // Dividing by n − 1 puts the last point on the right inset: 139 steps of 140/139 cover 140
    // units.
    const float step = (r.width - 10.0f) / static_cast<float>(n - 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const bool dry : {true, false}) {
        for (std::size_t i = 0; i < n; ++i) {
            const float v = std::clamp(dry ? points[i].dry : points[i].output, -1.0f, 1.0f);
            // Without a current point the first line_to acts as a move_to, and cairo_stroke clears
            // the path, so the two traces never join.
            cairo_line_to(cr, r.x + 5.0f + static_cast<float>(i) * step, yc - v * hh);
        }
        cairo_set_line_width(cr, dry ? 1.0 : 1.5);
        if (dry) {
            cairo_set_source_rgba(cr, 60 / 255.0, 71 / 255.0, 44 / 255.0, 77 / 255.0);
        } else {
            cairo_set_source_rgba(cr, 27 / 255.0, 34 / 255.0, 20 / 255.0, 1.0);
        }
        cairo_stroke(cr);
    }
}

TEST(CrushView, KeptBackdropDrawsLikeEveryLayerDrawnAnew) {
    // A display where the product has one, drawn at the zoom steps into
    // areas that begin at different whole pixels, with the settings changing
    // between draws.
    const Rect r{411, 81, 150, 74};
    // One view serves all sixteen draws, so a backdrop kept from an earlier zoom or origin would
    // show up in a later one.
    CrushView view(BAND);
    std::vector<float> values = defaults();
    for (const float s : {1.0f, 1.25f, 0.75f, 2.0f}) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "scale " << s << ", draw " << k);
            values[0] = 3.0f * static_cast<float>(k);  // gain
            values[3] = 2.0f + 1.7f * static_cast<float>(k);
            values[6] = 40.0f + 20.0f * static_cast<float>(k);
            view.update(values);
            // At zoom 1.25 the left edge is at 513.75, so draw 0 starts the area at 513 − 3 = 510
            // and the display begins at pixel 3.75. By draw 3 at zoom 1 it spans 18 to 168 in an
            // area 162 wide, so clipping at the right is covered too.
            const float x0 = std::floor(r.x * s) - static_cast<float>(3 + 5 * k);
            const float y0 = std::floor(r.y * s) - static_cast<float>(2 + k);
            const Transform t{s, 0.0f, 0.0f, s, -x0, -y0};
            const auto w = static_cast<std::uint32_t>(std::ceil(r.width * s)) + 12;
            const auto h = static_cast<std::uint32_t>(std::ceil(r.height * s)) + 8;
            Pixmap drawn = *Pixmap::create(w, h);
            // Red 90 against the background's 169 puts any area wrongly painted or left bare well
            // past the tolerance of 12.
            drawn.fill({90, 20, 20, 255});
            Pixmap reference = drawn.clone();
            view.draw(drawn, r, t);
            draw_reference(reference, r, t, *view.settings());
            // The output trace is our own stroke, a few levels from Cairo's;
            // a backdrop out of place would differ by far more.
            for (std::uint32_t y = 0; y < h; ++y) {
                for (std::uint32_t x = 0; x < w; ++x) {
                    const Rgba8 a = drawn.pixel(x, y), b = reference.pixel(x, y);
                    ASSERT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                        std::abs(a.a - b.a)}),
                              12)
                        << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
