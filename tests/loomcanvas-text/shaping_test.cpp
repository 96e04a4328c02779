// Text in scripts that need shaping, marks, emoji sequences and
// right-to-left order, drawn with the installed fonts scripts/setup.sh brings.
#include <loomcanvas/text/jost.hpp>
#include <loomcanvas/text/line.hpp>
#include <loomcanvas/text/text.hpp>

#include <gtest/gtest.h>

#include "jost_face.hpp"

#include "requirement.hpp"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using loomcanvas::core::Pixmap;
using loomcanvas::core::Transform;
using loomcanvas::text::Face;
using loomcanvas::text::lay_out_line;
using loomcanvas::text::Text;
using loomcanvas::text::TextStyle;

const TextStyle STYLE{&jost(), {1, 1, 1, 1}, 20.0f};

// The font a text needs, or what to install when no installed font has it.
std::optional<std::string> missing(Text& text, std::u32string_view cluster, const char* package) {
    if (text.fallback().face_for_cluster(cluster) != nullptr) return std::nullopt;
    std::ostringstream out;
    out << "no installed font has U+" << std::hex << std::uppercase << std::uint32_t(cluster.front())
        << " (Debian package " << package << ")";
    return out.str();
}

#define REQUIRE_FONT(text, cluster, package)                                  \
    if (const auto why = missing(text, cluster, package)) TARVIK_MISSING(*why)

Pixmap drawn(Text& text, std::string_view s, float x = 4.0f) {
    Pixmap p = *Pixmap::create(240, 40);
    text.draw(p, s, STYLE, Transform::identity(), x, 30.0f);
    return p;
}

