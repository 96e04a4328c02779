/*
 * Paints the controls of a panel, a knob body with a separate indicator, a push button and a
 * three-way toggle, as vector shapes on a cairo context the caller supplies. Each draw function
 * works back to front in fixed coordinates of its own, centred on (32, 32), (15, 15) and (23, 23),
 * so placing and scaling are up to the caller's transform. Line width, line cap and source are
 * left changed on return, which is why a function sets those it depends on itself.
 */
#include "art.hpp"

#include <cmath>

namespace tarvik_art {

namespace {

constexpr Rgb ORANGE = rgb(255, 138, 36);

double rad(double degrees) { return degrees * M_PI / 180.0; }

void soft_shadow(cairo_t* cr, double cx, double cy, double r, double alpha) {
    // The gradient starts at 70 % of the radius and pads inwards, so the shadow has full alpha in
    // the middle and fades only in the outer ring. With r = 15 it is even out to 10.5 and gone at
    // 15.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.7, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

// Strokes the same line twice, wide and faint first, then narrow on top, which leaves a halo one
// unit wide on both sides. cairo_stroke clears the path, so the line has to be built again for the
// second pass. With its round ends the narrow mark covers y 10 to 22, inside the cap that
// draw_knob_body paints, whose top edge is at y 9.2.
void draw_knob_indicator(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_colour(cr, ORANGE, 0.25);
    cairo_set_line_width(cr, 5.0);
    cairo_move_to(cr, 32, 11.5);
    cairo_line_to(cr, 32, 20.5);
    cairo_stroke(cr);
    set_colour(cr, ORANGE);
    cairo_set_line_width(cr, 3.0);
    cairo_move_to(cr, 32, 11.5);
    cairo_line_to(cr, 32, 20.5);
    cairo_stroke(cr);
}

// The phase is in degrees and moves only the ridges; light, shadow and cap stay put. The ridges
// repeat every 15 degrees, so a phase of 15 gives the same picture as 0.
void draw_knob_body(cairo_t* cr, double phase) {
    const double cx = 32, cy = 32;
    soft_shadow(cr, cx + 0.8, cy + 2.2, 31.5, 0.65);

    // The rim: 24 smooth ridges, one every 15 degrees, turned by the phase.
    constexpr int STEPS = 480;
    // The last step lands on the first point again. 480 steps give 20 points per ridge; far fewer
    // would show as facets.
    for (int i = 0; i <= STEPS; ++i) {
        const double a = 2 * M_PI * i / STEPS;
        // The radius swings between 27.15 and 28.85, with a crest wherever the angle equals the
        // phase plus a multiple of 15 degrees. Angle 0 is at the top and grows clockwise, because
        // x uses the sine and y, which points down, the negated cosine.
        const double r = 28.0 + 0.85 * std::cos(24.0 * (a - rad(phase)));
        const double x = cx + r * std::sin(a);
        const double y = cy - r * std::cos(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* rim = cairo_pattern_create_linear(cx - 20, cy - 26, cx + 20, cy + 26);
    cairo_pattern_add_color_stop_rgb(rim, 0, 0.30, 0.30, 0.32);
    cairo_pattern_add_color_stop_rgb(rim, 0.5, 0.15, 0.15, 0.16);
    cairo_pattern_add_color_stop_rgb(rim, 1, 0.07, 0.07, 0.08);
    cairo_set_source(cr, rim);
    // Keeps the path so that the stroke below can outline the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(rim);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);

    // Ridge lines catch the light from the upper left.
    cairo_set_line_width(cr, 0.9);
    // Set explicitly because draw_knob_indicator leaves round caps behind, which would push the
    // ridge lines past their radii.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int k = 0; k < 24; ++k) {
        const double a = rad(phase + 15.0 * k);
        // Runs from 1 at the upper left (-45 degrees) to 0 at the lower right, so the white line's
        // alpha goes from 0.27 down to 0.05. At 45 degrees, the upper right, light is 0.5 and
        // alpha 0.16.
        const double light = 0.5 + 0.5 * std::cos(a - rad(-45.0));
        cairo_set_source_rgba(cr, 1, 1, 1, 0.05 + 0.22 * light);
        cairo_move_to(cr, cx + 23.8 * std::sin(a), cy - 23.8 * std::cos(a));
        cairo_line_to(cr, cx + 28.2 * std::sin(a), cy - 28.2 * std::cos(a));
        cairo_stroke(cr);
        // Half a ridge further on lies the valley, where the rim is at its smallest radius, so the
        // line there is dark.
        const double b = a + rad(7.5);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_move_to(cr, cx + 23.8 * std::sin(b), cy - 23.8 * std::cos(b));
        cairo_line_to(cr, cx + 27.6 * std::sin(b), cy - 27.6 * std::cos(b));
        cairo_stroke(cr);
    }

    // A step down to the cap, then the cap with a faint spun finish.
    cairo_arc(cr, cx, cy + 0.6, 23.6, 0, 2 * M_PI);
    // The disc sits 0.6 lower and is 0.8 larger than the cap, so 0.2 of it shows above the cap and
    // 1.4 below, which reads as a step lit from above.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 22.8, 0, 2 * M_PI);
    cairo_pattern_t* cap = cairo_pattern_create_linear(cx, cy - 23, cx, cy + 23);
    cairo_pattern_add_color_stop_rgb(cap, 0, 0.24, 0.24, 0.26);
    cairo_pattern_add_color_stop_rgb(cap, 1, 0.10, 0.10, 0.11);
    cairo_set_source(cr, cap);
    cairo_fill(cr);
    cairo_pattern_destroy(cap);
    // The small circle is off centre towards the light but lies wholly inside the large one, which
    // a radial gradient needs to cover the whole disc.
    cairo_pattern_t* sheen = cairo_pattern_create_radial(cx - 7, cy - 9, 1, cx, cy, 23);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, sheen);
    cairo_arc(cr, cx, cy, 22.8, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
    cairo_set_line_width(cr, 0.5);
    // Draws rings at radii 4, 7, 10, 13, 16 and 19; the next, 22, fails the test and so stays
    // clear of the edge highlight.
    for (double r = 4.0; r < 22.0; r += 3.0) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.025);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    // cairo measures arc angles from the right, clockwise on this y-down canvas, so 270 is the top
    // and this arc lights the upper edge. The ridge angles above start at the top instead.
    cairo_arc(cr, cx, cy, 22.3, rad(200), rad(340));
    cairo_stroke(cr);
}

// Both states share all their geometry; lit adds the glow and picks other lamp colours and a
// stronger highlight.
void draw_button(cairo_t* cr, bool lit) {
    soft_shadow(cr, 15.5, 17, 15, 0.55);
    rounded_rect(cr, 2.5, 2.5, 25, 25, 4);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 2.5, 0, 27.5);
    cairo_pattern_add_color_stop_rgb(body, 0, 0.27, 0.26, 0.26);
    cairo_pattern_add_color_stop_rgb(body, 1, 0.11, 0.105, 0.105);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Inset by one unit with the line width still 1.0 from the border, so this highlight covers 3
    // to 4 where the border covers 2 to 3 and the two meet without overlapping.
    rounded_rect(cr, 3.5, 3.5, 23, 23, 3.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.09);
    cairo_stroke(cr);

    // The lamp sits in a dark well.
    cairo_arc(cr, 15, 15, 5.6, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.04, 0.03, 0.03);
    cairo_fill(cr);
    if (lit) {
        // Has to come after the well and before the lamp: it spills over the well's edge onto the
        // body, and the lamp then covers its centre. Its alpha reaches zero at the radius of the
        // arc, so no rim shows.
        cairo_pattern_t* glow = cairo_pattern_create_radial(15, 15, 2, 15, 15, 11);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.55, 0.15, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.45, 0.1, 0.0);
        cairo_set_source(cr, glow);
        cairo_arc(cr, 15, 15, 11, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    cairo_pattern_t* lamp = cairo_pattern_create_radial(14, 13.8, 0.5, 15, 15, 4.6);
    if (lit) {
        cairo_pattern_add_color_stop_rgb(lamp, 0, 1.0, 0.93, 0.75);
        cairo_pattern_add_color_stop_rgb(lamp, 0.45, 1.0, 0.62, 0.2);
        cairo_pattern_add_color_stop_rgb(lamp, 1, 0.85, 0.38, 0.06);
    } else {
        cairo_pattern_add_color_stop_rgb(lamp, 0, 0.42, 0.25, 0.16);
        cairo_pattern_add_color_stop_rgb(lamp, 1, 0.20, 0.10, 0.06);
    }
    cairo_set_source(cr, lamp);
    cairo_arc(cr, 15, 15, 4.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(lamp);
    cairo_set_source_rgba(cr, 1, 1, 1, lit ? 0.7 : 0.3);
    cairo_arc(cr, 13.6, 13.4, 1.2, 0, 2 * M_PI);
    cairo_fill(cr);
}

namespace {

// Only sets the source; the caller builds the path and fills it. The pattern can be released at
// once because the context holds its own reference.
void chrome(cairo_t* cr, double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.45, 0.47);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.93, 0.93, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.70, 0.70, 0.72);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.32, 0.32, 0.34);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Expects an empty path, since cairo_arc would otherwise draw a line from the current point to its
// start.
void ball(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.72, 0.72, 0.75);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.30, 0.30, 0.32);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

}  // namespace

// Position 1 points the lever at the viewer, 2 points it up, and any other value points it down.
void draw_toggle(cairo_t* cr, int position) {
    const double cx = 23, cy = 23;
    soft_shadow(cr, cx + 0.5, cy + 1.8, 15, 0.6);
    // A hexagonal nut on a round washer.
    cairo_arc(cr, cx, cy, 12.5, 0, 2 * M_PI);
    cairo_pattern_t* washer = cairo_pattern_create_linear(0, cy - 12.5, 0, cy + 12.5);
    cairo_pattern_add_color_stop_rgb(washer, 0, 0.62, 0.62, 0.64);
    cairo_pattern_add_color_stop_rgb(washer, 1, 0.20, 0.20, 0.22);
    cairo_set_source(cr, washer);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(washer);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts corners at the top and bottom and flat sides at the left and
        // right.
        const double a = rad(30 + 60.0 * i);
        const double x = cx + 9.6 * std::cos(a), y = cy + 9.6 * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* nut = cairo_pattern_create_linear(cx - 9, cy - 9, cx + 9, cy + 9);
    cairo_pattern_add_color_stop_rgb(nut, 0, 0.88, 0.88, 0.90);
    cairo_pattern_add_color_stop_rgb(nut, 1, 0.36, 0.36, 0.38);
    cairo_set_source(cr, nut);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(nut);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 5.4, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.09);
    cairo_fill(cr);

