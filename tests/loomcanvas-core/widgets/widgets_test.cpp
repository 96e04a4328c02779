/*
 * Draws sprite and vector widgets into small pixmaps and compares pixels with values worked out by
 * hand or with the same picture painted through Cairo. Sprite tests build a skin from generated
 * frames, take its shared raster from a SkinCache and give that to the widget; the control state
 * and the skin's frame count then decide which frames appear and where. Fixture and cache stay in
 * scope as long as the widgets drawn from them. The last tests cover which widget class a control
 * kind gets and how an empty skin is reported.
 */
#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/core/widget_sprite.hpp>
#include <loomcanvas/core/widget_vector.hpp>

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace loomcanvas::core;

constexpr Rgba8 RED{255, 0, 0, 255};
// The colours of the vector knob's ring, compared exactly, so a change to its default palette has
// to be repeated here.
constexpr Rgba8 TRACK{70, 70, 74, 255};
constexpr Rgba8 ACCENT{255, 154, 46, 255};

Rgba8 grey(std::uint8_t g) { return {g, g, g, 255}; }

// A skin of solid or marked frames stored at density 1.0 only.
struct SkinFixture {
    // The data builds up in stages: PNG bytes, the variants that refer to them, the images, then
    // the skin. Each vector is complete before the next stage uses its elements, so no later
    // push_back can move them.
    std::vector<std::vector<std::uint8_t>> pngs;
    std::vector<std::array<Variant, 1>> variants;
    std::vector<Image> images;
    Skin skin;

    SkinFixture(std::vector<Pixmap> frames, float step) {
        // The first frame sets the size for the whole skin, so there must be at least one and the
        // rest should have the same size.
        const Size size{static_cast<float>(frames[0].width()), static_cast<float>(frames[0].height())};
        for (const Pixmap& f : frames) pngs.push_back(f.encode_png());
        for (const auto& png : pngs) variants.push_back({Variant{1.0f, png}});
        for (const auto& v : variants) images.push_back(Image{v, size});
        skin = Skin{"test", images, 270.0f, step};
    }
};

Pixmap solid(std::uint32_t w, std::uint32_t h, Rgba8 colour) {
    Pixmap p = *Pixmap::create(w, h);
    p.fill(colour);
    return p;
}

// A 20 × 20 knob: frame 0 a red 4 × 4 mark at the top centre on transparent,
// frames 1..6 bodies in greys 40, 60, ..., 140.
SkinFixture knob_skin() {
    // With a step of 15° and six body frames, one frame stands for 2.5° of turn.
    std::vector<Pixmap> frames;
    Pixmap indicator = *Pixmap::create(20, 20);
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 8; x < 12; ++x) indicator.set_pixel(x, y, RED);
    frames.push_back(std::move(indicator));
    for (int k = 1; k <= 6; ++k) frames.push_back(solid(20, 20, grey(static_cast<std::uint8_t>(20 + 20 * k))));
    return SkinFixture(std::move(frames), 15.0f);
}

// Thresholds in place of equality, because resampling the turned mark mixes some of the grey body
// into it.
bool reddish(Rgba8 p) { return p.r > 200 && p.g < 60 && p.b < 60; }

// The pixel under the mark's centre after a turn by `degrees` about (10, 10).
Rgba8 mark_pixel(const Pixmap& p, double degrees) {
    const double a = degrees * 3.14159265358979 / 180.0;
    return p.pixel(static_cast<std::uint32_t>(10.0 + 8.0 * std::sin(a)),
                   static_cast<std::uint32_t>(10.0 - 8.0 * std::cos(a)));
}

