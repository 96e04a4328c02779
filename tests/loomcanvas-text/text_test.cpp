/*
 * Checks text drawing and measuring through what reaches the pixmap and how many glyphs the cache
 * holds. Text turns a string into cached glyph bitmaps of a face, blends them at a pen position
 * and returns where the pen ends, which must agree with width. Tests draw on a blank pixmap and
 * take the bounds of its ink, or compare pixels with a second drawing. The bitmap pixel font is
 * checked against its own table of rows, and the last tests cover characters taken from installed
 * fonts.
 */
#include <loomcanvas/core/text.hpp>
#include <loomcanvas/text/jost.hpp>
#include <loomcanvas/text/text.hpp>

#include <gtest/gtest.h>

#include "jost_face.hpp"
#include "requirement.hpp"

#include <cmath>
#include <string_view>

#include "requirement.hpp"

namespace {

using loomcanvas::core::Colour;
using loomcanvas::core::Pixmap;
using loomcanvas::core::Rect;
using loomcanvas::core::Rgba8;
using loomcanvas::core::Transform;
using loomcanvas::text::Face;
using loomcanvas::text::Text;
using loomcanvas::text::TextStyle;

Pixmap blank(std::uint32_t w, std::uint32_t h) { return *Pixmap::create(w, h); }

// Bounds of a set of pixels, with right and bottom one past the last. The starting values lie
// beyond the small pixmaps used here, so the first add sets all four sides: adding (3, 5) to an
// empty box gives left 3, top 5, right 4, bottom 6.
struct Box {
    std::int64_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    void add(std::int64_t x, std::int64_t y) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    }
};

// Counts any pixel with alpha above 0, faint edges included, so it needs a pixmap that started
// transparent and bounds the drawing in whole pixels.
Box ink(const Pixmap& p) {
    Box b;
    for (std::uint32_t y = 0; y < p.height(); ++y)
        for (std::uint32_t x = 0; x < p.width(); ++x)
            if (p.pixel(x, y).a != 0) b.add(x, y);
    return b;
}

TEST(Face, LineMetricsComeFromTheFont) {
    const auto m = jost().metrics();
    ASSERT_TRUE(m.has_value());
    const auto lm = jost().line_metrics(20.0f);
    // The font gives its metrics in its own units; size divided by units per em turns them into
    // pixels. Descent is measured upwards from the baseline, hence negative.
    EXPECT_FLOAT_EQ(lm.ascent, m->ascent * 20.0f / jost().units_per_em());
    EXPECT_FLOAT_EQ(lm.descent, m->descent * 20.0f / jost().units_per_em());
    EXPECT_GT(lm.ascent, 0.0f);
    EXPECT_LT(lm.descent, 0.0f);
}

TEST(GlyphCache, KeysSizesInQuarterPixels) {
    Text text;
    const auto& a = text.glyph(jost(), U'g', 12.0f);
    const auto& b = text.glyph(jost(), U'g', 12.1f);
    // Comparing addresses shows that both calls reached the same cache entry, not merely equal
    // glyphs.
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(text.cached(), 1u);
    // In quarter pixels 12.1 is 48.4 and rounds to 48, the key of 12.0, while 12.2 is 48.8 and
    // rounds to 49.
    const auto& c = text.glyph(jost(), U'g', 12.2f);
    EXPECT_NE(&a, &c);
    EXPECT_EQ(text.cached(), 2u);
    // Another face id is another entry even for the same font.
    const Face other(loomcanvas::text::JOST_MEDIUM, 7);
    text.glyph(other, U'g', 12.0f);
    EXPECT_EQ(text.cached(), 3u);
}

TEST(GlyphCache, DrawingTwiceRasterisesOnce) {
    Text text;
    Pixmap p = blank(120, 30);
    const TextStyle style{&jost(), {1, 1, 1, 1}, 14.0f};
    text.draw(p, "Tarvik", style, Transform::identity(), 2, 20);
    const std::size_t after_first = text.cached();
    // One entry for each of the six different letters.
    EXPECT_EQ(after_first, 6u);
    text.draw(p, "Tarvik", style, Transform::identity(), 2, 20);
    // Measuring at the same size reuses the drawn glyphs.
    EXPECT_GT(text.width(jost(), "kiva", 14.0f, 1.0f), 0.0f);
    // The letters of the measured word all occur in the drawn one, so neither call adds an entry.
    EXPECT_EQ(text.cached(), after_first);
}

