/*
 * Measures and draws tracked text with one font shared by the whole program. load_font must
 * succeed once before anything is measured or drawn, because the other functions use the font it
 * stores. text first measures the line with text_width to find its start, then places the
 * characters one by one.
 */
#include "art.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace tarvik_art {

namespace {

// The cairo font draws from the FreeType face, so library and face must live as long as the font
// is in use.
FT_Library g_library = nullptr;
FT_Face g_face = nullptr;
cairo_font_face_t* g_font = nullptr;

void use_font(cairo_t* cr, double size) {
    cairo_set_font_face(cr, g_font);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    // Without hinting, glyph shapes and advances scale evenly, so the layout holds at different
    // densities.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// One UTF-8 character at a time, so tracking can go between them.
std::string_view next_char(std::string_view s, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    // The lead byte gives the length: 0xE2, which begins the minus sign, means three bytes. The
    // next line keeps a cut-off character within the text.
    std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    n = std::min(n, s.size() - pos);
    const std::string_view out = s.substr(pos, n);
    pos += n;
    return out;
}

}  // namespace

bool load_font(const std::string& path) {
    if (FT_Init_FreeType(&g_library) != 0 || FT_New_Face(g_library, path.c_str(), 0, &g_face) != 0) {
        return false;
    }
    g_font = cairo_ft_font_face_create_for_ft_face(g_face, FT_LOAD_NO_HINTING);
    return cairo_font_face_status(g_font) == CAIRO_STATUS_SUCCESS;
}

void set_colour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

double text_width(cairo_t* cr, std::string_view s, double size, double tracking) {
    use_font(cr, size);
    double w = 0.0;
    std::size_t pos = 0;
    bool first = true;
    while (pos < s.size()) {
        const std::string one(next_char(s, pos));
        cairo_text_extents_t e;
        cairo_text_extents(cr, one.c_str(), &e);
        // Tracking counts between characters only: three letters at size 8 with 0.12 gain 2 x 0.96
        // units.
        w += (first ? 0.0 : tracking * size) + e.x_advance;
        first = false;
    }
    return w;
}

double cap_height(double size) { return 0.7 * size; }

double text(cairo_t* cr, std::string_view s, double x, double y, double size, Align align, double tracking) {
    const double w = text_width(cr, s, size, tracking);
    double pen = align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w;
    std::size_t pos = 0;
    while (pos < s.size()) {
        const std::string one(next_char(s, pos));
        cairo_text_extents_t e;
        cairo_text_extents(cr, one.c_str(), &e);
        cairo_move_to(cr, pen, y);
        cairo_show_text(cr, one.c_str());
        // The tracking added after the last character moves the pen but is not part of the
        // returned width.
        pen += e.x_advance + tracking * size;
    }
    return w;
}

}  // namespace tarvik_art
