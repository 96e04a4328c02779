/*
 * Keeps one current theme per thread and draws with it through Cairo. A Scope swaps in another
 * theme for its lifetime and puts the previous one back, while draw_close reads whichever is
 * current when it runs. Theme colours are stored as 0 to 255 channels and converted to Cairo's 0
 * to 1 floats when looked up.
 */
#include <loomcanvas/state/theme.hpp>

#include <loomcanvas/bridge/fatal.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace loomcanvas {
namespace {

thread_local std::optional<Theme> CURRENT;

Theme& current_slot() {
    // Each thread starts with a default theme on first use, so a Scope on one thread doesn't
    // affect another.
    if (!CURRENT) CURRENT.emplace();
    return *CURRENT;
}

void set_source(cairo_t* cr, const core::Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

}  // namespace

core::Colour ThemeColour::colour() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

core::Colour Theme::colour(std::size_t i) const {
    if (i >= COUNT) bridge::fatal("theme colour " + std::to_string(i) + " outside the theme");
    return colours[i].colour();
}

namespace theme {

const Theme& current() { return current_slot(); }

Scope::Scope(const Theme& theme) : m_kept(current_slot()) { current_slot() = theme; }

// Scopes must end in reverse order: if A gives way to B and then C, ending the outer one first
// would leave B current.
Scope::~Scope() { current_slot() = m_kept; }

void rounded_rect(cairo_t* cr, const core::Rect& rect, float radius) {
    const double x = rect.x;
    const double y = rect.y;
    const double w = rect.width;
    const double h = rect.height;
    const double half = std::min(w, h) * 0.5;
    // std::min would let a NaN radius through to the path, so it becomes the largest one; a 40 by
    // 10 rectangle limits a radius of 8 to 5.
    double r = std::isnan(radius) ? half : std::min<double>(radius, half);
    r = std::max(r, 0.0);
    // A quadratic curve from p0 over the corner c to p2, as Cairo's cubic.
    const auto corner = [cr](double x0, double y0, double cx, double cy, double x2, double y2) {
        cairo_curve_to(cr, x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0), x2 + 2.0 / 3.0 * (cx - x2),
                       y2 + 2.0 / 3.0 * (cy - y2), x2, y2);
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + r, y);
    cairo_line_to(cr, x + w - r, y);
    corner(x + w - r, y, x + w, y, x + w, y + r);
    cairo_line_to(cr, x + w, y + h - r);
    corner(x + w, y + h - r, x + w, y + h, x + w - r, y + h);
    cairo_line_to(cr, x + r, y + h);
    corner(x + r, y + h, x, y + h, x, y + h - r);
    cairo_line_to(cr, x, y + r);
    corner(x, y + r, x, y, x + r, y);
    cairo_close_path(cr);
}

// A 20 by 16 rectangle gives 3.2; a 10 by 10 one would give 2 and is raised to 2.5.
float close_arm(const core::Rect& rect) { return std::max(0.2f * std::min(rect.width, rect.height), 2.5f); }

void draw_close(core::Pixmap& pixmap, const core::Rect& rect, bool hovered, const core::Transform& transform) {
    const Theme& colours = current();
    core::Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    core::set_transform(cr, transform);
    if (hovered) {
        rounded_rect(cr, rect, 3.0f);
        set_source(cr, colours.colour(5));
        // Filling also clears the path, so the stroke below doesn't outline the rectangle.
        cairo_fill(cr);
    }
    const core::Point c = rect.center();
    const float g = close_arm(rect);
    cairo_move_to(cr, c.x - g, c.y - g);
    cairo_line_to(cr, c.x + g, c.y + g);
    cairo_move_to(cr, c.x + g, c.y - g);
    cairo_line_to(cr, c.x - g, c.y + g);
    cairo_set_line_width(cr, 1.4);
    cairo_set_miter_limit(cr, 4.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_source(cr, colours.colour(hovered ? 2 : 4));
    // One stroke for both lines paints their crossing once, even with a translucent colour.
    cairo_stroke(cr);
}

}  // namespace theme
}  // namespace loomcanvas