TEST(SpriteKnob, PicksTheBodyPhaseAndTurnsTheIndicator) {
    struct Case {
        float value;
        std::size_t phase;
        double angle;
    };
    // 0.5 + 7.5 / 270 turns by +7.5°, half a period of 15°: phase 3 of 0..5, frame 4.
    const Case cases[] = {
        {0.0f, 1, -135.0}, {1.0f, 1, 135.0}, {0.5f, 1, 0.0}, {0.5f + 7.5f / 270.0f, 4, 7.5},
        {0.5f + 2.5f / 270.0f, 2, 2.5}, {0.5f - 2.5f / 270.0f, 6, -2.5}, {0.5f + 13.0f / 270.0f, 6, 13.0},
        {0.5f + 14.0f / 270.0f, 1, 14.0},
    };
    SkinFixture fixture = knob_skin();
    SkinCache cache;
    // One knob draws all the cases in turn, so nothing kept from an earlier angle may show up in a
    // later one.
    SpriteKnob knob(cache.get(fixture.skin), 270.0f, 15.0f);
    for (const Case& c : cases) {
        // The 7 counts the indicator as well, and the result is an index into the skin's frames,
        // not a phase from 0.
        EXPECT_EQ(sprite::knob_phase(c.value, 270.0f, 15.0f, 7), c.phase) << c.value;
        Pixmap p = *Pixmap::create(20, 20);
        knob.draw(p, Rect{0, 0, 20, 20}, Transform::identity(), ControlState{c.value});
        // The mark stays clear of the middle, so this pixel shows the body alone: grey 40 for
        // frame 1, 100 for frame 4.
        EXPECT_EQ(p.pixel(10, 10), grey(static_cast<std::uint8_t>(20 + 20 * c.phase))) << c.value;
        EXPECT_TRUE(reddish(mark_pixel(p, c.angle))) << c.value;
        // At smaller angles the turned mark may still cover the top, so the check makes sense for
        // the end stops alone.
        if (std::fabs(c.angle) > 90.0) {
            EXPECT_FALSE(reddish(p.pixel(10, 2))) << c.value;  // not left at the top
        }
    }
}

// A step of 0 swaps the roles: frame 0 is the fixed body and frame 1 the part that turns. Value 1
// turns it by half of 270°, to 135°.
TEST(SpriteKnob, WithoutStepTurnsFrameOneOverFrameZero) {
    Pixmap mark = *Pixmap::create(20, 20);
    for (std::uint32_t y = 0; y < 4; ++y)
        for (std::uint32_t x = 8; x < 12; ++x) mark.set_pixel(x, y, RED);
    std::vector<Pixmap> frames;
    frames.push_back(solid(20, 20, grey(50)));
    frames.push_back(std::move(mark));
    SkinFixture fixture(std::move(frames), 0.0f);
    SkinCache cache;
    SpriteKnob knob(cache.get(fixture.skin), 270.0f, 0.0f);
    Pixmap p = *Pixmap::create(20, 20);
    knob.draw(p, Rect{0, 0, 20, 20}, Transform::identity(), ControlState{1.0f});
    EXPECT_EQ(p.pixel(10, 10), grey(50));
    EXPECT_TRUE(reddish(mark_pixel(p, 135.0)));
}

// The turned indicator as drawn straight away: the whole frame resampled
// bilinearly through T × rotation × translate(x, y) × scale(1 / s).
void draw_turned_reference(Pixmap& target, const Pixmap& frame, const Rect& r, const Transform& t, float s,
                           float degrees) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const auto c = static_cast<float>(std::cos(a));
    const auto sn = static_cast<float>(std::sin(a));
    const Point centre = r.center();
    // A transform passed to then() acts on a point before the one it is called on, so these chains
    // read from the last to the first: move the centre to the origin, rotate, move it back.
    const Transform turn = Transform::translate(centre.x, centre.y)
                               .then(Transform{c, sn, -sn, c, 0.0f, 0.0f})
                               .then(Transform::translate(-centre.x, -centre.y));
    // A frame pixel is first brought back to units by 1 / s, then moved to the rect, turned, and
    // at last mapped to target pixels by t.
    const Transform where = t.then(turn).then(Transform::translate(r.x, r.y)).then(Transform::scale(1.0f / s));
    Painter painter(target);
    set_transform(painter.cr(), where);
    cairo_set_source_surface(painter.cr(), frame.surface(), 0, 0);
    // Must follow cairo_set_source_surface, which installs a new pattern; a filter set before it
    // would be lost with the old one.
    cairo_pattern_set_filter(cairo_get_source(painter.cr()), CAIRO_FILTER_BILINEAR);
    cairo_paint(painter.cr());
}