TEST(TextWidth, SumsAdvancesAndKerning) {
    Text text;
    EXPECT_EQ(text.width(jost(), "", 14.0f, 1.0f), 0.0f);
    const float a = text.glyph(jost(), U'A', 20.0f).advance;
    const float v = text.glyph(jost(), U'V', 20.0f).advance;
    // Kerning is looked up by glyph index, not by character, and comes in font units; a negative
    // value draws the pair together.
    const float kern = jost().kern(jost().glyph_index(U'A'), jost().glyph_index(U'V'));
    ASSERT_LT(kern, 0.0f) << "Jost kerns A and V in its positioning table";
    // The expected width scales the kerning by 20 / 1000, taking 1000 font units to the em.
    EXPECT_FLOAT_EQ(text.width(jost(), "AV", 20.0f, 1.0f), a + v + 20.0f / 1000.0f * kern);
    EXPECT_LT(text.width(jost(), "AV", 20.0f, 1.0f), text.width(jost(), "AH", 20.0f, 1.0f));
    // A pair the font does not list is not adjusted.
    EXPECT_EQ(jost().kern(jost().glyph_index(U'H'), jost().glyph_index(U'H')), 0.0f);
    // At scale 2 the glyphs come from twice the pixel size; the answer stays logical.
    EXPECT_NEAR(text.width(jost(), "AV", 10.0f, 2.0f), text.width(jost(), "AV", 20.0f, 1.0f) / 2.0f, 1e-4f);
}

TEST(TextDraw, ReturnsTheSameEndAsWidth) {
    Text text;
    Pixmap p = blank(200, 60);
    const TextStyle style{&jost(), {1, 1, 1, 1}, 12.0f};
    // Scales by 2 and moves by (5, 3). The end that draw returns is in the coordinates of the pen
    // passed in, so neither the scale nor the shift shows in it.
    const Transform t{2, 0, 0, 2, 5, 3};
    const float end = text.draw(p, "AVATAR 12 dB", style, t, 4.0f, 20.0f);
    // Width gets scale 2 as well, so that both sides use glyphs of the same 24 pixel size;
    // advances from another size could differ slightly.
    EXPECT_NEAR(end, 4.0f + text.width(jost(), "AVATAR 12 dB", 12.0f, 2.0f), 1e-4f);
}

TEST(TextDraw, PlacesTheBitmapOnThePixelGrid) {
    Text text;
    Pixmap p = blank(60, 60);
    const TextStyle style{&jost(), {1, 1, 1, 1}, 30.0f};
    // Pen 10.4 rounds to 10, baseline 40.6 to 41.
    text.draw(p, "H", style, Transform::identity(), 10.4f, 40.6f);
    const auto& g = text.glyph(jost(), U'H', 30.0f);
    Box expected;
    // The expected box comes from the glyph's own bitmap. Its rows run from the top down while
    // ymin counts up from the baseline, so row y lands at 41 - ymin - height + y; with ymin 0 the
    // last row is pixel row 40, just above the baseline.
    for (std::uint32_t y = 0; y < g.height; ++y)
        for (std::uint32_t x = 0; x < g.width; ++x)
            if (g.coverage[y * g.width + x] != 0) expected.add(10 + g.xmin + x, 41 - g.ymin - g.height + y);
    const Box got = ink(p);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(got.left, expected.left);
    EXPECT_EQ(got.right, expected.right);
    EXPECT_EQ(got.top, expected.top);
    EXPECT_EQ(got.bottom, expected.bottom);
    EXPECT_EQ(got.bottom, 41);  // H sits on the baseline
}

TEST(TextDraw, ClipOutsideTheLineDrawsNothingButAdvances) {
    Text text;
    const TextStyle style{&jost(), {1, 1, 1, 1}, 12.0f};
    Pixmap free_pixmap = blank(100, 100);
    const float free_end = text.draw(free_pixmap, "Mix", style, Transform::identity(), 5, 50);
    // The baseline is at 50 and the text 12 high, so one clip lies wholly above the line and the
    // other wholly below it.
    for (const Rect clip : {Rect{0, 0, 100, 20}, Rect{0, 80, 100, 20}}) {
        Pixmap p = blank(100, 100);
        // The end must be exactly that of the unclipped drawing, so a caller can go on from it
        // whether or not the text was visible.
        EXPECT_EQ(text.draw_clipped(p, "Mix", style, Transform::identity(), 5, 50, clip), free_end);
        EXPECT_TRUE(ink(p).empty());
    }
}

