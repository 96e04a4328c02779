/*
 * Builds Cairo paths for rounded boxes and arcs, and the transform for turning about a point. The
 * path helpers leave filling or stroking to the caller; only the fill helper paints.
 */
#include "widget_paint.hpp"

namespace loomcanvas::core::paint {

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The inner max keeps the upper bound from going negative, as std::clamp needs; a 40 by 10 box
    // with radius 8 gets 5.
    const double r = std::clamp(radius, 0.0, std::max(std::min(w, h) * 0.5, 0.0));
    if (r <= 0.0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path, Cairo would join the current point to the first arc by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

void fill_rounded(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& colour) {
    if (!(w > 0.0 && h > 0.0)) {
        return;
    }
    rounded_rect(cr, x, y, w, h, radius);
    set_colour(cr, colour);
    cairo_fill(cr);
}

void arc_path(cairo_t* cr, double cx, double cy, double r, double a0, double a1, std::uint32_t segments) {
    cairo_new_path(cr);
    for (std::uint32_t i = 0; i <= segments; ++i) {
        // From 0 to 270 in 3 segments gives points at 0, 90, 180 and 270; segments must not be 0.
        const double a = a0 + (a1 - a0) * i / segments;
        cairo_line_to(cr, polar_x(cx, r, a), polar_y(cy, r, a));
    }
}

Transform rotation_about(float degrees, float cx, float cy) {
    const double rad = degrees * PI / 180.0;
    const auto c = static_cast<float>(std::cos(rad));
    const auto s = static_cast<float>(std::sin(rad));
    const Transform rotate{c, s, -s, c, 0.0f, 0.0f};
    // Read from the right: the centre moves to the origin, the turn follows, then the move back.
    return Transform::translate(cx, cy).then(rotate).then(Transform::translate(-cx, -cy));
}

}  // namespace loomcanvas::core::paint