TEST(SpriteKnob, TurnedIndicatorIsTheWholeFrameResampledWhereverThePaintedAreaBegins) {
    SkinFixture fixture = knob_skin();
    SkinCache cache;
    const std::shared_ptr<SkinRaster> raster = cache.get(fixture.skin);
    SpriteKnob knob(raster, 270.0f, 15.0f);
    // Far from the origin, as on a faceplate, with the painted area beginning
    // a few pixels above and left of the knob.
    const Rect r{203, 305, 20, 20};
    // At 1.25 the knob's left edge lands at 253.75 pixels, so the comparison also covers a frame
    // that starts between pixels.
    for (const float s : {1.0f, 1.25f, 2.0f}) {
        for (int step = 0; step <= 100; ++step) {
            const float value = static_cast<float>(step) / 100.0f;
            SCOPED_TRACE(testing::Message() << "scale " << s << ", value " << value);
            // At scale 1.25 the extent is 37.5 pixels, rounded to 38.
            const std::uint32_t side = scaled_extent(30.0f, s);
            // The offset is floored to whole pixels, so that shifting the painted area can't
            // change where the frame is sampled. At 1.25 it is −250 and −375.
            const Transform t{s, 0.0f, 0.0f, s, -std::floor(200.0f * s), -std::floor(300.0f * s)};
            // An opaque ground of a different grey shows up pixels painted by mistake outside the
            // knob as well as wrong ones inside it.
            Pixmap whole = solid(side, side, grey(200));
            knob.draw(whole, r, t, ControlState{value});

            // The body drawn alone, then the indicator the long way round.
            Pixmap reference = solid(side, side, grey(200));
            const std::size_t phase = sprite::knob_phase(value, 270.0f, 15.0f, 7);
            {
                Painter painter(reference);
                // The faceplate already has s pixels per unit, so 1 / s cancels the scale in t and
                // the body is laid pixel for pixel, apart from a fractional offset.
                set_transform(painter.cr(), t.then(Transform::translate(r.x, r.y)).then(Transform::scale(1.0f / s)));
                cairo_set_source_surface(painter.cr(), raster->frames[phase].faceplate(s).surface(), 0, 0);
                cairo_paint(painter.cr());
            }
            draw_turned_reference(reference, raster->frames[0].faceplate(s), r, t, s,
                                  sprite::knob_angle(value, 270.0f));
            int worst = 0;
            for (std::uint32_t y = 0; y < side; ++y) {
                for (std::uint32_t x = 0; x < side; ++x) {
                    const Rgba8 a = whole.pixel(x, y), b = reference.pixel(x, y);
                    worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                      std::abs(a.a - b.a)});
                }
            }
            // Only the resampling grid's fixed-point rounding may differ.
            EXPECT_LE(worst, 2);

            // Painted from the frame's origin instead, the knob's pixels are
            // the same to the bit.
            const std::uint32_t far = scaled_extent(330.0f, s);
            Pixmap frame = solid(far, far, grey(200));
            knob.draw(frame, r, Transform::scale(s), ControlState{value});
            // The same whole-pixel offset as in t, turned positive to find the matching pixel in
            // the full picture.
            const auto dx = static_cast<std::uint32_t>(-t.x0), dy = static_cast<std::uint32_t>(-t.y0);
            for (std::uint32_t y = 0; y < side; ++y) {
                for (std::uint32_t x = 0; x < side; ++x) {
                    ASSERT_EQ(whole.pixel(x, y), frame.pixel(x + dx, y + dy)) << x << ", " << y;
                }
            }
        }
    }
}

TEST(SpriteKnob, OneFrameSkinWithStepDrawsOnlyTheIndicator) {
    // There is no body frame to choose from; only the turning frame 0 is drawn.
    std::vector<Pixmap> frames;
    frames.push_back(solid(20, 20, grey(90)));
    SkinFixture fixture(std::move(frames), 15.0f);
    SkinCache cache;
    SpriteKnob knob(cache.get(fixture.skin), 270.0f, 15.0f);
    Pixmap p = *Pixmap::create(20, 20);
    // Value 0.5 means no turn, so the middle keeps the exact grey of the frame.
    knob.draw(p, Rect{0, 0, 20, 20}, Transform::identity(), ControlState{0.5f});
    EXPECT_EQ(p.pixel(10, 10), grey(90));
}