TEST(TextDraw, ClipCutsAGlyph) {
    Text text;
    const TextStyle style{&jost(), {1, 1, 1, 1}, 40.0f};
    Pixmap whole = blank(80, 60);
    text.draw(whole, "O", style, Transform::identity(), 10, 50);
    const Box full = ink(whole);
    // Integer division puts the clip edge on a whole pixel, so no column is partly clipped and the
    // pixels can be compared exactly.
    const float middle = static_cast<float>((full.left + full.right) / 2);

    Pixmap half = blank(80, 60);
    text.draw_clipped(half, "O", style, Transform::identity(), 10, 50, Rect{0, 0, middle, 60});
    const Box cut = ink(half);
    EXPECT_EQ(cut.left, full.left);
    // The top and bottom of the O cross its middle column, so the ink reaches right up to the clip
    // edge.
    EXPECT_EQ(cut.right, static_cast<std::int64_t>(middle));
    for (std::uint32_t y = 0; y < 60; ++y)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(middle); ++x)
            ASSERT_EQ(half.pixel(x, y), whole.pixel(x, y));
}

TEST(TextDraw, BlendsCoverageWithIntegerRounding) {
    using loomcanvas::text::blend_coverage;
    // Colours are premultiplied by their alpha, and the blend is source over destination with the
    // source first scaled by coverage.
    struct Case {
        Rgba8 destination, colour;
        std::uint8_t coverage;
        Rgba8 expected;
    };
    // In the third row coverage 128 adds 128 of red and leaves 255 - 128 = 127 of the blue, and
    // the two alphas add up to 255 again, so an opaque background stays opaque.
    const Case cases[] = {
        {{0, 0, 0, 0}, {255, 0, 0, 255}, 255, {255, 0, 0, 255}},
        {{0, 0, 0, 0}, {255, 0, 0, 255}, 128, {128, 0, 0, 128}},
        {{0, 0, 255, 255}, {255, 0, 0, 255}, 128, {128, 0, 127, 255}},
        // Half-transparent white (premultiplied 128) at full coverage over black.
        {{0, 0, 0, 255}, {128, 128, 128, 128}, 255, {128, 128, 128, 255}},
        // Colour channels never exceed the resulting alpha.
        {{0, 0, 0, 0}, {255, 255, 255, 10}, 255, {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blend_coverage(c.destination, c.colour, c.coverage), c.expected);
    }
}

TEST(TextDraw, PremultipliesTheStyleColour) {
    Text text;
    Pixmap p = blank(60, 60);
    const TextStyle style{&jost(), {1.0f, 0.5f, 0.0f, 0.5f}, 40.0f};
    text.draw(p, "I", style, Transform::identity(), 10, 50);
    // Find a fully covered pixel in the stem.
    Rgba8 best{};
    // The highest alpha stands for full coverage, since partly covered edge pixels come out lower.
    for (std::uint32_t y = 0; y < 60; ++y)
        for (std::uint32_t x = 0; x < 60; ++x)
            if (p.pixel(x, y).a > best.a) best = p.pixel(x, y);
    // Alpha 0.5 becomes 127.5 and rounds to 128. Green is 0.5 × 0.5 = 0.25, or 63.75, which rounds
    // to 64; red at full strength equals the alpha.
    EXPECT_EQ(best, (Rgba8{128, 64, 0, 128}));
}

// The pixel font: each set bit of the table is one p × p square.
TEST(PixelFont, DrawsTableCells) {
    using loomcanvas::core::text::draw;
    using loomcanvas::core::text::glyph_rows;
    Pixmap p = blank(30, 8);
    draw(p, "aB,0:z", Colour{1, 1, 1, 1}, Transform::identity(), 1, 1, 1.0f);
    // The B was drawn as a capital but is looked up here in lower case, so the two cases must look
    // the same.
    const char chars[] = {'a', 'b', ',', '0', ':', 'z'};
    for (int k = 0; k < 6; ++k) {
        const auto rows = glyph_rows(static_cast<char32_t>(chars[k]));
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) {
                // A row keeps its leftmost cell in bit 4, so a row of 5 lights columns 0 and 2.
                // Column 3 is the gap between characters and must stay empty.
                const bool set = c < 3 && (rows[r] & (4 >> c)) != 0;
                EXPECT_EQ(p.pixel(1 + 4 * k + c, 1 + r).a, set ? 255 : 0) << chars[k] << " row " << r << " col " << c;
            }
    }
    EXPECT_EQ(glyph_rows(U'A'), glyph_rows(U'a'));
    // The comma has no lit cells but still takes its place: the 0 after it starts at 1 + 4 × 3 =
    // 13.
    EXPECT_EQ(glyph_rows(U','), (std::array<std::uint8_t, 5>{}));
    EXPECT_EQ(glyph_rows(U'a'), (std::array<std::uint8_t, 5>{2, 5, 7, 5, 5}));
}

