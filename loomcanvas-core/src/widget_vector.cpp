/*
 * Draws the panel controls as cairo vector shapes on a Pixmap, in the units of the rectangle
 * passed in. A draw call opens a Painter, applies the transform, then paints from back to front,
 * so later shapes cover earlier ones. The control's state picks positions and colours, and the
 * colour sets built in the palette functions supply the shades. Fader and Selector share one
 * routine, which paints the slot first and then the moving parts, both from the same geometry
 * helper so that they line up.
 */
#include <loomcanvas/core/widget_vector.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "widget_paint.hpp"

namespace loomcanvas::core {

using paint::rgb;
using paint::unit;

// One segment covers about 3 device pixels of arc length, so curves stay smooth at larger scales.
// For 270 degrees, scale 1 and radius 44 the arc is about 207 pixels long, which gives 70
// segments.
std::uint32_t arc_segments(float span_degrees, float scale, float radius) {
    const double pixels = std::fabs(static_cast<double>(span_degrees)) * paint::PI / 180.0 *
                          static_cast<double>(scale) * static_cast<double>(radius) / 3.0;
    const double n = std::ceil(pixels);
    // NaN and tiny arcs take the minimum.
    if (!(n >= 2.0)) {
        return 2;
    }
    // The limit is tested before the cast because converting an infinite or too large double to an
    // integer is undefined.
    return n >= 512.0 ? 512u : static_cast<std::uint32_t>(n);
}

namespace palette {
// The colours are matched by position, so their order here has to follow the fields of
// KnobColours; the other sets work the same way.
KnobColours knob() {
    return {rgb(70, 70, 74), rgb(255, 154, 46), rgb(38, 38, 42), rgb(52, 52, 58), rgb(236, 236, 236)};
}
FaderColours fader() {
    return {rgb(70, 70, 74), rgb(255, 154, 46), rgb(58, 58, 64), rgb(74, 74, 82), rgb(236, 236, 236),
            rgb(150, 150, 158)};
}
BatColours bat() { return {rgb(70, 70, 74), rgb(236, 236, 236), rgb(255, 154, 46)}; }
LampColours lamp() { return {rgb(70, 70, 76), rgb(88, 88, 96), rgb(255, 154, 46)}; }
PushColours push() { return {rgb(255, 255, 255, 22), rgb(255, 255, 255, 48)}; }
FieldColours field() { return {rgb(24, 24, 27), rgb(36, 36, 40), rgb(220, 220, 220, 90), rgb(237, 237, 237)}; }
TabColours tab() {
    return {rgb(24, 24, 27), rgb(58, 58, 64), rgb(220, 220, 220, 90), rgb(70, 70, 76), rgb(255, 154, 46)};
}
}  // namespace palette

namespace {

// Pressed alone is enough, so a control that is held down stays highlighted when hovered is false.
bool lit(const ControlState& state) { return state.hovered || state.pressed; }

// Fader rectangles are rounded with at most 4 units.
void fader_rect(cairo_t* cr, double x, double y, double w, double h, const Colour& colour) {
    paint::fill_rounded(cr, x, y, w, h, std::min(0.3 * std::min(w, h), 4.0), colour);
}

struct FaderGeometry {
    float m;       // cap height
    float travel;  // max(h − m, 1)
    float cap_top;
};

// The cap's top runs from r.y at value 1 down to r.y + travel at value 0. A 20 × 100 fader at y 0
// has a cap of min(12, 25) = 12 and a travel of 88, so value 0.25 puts the cap's top at 66.
FaderGeometry fader_geometry(const Rect& r, float v) {
    float m = std::min(0.6f * r.width, 0.25f * r.height);
    // std::min hands back its first argument when the comparison fails, so a NaN width comes
    // through and the height alone then sets the cap.
    if (std::isnan(m)) {
        m = 0.25f * r.height;
    }
    const float travel = std::max(r.height - m, 1.0f);
    return {m, travel, travel * (1.0f - v) + r.y};
}

void draw_fader(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state,
                const FaderColours& c, bool ticks) {
    // The slot goes first because the fill and the cap lie on top of it. Its own Painter is gone
    // before the next one opens on the same pixmap.
    detail::draw_fader_slot(pixmap, r, t, state, c, ticks);
    const float v = unit(state.value);
    const FaderGeometry g = fader_geometry(r, v);
    Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    set_transform(cr, t);
    const float slot_w = std::max(0.18f * r.width, 1.0f);
    const float slot_x = r.x + (r.width - slot_w) * 0.5f;
    // The fill starts at the cap's centre, so the cap hides its upper end. With a height of 100, a
    // cap of 12 and value 0.25 it runs from 72 to 94, a quarter of the 88 units of travel.
    const float fill_top = (1.0f - v) * g.travel + r.y + g.m * 0.5f;
    const float fill_bottom = r.y + r.height - g.m * 0.5f;
    // At value 0 both ends meet and there is nothing to fill.
    if (fill_bottom > fill_top) {
        fader_rect(cr, slot_x, fill_top, slot_w, fill_bottom - fill_top, c.accent);
    }
    fader_rect(cr, r.x, g.cap_top, r.width, g.m, lit(state) ? c.cap_lit : c.cap);
    const float line_h = std::max(0.12f * g.m, 1.0f);
    fader_rect(cr, r.x + 0.15f * r.width, g.cap_top + (g.m - line_h) * 0.5f, 0.7f * r.width, line_h,
               state.pressed ? c.accent : c.cap_line);
}

}  // namespace

namespace detail {

// Uses only the cap height and the travel, neither of which depends on the value, so the slot and
// its ticks look the same wherever the cap stands.
void draw_fader_slot(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state,
                     const FaderColours& c, bool ticks) {
    const FaderGeometry g = fader_geometry(r, unit(state.value));
    Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    set_transform(cr, t);
    const float slot_w = std::max(0.18f * r.width, 1.0f);
    const float slot_x = r.x + (r.width - slot_w) * 0.5f;
    fader_rect(cr, slot_x, r.y + g.m * 0.5f, slot_w, r.height - g.m, c.slot);
    if (!ticks) {
        return;
    }
    // At least two positions keep the division by positions - 1 below away from zero.
    const int positions = std::max<int>(state.steps, 2);
    const float bar_h = std::max(0.012f * r.height, 1.0f);
    const float bar_w = 0.16f * r.width;
    const float gap = 0.05f * r.width;
    for (int i = 0; i < positions; ++i) {
        const float value = static_cast<float>(i) / static_cast<float>(positions - 1);
        // This is where the cap's centre rests at that value, so the ticks line up with the cap.
        // Three steps with a travel of 88 and a cap of 12 give centres at 94, 50 and 6 from the
        // top.
        const float centre = g.travel * (1.0f - value) + r.y + g.m * 0.5f;
        const float top = centre - bar_h * 0.5f;
        fader_rect(cr, slot_x - gap - bar_w, top, bar_w, bar_h, c.tick);
        fader_rect(cr, slot_x + slot_w + gap, top, bar_w, bar_h, c.tick);
    }
}

}  // namespace detail

void Knob::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    const float s = transform_scale(t);
    const double radius = std::min(r.width, r.height) * 0.5;
    const Point c = r.center();
    Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    set_transform(cr, t);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.12 * radius);

    // The stroke is 0.12 radius wide, so its outer edge reaches 0.94 radius and stays inside the
    // bounds.
    const double arc_r = 0.88 * radius;
    paint::arc_path(cr, c.x, c.y, arc_r, -135.0, 135.0,
                    arc_segments(270.0f, s, static_cast<float>(arc_r)));
    paint::set_colour(cr, m_colours.track);
    cairo_stroke(cr);

    // Value and origin share one 270 degree scale with 0.5 at angle 0. Value 0.25 with origin 0.5
    // gives -67.5 and 0, an accent arc of 67.5 degrees.
    const float a_v = -135.0f + 270.0f * unit(state.value);
    const float a_o = -135.0f + 270.0f * unit(state.origin);
    const float span = std::fabs(a_v - a_o);
    // With round caps even a tiny arc would leave a dot, so a value at its origin draws none.
    if (span > 0.01f) {
        paint::arc_path(cr, c.x, c.y, arc_r, std::min(a_v, a_o), std::max(a_v, a_o),
                        arc_segments(span, s, static_cast<float>(arc_r)));
        paint::set_colour(cr, m_colours.accent);
        cairo_stroke(cr);
    }

    // cairo_arc adds a line from the current point if there is one, so the circle has to start
    // from an empty path.
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, 0.66 * radius, 0.0, 2.0 * paint::PI);
    paint::set_colour(cr, lit(state) ? m_colours.body_lit : m_colours.body);
    cairo_fill(cr);

    cairo_set_line_width(cr, 0.09 * radius);
    // With its round cap the pointer ends at about 0.605 radius, inside the body's 0.66.
    cairo_move_to(cr, paint::polar_x(c.x, 0.18 * radius, a_v), paint::polar_y(c.y, 0.18 * radius, a_v));
    cairo_line_to(cr, paint::polar_x(c.x, 0.56 * radius, a_v), paint::polar_y(c.y, 0.56 * radius, a_v));
    paint::set_colour(cr, state.pressed ? m_colours.accent : m_colours.pointer);
    cairo_stroke(cr);
}