TEST(SpriteSwitch, ChoosesFramesByValue) {
    struct Case {
        std::size_t frames;
        float value;
        std::size_t frame;
    };
    // The index is value × (frames − 1), rounded with halves going up: with three frames 0.25
    // gives 0.5 and so frame 1, while 0.749 gives 1.498 and stays there. Values outside 0 to 1 are
    // clamped, and NaN gives frame 0.
    const Case cases[] = {
        {2, 0.0f, 0},   {2, 0.49f, 0},   {2, 0.5f, 1},    {2, 1.0f, 1},   {3, 0.0f, 0},  {3, 0.24f, 0},
        {3, 0.25f, 1},  {3, 0.5f, 1},    {3, 0.749f, 1},  {3, 0.75f, 2},  {3, 1.0f, 2},  {1, 1.0f, 0},
        {3, -1.0f, 0},  {3, 7.0f, 2},    {3, NAN, 0},
    };
    for (const Case& c : cases) {
        std::vector<Pixmap> frames;
        for (std::size_t k = 0; k < c.frames; ++k)
            frames.push_back(solid(6, 6, grey(static_cast<std::uint8_t>(100 + 50 * k))));
        SkinFixture fixture(std::move(frames), 0.0f);
        SkinCache cache;
        SpriteSwitch widget(cache.get(fixture.skin));
        // At scale 2 with an offset, the 6-unit frame fills physical pixels 4..16.
        Pixmap p = *Pixmap::create(20, 20);
        widget.draw(p, Rect{2, 2, 6, 6}, Transform::scale(2.0f), ControlState{c.value});
        // Frame k is grey 100 + 50k, so the colour identifies the frame drawn.
        const Rgba8 expected = grey(static_cast<std::uint8_t>(100 + 50 * c.frame));
        EXPECT_EQ(p.pixel(4, 4), expected) << c.frames << " " << c.value;
        EXPECT_EQ(p.pixel(15, 15), expected) << c.frames << " " << c.value;
        // Pixels (3, 3) and (16, 16) lie just outside the frame and show that it neither spreads
        // nor shifts by a pixel.
        EXPECT_EQ(p.pixel(3, 3), (Rgba8{0, 0, 0, 0}));
        EXPECT_EQ(p.pixel(16, 16), (Rgba8{0, 0, 0, 0}));
    }
}

// A frame placed by whole pixels is laid without Cairo; translucent pixels
// must come out as Cairo's source-over makes them, at every edge of the
// pixmap and whatever the width (four pixels at a time, then the rest).
TEST(SpriteSwitch, LaysAWholePixelFrameAsCairoPaintsIt) {
    // Mixes the coordinates into a repeatable pattern, so a mismatch shows up the same way on each
    // run. The salt keeps the frame's pattern apart from the background's.
    const auto hashed = [](std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
        std::uint32_t h = (x * 73856093u) ^ (y * 19349663u) ^ salt;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        return h ^ (h >> 15);
    };
    Pixmap frame = *Pixmap::create(9, 7);
    for (std::uint32_t y = 0; y < 7; ++y) {
        for (std::uint32_t x = 0; x < 9; ++x) {
            const std::uint32_t h = hashed(x, y, 1);
            // Opaque, fully transparent and in-between alphas all occur, because blending may
            // treat the two extremes separately.
            const auto a = static_cast<std::uint8_t>(h % 3 == 0 ? 255 : (h % 3 == 1 ? 0 : h >> 24));
            // Multiplying by a / 255 keeps the channel within its alpha, as premultiplied pixels
            // require: 200 at alpha 128 becomes 100.
            const auto part = [&](int shift) { return static_cast<std::uint8_t>(((h >> shift) & 0xFF) * a / 255); };
            frame.set_pixel(x, y, Rgba8{part(0), part(8), part(16), a});
        }
    }
    std::vector<Pixmap> frames;
    frames.push_back(std::move(frame));
    SkinFixture fixture(std::move(frames), 0.0f);
    SkinCache cache;
    const std::shared_ptr<SkinRaster> raster = cache.get(fixture.skin);
    SpriteSwitch widget(raster);
    // The first position lies inside the 14 × 12 pixmap and lays rows of 9 pixels, two groups of
    // four and one left over. The others hang over the top left and bottom right corners, and both
    // leave 5 × 4 pixels visible.
    for (const Rect& where : {Rect{3, 2, 9, 7}, Rect{-4, -3, 9, 7}, Rect{9, 8, 9, 7}}) {
        SCOPED_TRACE(where.x);
        Pixmap ours = *Pixmap::create(14, 12);
        for (std::uint32_t y = 0; y < 12; ++y)
            for (std::uint32_t x = 0; x < 14; ++x) {
                const std::uint32_t h = hashed(x, y, 2);
                // The channels stay at 127 or below, under the alpha of 200, so the background is
                // valid premultiplied colour too.
                ours.set_pixel(x, y, Rgba8{static_cast<std::uint8_t>(h & 0x7F), static_cast<std::uint8_t>(h >> 8 & 0x7F),
                                           static_cast<std::uint8_t>(h >> 16 & 0x7F), 200});
            }
        // Cloned before the widget draws, so both versions blend onto the same background.
        Pixmap cairos = ours.clone();
        widget.draw(ours, where, Transform::identity(), ControlState{0.0f});
        {
            Painter painter(cairos);
            cairo_set_source_surface(painter.cr(), raster->frames[0].faceplate(1.0f).surface(), where.x, where.y);
            cairo_paint(painter.cr());
        }
        for (std::uint32_t y = 0; y < 12; ++y)
            for (std::uint32_t x = 0; x < 14; ++x) ASSERT_EQ(ours.pixel(x, y), cairos.pixel(x, y)) << x << ", " << y;
    }
}