bool same_pixels(const Pixmap& a, const Pixmap& b) {
    for (std::uint32_t y = 0; y < a.height(); ++y)
        for (std::uint32_t x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

bool has_ink(const Pixmap& p) {
    for (std::uint32_t y = 0; y < p.height(); ++y)
        for (std::uint32_t x = 0; x < p.width(); ++x)
            if (p.pixel(x, y).a != 0) return true;
    return false;
}

// Whether any pixel is clearly not grey: the text colour is white.
bool has_colour(const Pixmap& p) {
    for (std::uint32_t y = 0; y < p.height(); ++y)
        for (std::uint32_t x = 0; x < p.width(); ++x) {
            const auto c = p.pixel(x, y);
            if (std::abs(c.r - c.g) > 40 || std::abs(c.g - c.b) > 40) return true;
        }
    return false;
}

// Scripts whose letters join, reorder or stack are drawn from a font that has
// them, whole words shaped at once, and never as the missing-glyph box.
TEST(Shaping, ScriptsTheEmbeddedFaceLacksDrawFromAFontThatHasThem) {
    const struct {
        std::u32string_view text;
        std::string_view utf8;
        const char* package;
    } cases[] = {
        {U"नमस्ते", "नमस्ते", "fonts-lohit-deva"},
        {U"สวัสดีครับ", "สวัสดีครับ", "fonts-tlwg-loma-ttf"},
        {U"안녕하세요", "안녕하세요", "fonts-alee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.utf8));
        Text text;
        REQUIRE_FONT(text, c.text.substr(0, 1), c.package);
        const auto line = lay_out_line(jost(), text.fallback(), c.text);
        ASSERT_FALSE(line.glyphs.empty());
        for (const auto& g : line.glyphs) {
            EXPECT_NE(g.face, nullptr) << "drawn from the embedded face";
            EXPECT_NE(g.index, 0u) << "drawn as the missing glyph";
        }
        EXPECT_TRUE(has_ink(drawn(text, c.utf8)));
    }
    // Devanagari's conjunct: ka, virama, ssa shape into fewer glyphs than letters.
    Text text;
    REQUIRE_FONT(text, U"क", "fonts-lohit-deva");
    EXPECT_LT(lay_out_line(jost(), text.fallback(), U"क्ष").glyphs.size(), 3u);
}

// A combining mark is drawn over its base, never beside it: base and mark
// are shaped together in one font.
TEST(Shaping, ACombiningMarkSitsOnItsBase) {
    Text text;
    // The embedded face has both: e + U+0301 draws exactly as the precomposed é.
    EXPECT_FLOAT_EQ(text.width(jost(), "e\u0301", 20.0f, 1.0f), text.width(jost(), "\u00e9", 20.0f, 1.0f));
    EXPECT_TRUE(same_pixels(drawn(text, "Cafe\u0301"), drawn(text, "Caf\u00e9")));
    // The embedded face lacks U+0323: the whole cluster moves to a font with both.
    REQUIRE_FONT(text, U"a\u0323", "fonts-dejavu-core");
    const auto line = lay_out_line(jost(), text.fallback(), U"a\u0323");
    ASSERT_FALSE(line.glyphs.empty());
    for (const auto& g : line.glyphs) {
        EXPECT_NE(g.face, nullptr);
        EXPECT_EQ(g.face, line.glyphs[0].face);
    }
}

// An emoji sequence joined with ZWJ is one picture, and emoji are drawn in
// their own colours over text of any colour.
TEST(Shaping, EmojiSequencesAreOneColourGlyph) {
    Text text;
    const std::u32string_view family = U"\U0001F468\u200D\U0001F469\u200D\U0001F467";
    REQUIRE_FONT(text, family, "fonts-noto-color-emoji");
    ASSERT_TRUE(text.fallback().face_for_cluster(family)->colour());
    const auto line = lay_out_line(jost(), text.fallback(), family);
    ASSERT_EQ(line.glyphs.size(), 1u);
    EXPECT_NE(line.glyphs[0].index, 0u);
    EXPECT_EQ(line.carets.back(), line.advance);
    EXPECT_TRUE(has_ink(drawn(text, "\U0001F468\u200D\U0001F469\u200D\U0001F467")));
    for (const std::string_view s : {"\U0001F39B", "\U0001F39B\uFE0F", "\U0001F525"}) {
        SCOPED_TRACE(std::string(s));
        const Pixmap p = drawn(text, s);
        EXPECT_TRUE(has_colour(p)) << "drawn as a one-colour outline";
    }
    // A pictograph asked for as text keeps the text colour.
    REQUIRE_FONT(text, U"\U0001F39B\uFE0E", "fonts-symbola");
    EXPECT_FALSE(has_colour(drawn(text, "\U0001F39B\uFE0E")));
}

// Explicit overrides turn the letters between them, as a user who typed them
// meant; a left-to-right override changes nothing in Latin.
TEST(Bidi, OverridesReorderTheLettersTheyEnclose) {
    Text text;
    const struct {
        std::string_view text, looks_like;
    } cases[] = {
        {"\u202Eabc\u202C", "cba"},
        {"\u202Eabc", "cba"},
        {"x \u202Eab cd\u202C y", "x dc ba y"},
        {"\u202Dabc\u202C", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.looks_like));
        EXPECT_TRUE(same_pixels(drawn(text, c.text), drawn(text, c.looks_like)));
        EXPECT_FLOAT_EQ(text.width(jost(), c.text, 20.0f, 1.0f), text.width(jost(), c.looks_like, 20.0f, 1.0f));
    }
}

// In a right-to-left stretch the caret before a letter stands on its right,
// so a text field's caret and selection follow what is drawn.
TEST(Bidi, CaretsFollowTheVisualOrder) {
    Text text;
    REQUIRE_FONT(text, U"\u05D0", "fonts-dejavu-core");
    // "ab " then alef, bet: the Hebrew word is drawn right to left after the space.
    const std::vector<float> c = text.carets(jost(), "ab \u05D0\u05D1", 20.0f);
    ASSERT_EQ(c.size(), 6u);
    const float end = text.width(jost(), "ab \u05D0\u05D1", 20.0f, 1.0f);
    const float space_end = text.width(jost(), "ab ", 20.0f, 1.0f);
    EXPECT_EQ(c[0], 0.0f);
    EXPECT_LT(c[0], c[1]);
    EXPECT_LT(c[1], c[2]);
    EXPECT_NEAR(c[3], end, 1e-3f);        // before alef: the line's right end
    EXPECT_LT(c[4], c[3]);                // before bet: between the two
    EXPECT_GT(c[4], space_end);
    EXPECT_NEAR(c[5], space_end, 1e-3f);  // after bet: its left edge
    // Selecting b, the space and alef covers two stretches: "b " and, at the
    // far right, alef.
    const auto selected = text.selection(jost(), "ab \u05D0\u05D1", 20.0f, 1, 4);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_FLOAT_EQ(selected[0].left, c[1]);
    EXPECT_NEAR(selected[0].right, space_end, 1e-3f);
    EXPECT_FLOAT_EQ(selected[1].left, c[4]);
    EXPECT_NEAR(selected[1].right, end, 1e-3f);
    // Left-to-right text has its carets after each advance, kerning included.
    const std::vector<float> latin = text.carets(jost(), "AV", 20.0f);
    EXPECT_NEAR(latin[1], text.width(jost(), "AV", 20.0f, 1.0f) - text.width(jost(), "V", 20.0f, 1.0f), 1e-4f);
}

}  // namespace