void Fader::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    draw_fader(pixmap, r, t, state, m_colours, false);
}

void Selector::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    draw_fader(pixmap, r, t, state, m_colours, true);
}

void Bat::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    const double radius = std::min(r.width, r.height) * 0.5;
    const Point c = r.center();
    const float v = unit(state.value);
    Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    set_transform(cr, t);
    cairo_arc(cr, c.x, c.y, 0.45 * radius, 0.0, 2.0 * paint::PI);
    paint::set_colour(cr, m_colours.base);
    cairo_fill(cr);

    paint::set_colour(cr, state.pressed ? m_colours.lever_pressed : m_colours.lever);
    // Only a three-step switch has a middle position, drawn as a dot for values from 0.25 to 0.75.
    // With any other step count 0.5 counts as up.
    if (state.steps == 3 && std::fabs(v - 0.5f) <= 0.25f) {
        cairo_arc(cr, c.x, c.y, 0.176 * radius, 0.0, 2.0 * paint::PI);
        cairo_fill(cr);
        return;
    }
    // Smaller y is up, so the upper half of the range points the lever upwards. The round cap
    // takes its tip to 0.96 radius.
    const double end = v >= 0.5f ? c.y - 0.85 * radius : c.y + 0.85 * radius;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 0.22 * radius);
    cairo_move_to(cr, c.x, c.y);
    cairo_line_to(cr, c.x, end);
    cairo_stroke(cr);
}