// With two frames the selection alone decides. With four, selection adds 2 and a value of 0.5 or
// more adds 1, so a selected tab at 0.5 shows frame 3. A skin with one frame shows that frame even
// when selected.
TEST(SpriteTab, ChoosesFramesBySelectionAndValue) {
    EXPECT_EQ(sprite::tab_frame(1.0f, false, 2), 0u);
    EXPECT_EQ(sprite::tab_frame(0.0f, true, 2), 1u);
    EXPECT_EQ(sprite::tab_frame(0.0f, true, 1), 0u);
    EXPECT_EQ(sprite::tab_frame(0.0f, false, 4), 0u);
    EXPECT_EQ(sprite::tab_frame(0.7f, false, 4), 1u);
    EXPECT_EQ(sprite::tab_frame(0.2f, true, 4), 2u);
    EXPECT_EQ(sprite::tab_frame(0.5f, true, 4), 3u);
}

TEST(SpriteWidgets, SkipDrawingWhileTheSkinIsBorrowed) {
    std::vector<Pixmap> frames;
    frames.push_back(solid(6, 6, grey(100)));
    SkinFixture fixture(std::move(frames), 0.0f);
    SkinCache cache;
    auto raster = cache.get(fixture.skin);
    SpriteSwitch widget(raster);
    Pixmap p = *Pixmap::create(6, 6);
    {
        // While this borrow lasts, the widget can't get one of its own, and the draw must leave
        // the pixmap untouched instead of failing.
        auto held = raster->borrow();
        widget.draw(p, Rect{0, 0, 6, 6}, Transform::identity(), ControlState{});
        EXPECT_EQ(p.pixel(3, 3), (Rgba8{0, 0, 0, 0}));
    }
    widget.draw(p, Rect{0, 0, 6, 6}, Transform::identity(), ControlState{});
    EXPECT_EQ(p.pixel(3, 3), grey(100));
    // A completed draw leaves its scale in the shared raster, where other widgets of the same skin
    // see it too.
    EXPECT_EQ(raster->last_scale, 1.0f);
}