TEST(PixelFont, ScalesCellsWithPixelSize) {
    Pixmap p = blank(40, 20);
    // Three '-' at p = 1.5 under zoom 2: cells are 12 pixels apart, bars 9 wide and 3 high.
    loomcanvas::core::text::draw(p, "---", Colour{0, 0, 0, 1}, Transform::scale(2.0f), 0, 0, 1.5f);
    const Box b = ink(p);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.right, 33);  // (4 × 3 − 1) × 1.5 × 2
    // The bar is in row 2, so it starts at 2 × 1.5 × 2 = 6 and is one cell, 3 pixels, high.
    EXPECT_EQ(b.top, 6);
    EXPECT_EQ(b.bottom, 9);
    EXPECT_EQ(p.pixel(9, 7).a, 0);  // the gap between cells
    EXPECT_EQ(p.pixel(12, 7).a, 255);
}

}  // namespace

namespace fallback_test {

using loomcanvas::text::FallbackFaces;

// Stops unless an installed font has every character of `needed`.
#define REQUIRE_FONTS_FOR(text_cache, needed)                                                              \
    for (const char32_t c : std::u32string_view(needed))                                                   \
        if (!(text_cache).fallback().face_for(c))                                                          \
            TARVIK_MISSING("no installed font has U+" << std::hex << std::uppercase << std::uint32_t(c)      \
                           << "; scripts/setup.sh installs fonts-droid-fallback, fonts-noto-color-emoji "    \
                           "and fonts-dejavu-core for these");

// Characters the embedded face lacks are drawn from an installed font that
// has them, each script on the same baseline, measured as they are drawn.
TEST(FallbackText, ScriptsTheEmbeddedFaceLacksAreDrawn) {
    Text text;
    REQUIRE_FONTS_FOR(text, U"夜🔥ש");
    // Glyph index 0 means the font has no glyph for the character, so anything drawn for it has to
    // come from another font.
    ASSERT_EQ(jost().glyph_index(U'夜'), 0u) << "the embedded face has no Japanese";
    const TextStyle style{&jost(), {1, 1, 1, 1}, 20.0f};
    const struct {
        const char* text;
    } cases[] = {{"夜"}, {"🔥"}, {"שלום"}, {"Ab 夜の音 🔥 cd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Pixmap p = blank(400, 40);
        const float end = text.draw(p, c.text, style, Transform::identity(), 2.0f, 30.0f);
        const Box box = ink(p);
        ASSERT_FALSE(box.empty()) << "drawn as blanks";
        // The baseline is at 30 and the size is 20, so the lowest ink may end a little above the
        // baseline or hang below it, but not by as much as a misplaced script would.
        EXPECT_GT(box.bottom, 22);  // not lifted off the baseline
        EXPECT_LE(box.bottom, 36);
        EXPECT_NEAR(end, 2.0f + text.width(jost(), c.text, 20.0f, 1.0f), 1e-3f);
    }
    // Latin around a fallback run keeps its own glyphs: the same ink as alone.
    Pixmap alone = blank(400, 40);
    Pixmap mixed = blank(400, 40);
    const float after_ab = text.draw(alone, "Ab", style, Transform::identity(), 2.0f, 30.0f);
    text.draw(mixed, "Ab 夜", style, Transform::identity(), 2.0f, 30.0f);
    // The comparison stops where the pen stood after the Latin letters. The space then keeps the
    // fallback glyph's ink clear of these columns, so any difference would come from the letters
    // themselves.
    for (std::uint32_t y = 0; y < 40; ++y)
        for (std::uint32_t x = 0; x < std::uint32_t(after_ab); ++x) ASSERT_EQ(alone.pixel(x, y), mixed.pixel(x, y));
}

// After the first use a mixed-script text rasterises and shapes nothing new.
TEST(FallbackText, GlyphsOfFallbackFontsAreCachedBySize) {
    Text text;
    REQUIRE_FONTS_FOR(text, U"夜🔥");
    const TextStyle style{&jost(), {1, 1, 1, 1}, 11.0f};
    Pixmap p = blank(300, 30);
    text.draw(p, "夜の音 🔥 Night", style, Transform::identity(), 2.0f, 20.0f);
    const std::size_t first = text.cached();
    text.draw(p, "夜の音 🔥 Night", style, Transform::identity(), 2.0f, 20.0f);
    EXPECT_GT(text.width(jost(), "音夜", 11.0f, 1.0f), 0.0f);
    // The measured pair has the drawn characters in the opposite order, so it finds its glyphs by
    // character and size and adds none.
    EXPECT_EQ(text.cached(), first);
    // Another size is another set of glyphs.
    text.draw(p, "夜", {&jost(), {1, 1, 1, 1}, 14.0f}, Transform::identity(), 2.0f, 20.0f);
    // One character at size 14 adds exactly one entry, although the same character is already held
    // at size 11.
    EXPECT_EQ(text.cached(), first + 1);
}

}  // namespace fallback_test