void Lamp::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    const double inset = 0.12 * std::min(r.width, r.height);
    const double w = r.width - 2.0 * inset;
    const double h = r.height - 2.0 * inset;
    // Being on wins over the hover highlight, so a lamp that is on looks the same with or without
    // the pointer.
    const Colour& colour = state.value >= 0.5f ? m_colours.on : lit(state) ? m_colours.lit : m_colours.off;
    Painter painter(pixmap);
    set_transform(painter.cr(), t);
    paint::fill_rounded(painter.cr(), r.x + inset, r.y + inset, w, h, 0.2 * std::min(w, h), colour);
}

void Push::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    // An idle push paints nothing and leaves the pixmap as it was.
    if (!lit(state)) {
        return;
    }
    Painter painter(pixmap);
    set_transform(painter.cr(), t);
    paint::fill_rounded(painter.cr(), r.x, r.y, r.width, r.height, 0.2 * std::min(r.width, r.height),
                        state.pressed ? m_colours.pressed : m_colours.hover);
}

void Field::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    const double pixel = 1.0 / transform_scale(t);
    Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    set_transform(cr, t);
    // A stroke is centred on its path, so half a device pixel of inset keeps the outline within
    // the rectangle. At scale 2 the line is 0.5 units wide and the inset 0.25.
    const double half = 0.5 * pixel;
    paint::rounded_rect(cr, r.x + half, r.y + half, r.width - 2.0 * half, r.height - 2.0 * half, 3.0);
    paint::set_colour(cr, lit(state) ? m_colours.fill_lit : m_colours.fill);
    // Keeps the path, which the outline below strokes again.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, pixel);
    paint::set_colour(cr, m_colours.outline);
    cairo_stroke(cr);

    // The arrow stops growing at a height of 16. A field 24 high centres it 8 units from the right
    // edge with d = 2.88, so it is 5.76 wide and 2.88 high.
    const double g = std::min(r.height, 16.0f);
    const double cx = r.x + r.width - g * 0.5;
    const double cy = r.y + r.height * 0.5;
    const double d = std::max(0.18 * g, 2.0);
    cairo_move_to(cr, cx - d, cy - d * 0.5);
    cairo_line_to(cr, cx, cy + d * 0.5);
    cairo_line_to(cr, cx + d, cy - d * 0.5);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paint::set_colour(cr, m_colours.arrow);
    cairo_stroke(cr);
}

void Tab::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    set_transform(cr, t);
    paint::rounded_rect(cr, r.x, r.y, r.width, r.height, 0.2 * r.height);
    // Selection changes only the fill, while the value changes only the lamp, so a tab can be on
    // without being selected.
    paint::set_colour(cr, state.selected ? m_colours.fill_selected : m_colours.fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    paint::set_colour(cr, m_colours.outline);
    cairo_stroke(cr);

    // A corner radius of half the side turns the square into a round lamp. A tab 20 high gets a
    // lamp 6 across that ends 4.8 units before the right edge.
    const double e = 0.3 * r.height;
    paint::fill_rounded(cr, r.x + r.width - 1.8 * e, r.y + r.height * 0.5 - 0.5 * e, e, e, 0.5 * e,
                        state.value >= 0.5f ? m_colours.lamp_on : m_colours.lamp_off);
}

}  // namespace loomcanvas::core