// Four frames include a dimmed cap, so just that continuous fader handles dimming by itself. A
// stepped one reports false even with four frames.
TEST(SpriteFader, OnlyAContinuousFourFrameFaderDrawsDimmed) {
    for (std::size_t n : {2u, 3u, 4u}) {
        std::vector<Pixmap> frames;
        for (std::size_t k = 0; k < n; ++k) frames.push_back(solid(10, 40, grey(80)));
        SkinFixture fixture(std::move(frames), 0.0f);
        SkinCache cache;
        SpriteFader fader(cache.get(fixture.skin), palette::fader(), SpriteFader::Stepped::No);
        SpriteFader selector(cache.get(fixture.skin), palette::fader(), SpriteFader::Stepped::Yes);
        EXPECT_EQ(fader.draws_dimmed(), n == 4) << n;
        EXPECT_FALSE(selector.draws_dimmed()) << n;
    }
}

TEST(SpriteFader, RevealsTheLevelFrameBelowTheCapCentre) {
    // Track grey 40, level red, cap grey 200 in the top 6 rows (cap height 0.6 × 10).
    Pixmap cap = *Pixmap::create(10, 40);
    // The cap is stored at the top of its frame, in the position for the highest value; drawing
    // shifts it down.
    for (std::uint32_t y = 0; y < 6; ++y)
        for (std::uint32_t x = 0; x < 10; ++x) cap.set_pixel(x, y, grey(200));
    std::vector<Pixmap> frames;
    frames.push_back(solid(10, 40, grey(40)));
    frames.push_back(solid(10, 40, RED));
    frames.push_back(std::move(cap));
    SkinFixture fixture(std::move(frames), 0.0f);
    SkinCache cache;
    SpriteFader fader(cache.get(fixture.skin), palette::fader(), SpriteFader::Stepped::No);
    Pixmap p = *Pixmap::create(10, 40);
    // Value 0.5: cap top at 17, centre 20.
    fader.draw(p, Rect{0, 0, 10, 40}, Transform::identity(), ControlState{0.5f});
    EXPECT_EQ(p.pixel(5, 10), grey(40));
    EXPECT_EQ(p.pixel(5, 18), grey(200));
    EXPECT_EQ(p.pixel(5, 23), RED);  // below the cap, which spans 17..23
    EXPECT_EQ(p.pixel(5, 39), RED);
}

TEST(SpriteFader, FourFramesShowTheirOwnDimmedCap) {
    // Frame 2 the normal cap, frame 3 the dimmed one, both in the top 6 rows.
    const auto cap = [](Rgba8 colour) {
        Pixmap p = *Pixmap::create(10, 40);
        for (std::uint32_t y = 0; y < 6; ++y)
            for (std::uint32_t x = 0; x < 10; ++x) p.set_pixel(x, y, colour);
        return p;
    };
    std::vector<Pixmap> frames;
    frames.push_back(solid(10, 40, grey(40)));
    frames.push_back(solid(10, 40, RED));
    frames.push_back(cap(grey(200)));
    frames.push_back(cap(grey(120)));
    SkinFixture fixture(std::move(frames), 0.0f);
    SkinCache cache;
    SpriteFader fader(cache.get(fixture.skin), palette::fader(), SpriteFader::Stepped::No);
    struct Case {
        bool dimmed;
        Rgba8 cap, below;
    };
    // The dimmed state swaps frame 2 for frame 3 and leaves out the red level frame, so the track
    // shows below the cap.
    for (const Case& c : {Case{false, grey(200), RED}, Case{true, grey(120), grey(40)}}) {
        Pixmap p = *Pixmap::create(10, 40);
        ControlState state{0.5f};
        state.dimmed = c.dimmed;
        fader.draw(p, Rect{0, 0, 10, 40}, Transform::identity(), state);
        EXPECT_EQ(p.pixel(5, 18), c.cap) << c.dimmed;
        EXPECT_EQ(p.pixel(5, 30), c.below) << c.dimmed;  // the level shows only when not dimmed
    }
}

// Samples the vector knob's arc ring (radius 44 of a 100-unit knob) at an angle.
Rgba8 ring(const Pixmap& p, double degrees) {
    const double a = degrees * 3.14159265358979 / 180.0;
    return p.pixel(static_cast<std::uint32_t>(50.0 + 44.0 * std::sin(a)),
                   static_cast<std::uint32_t>(50.0 - 44.0 * std::cos(a)));
}