    if (position == 1) {
        // Seen end on, the lever is just its ball, whose radius of 5.6 is enough to hide the 5.4
        // bore.
        ball(cr, cx, cy, 5.6);
        return;
    }
    // The bat tapers from the bushing to a ball tip; its shadow falls down-right.
    const double dir = position == 2 ? -1.0 : 1.0;
    const double tip = cy + dir * 17.0;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    // The shadow's sideways offset grows from 1.5 at the base to 2.5 at the tip, as if the lever
    // rose away from the panel.
    cairo_move_to(cr, cx - 2.2 + 1.5, cy + 2);
    cairo_line_to(cr, cx + 2.2 + 1.5, cy + 2);
    cairo_line_to(cr, cx + 2.6 + 2.5, tip + 2.5);
    cairo_line_to(cr, cx - 2.6 + 2.5, tip + 2.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 3.2, cy);
    cairo_line_to(cr, cx + 3.2, cy);
    cairo_line_to(cr, cx + 2.2, tip);
    cairo_line_to(cr, cx - 2.2, tip);
    cairo_close_path(cr);
    chrome(cr, cx - 3.2, cx + 3.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    // Drawn last so that it covers the square end of the bat.
    ball(cr, cx, tip, 3.9);
}

}  // namespace tarvik_art
