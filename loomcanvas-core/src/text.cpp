/*
 * Draws strings with a built-in font of 3 by 5 cells. Drawing decodes the UTF-8 text one code
 * point at a time, looks up five row masks for each and adds a square to a Cairo path for each set
 * bit, filling the path once at the end. Malformed text and characters outside the font draw
 * nothing but still take up a glyph's width.
 */
#include <loomcanvas/core/text.hpp>

#include <cairo.h>

namespace loomcanvas::core::text {

namespace {

// Each row uses three bits, 4 for the left column and 1 for the right: 6 sets the left and middle
// cells.
struct PixelGlyph {
    char c;
    std::array<std::uint8_t, 5> rows;
};

constexpr PixelGlyph PIXEL_FONT[] = {
    {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {'/', {1, 1, 2, 4, 4}},
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {':', {0, 2, 0, 2, 0}}, {'a', {2, 5, 7, 5, 5}},
    {'b', {6, 5, 6, 5, 6}}, {'c', {3, 4, 4, 4, 3}}, {'d', {6, 5, 5, 5, 6}}, {'e', {7, 4, 6, 4, 7}},
    {'f', {7, 4, 6, 4, 4}}, {'g', {3, 4, 5, 5, 3}}, {'h', {5, 5, 7, 5, 5}}, {'i', {7, 2, 2, 2, 7}},
    {'j', {1, 1, 1, 5, 2}}, {'k', {5, 5, 6, 5, 5}}, {'l', {4, 4, 4, 4, 7}}, {'m', {5, 7, 7, 5, 5}},
    {'n', {6, 5, 5, 5, 5}}, {'o', {2, 5, 5, 5, 2}}, {'p', {6, 5, 6, 4, 4}}, {'q', {2, 5, 5, 6, 3}},
    {'r', {6, 5, 6, 5, 5}}, {'s', {3, 4, 2, 1, 6}}, {'t', {7, 2, 2, 2, 2}}, {'u', {5, 5, 5, 5, 7}},
    {'v', {5, 5, 5, 5, 2}}, {'w', {5, 5, 7, 7, 5}}, {'x', {5, 5, 2, 5, 5}}, {'y', {5, 5, 2, 2, 2}},
    {'z', {7, 1, 2, 4, 7}},
};

}  // namespace

// Needs pos below text.size(). Every path moves pos on by at least one byte, so a caller's loop
// ends; after a bad sequence only the lead byte is skipped, and the next call starts at the byte
// behind it.
char32_t next_code_point(std::string_view text, std::size_t& pos) {
    constexpr char32_t REPLACEMENT = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        ++pos;
        return REPLACEMENT;
    }
    // pos is below the size, so the subtraction cannot wrap.
    if (text.size() - pos < length) {
        ++pos;
        return REPLACEMENT;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return REPLACEMENT;
        }
        // Six payload bits per byte: C3 A9 gives 3 << 6 | 0x29 = 0xE9.
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range are not text.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return REPLACEMENT;
    }
    pos += length;
    return c;
}

std::array<std::uint8_t, 5> glyph_rows(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        c = c - U'A' + U'a';
    }
    for (const PixelGlyph& g : PIXEL_FONT) {
        if (static_cast<char32_t>(g.c) == c) {
            return g.rows;
        }
    }
    return {};
}

void draw(Pixmap& pixmap, std::string_view text, Colour colour, const Transform& transform, float x,
          float y, float pixel_size) {
    Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    set_transform(cr, transform);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    const double p = pixel_size;
    std::size_t pos = 0;
    for (int k = 0; pos < text.size(); ++k) {
        const std::array<std::uint8_t, 5> rows = glyph_rows(next_code_point(text, pos));
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 3; ++c) {
                if ((rows[static_cast<std::size_t>(r)] & (4 >> c)) != 0) {
                    // Glyphs advance by four cells, three drawn and one gap: with p = 2, the
                    // middle column of the third glyph starts at x + 16 + 2.
                    cairo_rectangle(cr, x + k * 4 * p + c * p, y + r * p, p, p);
                }
            }
        }
    }
    cairo_fill(cr);
}

}  // namespace loomcanvas::core::text