TEST(Knob, DrawsTheValueArcFromTheOrigin) {
    struct Case {
        float value, origin;
        std::vector<double> accent, track;
    };
    // The value arc joins the angles of origin and value, where 0 is −135° and 1 is +135°. It may
    // run either way, and it vanishes when both are equal. The samples keep at least 10° from the
    // ends of a drawn arc, where antialiasing would mix the two colours.
    const Case cases[] = {
        {0.5f, 0.5f, {}, {-120, -45, -5, 5, 45, 120}},     // bipolar centre: no value arc
        {1.0f, 0.5f, {10, 45, 120}, {-120, -45, -10}},     // from 0° to +135°
        {0.0f, 0.5f, {-120, -45, -10}, {10, 45, 120}},     // from −135° to 0°
        {0.5f, 0.0f, {-120, -45, -10}, {10, 45, 120}},     // unipolar from −135°
        {0.0f, 0.0f, {}, {-90, 0, 90}},
    };
    Knob knob;
    for (const Case& c : cases) {
        Pixmap p = *Pixmap::create(100, 100);
        knob.draw(p, Rect{0, 0, 100, 100}, Transform::identity(), ControlState{c.value, c.origin});
        for (double a : c.accent) EXPECT_EQ(ring(p, a), ACCENT) << c.value << " at " << a;
        for (double a : c.track) EXPECT_EQ(ring(p, a), TRACK) << c.value << " at " << a;
        // Straight below the centre lies outside the pointer's sweep of −135° to +135°, so the
        // body colour shows at any value.
        EXPECT_EQ(p.pixel(50, 75), (Rgba8{38, 38, 42, 255}));  // body below the centre
    }
}

TEST(Knob, BodyLightsAndPointerTurnsAccentWhenPressed) {
    Knob knob;
    Pixmap p = *Pixmap::create(100, 100);
    ControlState state{0.5f};
    state.pressed = true;
    knob.draw(p, Rect{0, 0, 100, 100}, Transform::identity(), state);
    EXPECT_EQ(p.pixel(50, 75), (Rgba8{52, 52, 58, 255}));
    EXPECT_EQ(p.pixel(50, 20), ACCENT);  // pointer at radius 0.6 × 50, straight up
}

TEST(Knob, ArcSegmentsFollowThePhysicalLength) {
    // 270° at radius 44 and scale 1 is 207.3 pixels: 70 segments of about 3.
    EXPECT_EQ(arc_segments(270.0f, 1.0f, 44.0f), 70u);
    // Twice the scale doubles the length to 414.7 pixels; divided by 3 that is 138.2, rounded up
    // to 139.
    EXPECT_EQ(arc_segments(270.0f, 2.0f, 44.0f), 139u);
    EXPECT_EQ(arc_segments(0.02f, 1.0f, 44.0f), 2u);
    // The count is held between 2 and 512, and NaN ends at the lower limit instead of giving an
    // unusable count.
    EXPECT_EQ(arc_segments(270.0f, 1000.0f, 44.0f), 512u);
    EXPECT_EQ(arc_segments(NAN, 1.0f, 44.0f), 2u);
}

TEST(Bat, ShowsUpDownAndTheMiddleDot) {
    Bat bat;
    struct Case {
        float value;
        std::uint16_t steps;
        bool up, down;
    };
    // The same value of 0.5 means up for a two-step switch and the middle for a three-step one, so
    // the number of steps has to reach the widget.
    const Case cases[] = {{1.0f, 2, true, false}, {0.0f, 2, false, true}, {0.5f, 3, false, false},
                          {1.0f, 3, true, false}, {0.5f, 2, true, false}};
    const Rgba8 lever{236, 236, 236, 255};
    for (const Case& c : cases) {
        Pixmap p = *Pixmap::create(100, 100);
        ControlState state{c.value};
        state.steps = c.steps;
        bat.draw(p, Rect{0, 0, 100, 100}, Transform::identity(), state);
        // The lever colour covers the middle in every position, so the pixels above and below it
        // tell the positions apart.
        EXPECT_EQ(p.pixel(50, 50), lever);
        EXPECT_EQ(p.pixel(50, 20) == lever, c.up) << c.value;
        EXPECT_EQ(p.pixel(50, 80) == lever, c.down) << c.value;
    }
}

TEST(Lamp, FillsOnLitOrOff) {
    Lamp lamp;
    struct Case {
        float value;
        bool hovered;
        Rgba8 colour;
    };
    // Hovering changes the colour of a lamp that is off: the same value of 0 gives a lighter grey
    // with the pointer over it.
    const Case cases[] = {{1.0f, false, ACCENT}, {0.0f, true, {88, 88, 96, 255}}, {0.0f, false, {70, 70, 76, 255}}};
    for (const Case& c : cases) {
        Pixmap p = *Pixmap::create(20, 20);
        ControlState state{c.value};
        state.hovered = c.hovered;
        lamp.draw(p, Rect{0, 0, 20, 20}, Transform::identity(), state);
        EXPECT_EQ(p.pixel(10, 10), c.colour);
        EXPECT_EQ(p.pixel(1, 10), (Rgba8{0, 0, 0, 0}));  // inside the 2.4-unit inset
    }
}

TEST(WidgetFor, SpritesForSkinnedKindsAndVectorsOtherwise) {
    std::vector<Pixmap> frames;
    frames.push_back(solid(4, 4, grey(1)));
    SkinFixture fixture(std::move(frames), 15.0f);
    SkinCache cache;
    // Captures the cache by reference, so the widgets made here draw on one cache and its size can
    // be checked below. The Control ends with the call, which is enough because the widgets are
    // examined for their class and not drawn.
    auto with = [&](ControlKind kind, const Skin* skin) {
        Control c;
        c.kind = kind;
        c.skin = skin;
        return widget_for(c, cache);
    };
    const Skin* s = &fixture.skin;
    EXPECT_NE(dynamic_cast<SpriteKnob*>(with(ControlKind::Knob, s).get()), nullptr);
    EXPECT_NE(dynamic_cast<SpriteFader*>(with(ControlKind::Fader, s).get()), nullptr);
    EXPECT_NE(dynamic_cast<SpriteFader*>(with(ControlKind::Selector, s).get()), nullptr);
    for (ControlKind k : {ControlKind::Toggle, ControlKind::Button, ControlKind::Radio})
        EXPECT_NE(dynamic_cast<SpriteSwitch*>(with(k, s).get()), nullptr);
    EXPECT_NE(dynamic_cast<SpriteTab*>(with(ControlKind::Tab, s).get()), nullptr);
    // A dropdown gets the vector field even when it has a skin.
    EXPECT_NE(dynamic_cast<Field*>(with(ControlKind::Dropdown, s).get()), nullptr);
    EXPECT_EQ(cache.size(), 1u);  // one shared raster for every sprite widget of the skin

    EXPECT_NE(dynamic_cast<Knob*>(with(ControlKind::Knob, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<Fader*>(with(ControlKind::Fader, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<Selector*>(with(ControlKind::Selector, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<Bat*>(with(ControlKind::Toggle, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<Lamp*>(with(ControlKind::Button, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<Lamp*>(with(ControlKind::Radio, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<Field*>(with(ControlKind::Preset, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<Push*>(with(ControlKind::Action, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<Tab*>(with(ControlKind::Tab, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<Blank*>(with(ControlKind::Canvas, nullptr).get()), nullptr);
    // Runs over the numeric values of the enumeration, so a kind added within the count is covered
    // without a change here; the cast needs the kinds to be numbered from 0 without gaps.
    for (int k = 0; k < CONTROL_KIND_COUNT; ++k) {
        EXPECT_FALSE(default_widget(static_cast<ControlKind>(k))->draws_dimmed()) << k;
    }
}

using SpriteDeathTest = ::testing::Test;

TEST(SpriteDeathTest, SkinWithoutFramesIsFatalOnFirstDraw) {
    Skin empty{"empty", {}, 270.0f, 0.0f};
    SkinCache cache;
    // Neither taking the raster from the cache nor making the widget checks the frames, so an
    // empty skin first shows itself in draw, where the program stops.
    SpriteSwitch widget(cache.get(empty));
    Pixmap p = *Pixmap::create(4, 4);
    EXPECT_DEATH(widget.draw(p, Rect{0, 0, 4, 4}, Transform::identity(), ControlState{}),
                 "a sprite skin has no frames");
}

}  // namespace
