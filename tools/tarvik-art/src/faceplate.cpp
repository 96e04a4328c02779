/*
 * Paints the fixed artwork of the panel: background, screws, three band columns and the strip
 * below them. Drawing runs from back to front, and panel fills the whole surface, so it has to
 * come first. Positions are logical units on a 972 by 700 sheet. The knob scales get their angles
 * from the product's parameter table, so the printed numbers follow the real knob mapping. The
 * lettering needs load_font to have succeeded beforehand.
 */
#include "art.hpp"

#include <tarvik/params.hpp>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace tarvik_art {

namespace {

constexpr double WIDTH = 972, HEIGHT = 700;
constexpr Rgb INK = rgb(238, 228, 212);    // printed lettering
constexpr Rgb ORANGE = rgb(255, 138, 36);
constexpr Rgb LCD = rgb(169, 184, 114);
// Three columns of 300 starting at 36 end at 936, which leaves the same margin of 36 on the right
// of the 972 wide panel.
constexpr double BAND_WIDTH = 300;
constexpr double BAND_LEFT = 36;
constexpr double STRIP_TOP = 586;

double rad(double degrees) { return degrees * M_PI / 180.0; }

// The label is printed as given and is not derived from the value, so a change to one needs the
// matching change to the other.
struct Mark {
    float value;  // plain value, or the shown value for gamma
    const char* label;
};

// The knob travel of a plain value, through the product's own mapping.
double position_of(std::size_t param, float value) {
    const auto& spec = tarvik::PARAMS[param];
    // Marks for this parameter are written as shown values, while normalize works on the stored
    // one, so they are converted back first.
    if (spec.display == tarvik::gamma_from_knob) {
        value = tarvik::gamma_to_knob(value);
    }
    return spec.normalize(value);
}

// Tick marks over the 270 degree sweep and the labels outside them, the
// labels' nearest edges on one circle.
void knob_scale(cairo_t* cr, double x, double y, std::size_t param, std::initializer_list<Mark> marks) {
    // x and y are the corner of the knob's box, whose centre lies 32 further on: the knob at 396
    // has its heading centred on 428.
    const double cx = x + 32, cy = y + 32;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        bool near_major = false;
        for (const Mark& m : marks) {
            // A minor tick gives way to a labelled mark closer than 0.02 of the travel, or 5.4
            // degrees, so that two lines do not crowd each other.
            near_major = near_major || std::fabs(position_of(param, m.value) - t) < 0.02;
        }
        if (near_major) continue;
        // Angles run clockwise from straight up: travel 0 is -135 degrees (lower left), 0.5 points
        // up and 1 is 135 degrees. Hence sine for x and minus cosine for y, which grows downwards.
        const double a = rad(-135.0 + 270.0 * t);
        cairo_set_line_width(cr, 1.0);
        set_colour(cr, INK, 0.6);
        cairo_move_to(cr, cx + 35.0 * std::sin(a), cy - 35.0 * std::cos(a));
        cairo_line_to(cr, cx + 38.0 * std::sin(a), cy - 38.0 * std::cos(a));
        cairo_stroke(cr);
    }
    constexpr double LABEL_SIZE = 8.5;
    const double h = cap_height(LABEL_SIZE);
    for (const Mark& m : marks) {
        const double a = rad(-135.0 + 270.0 * position_of(param, m.value));
        const double s = std::sin(a), c = -std::cos(a);
        cairo_set_line_width(cr, 1.6);
        set_colour(cr, INK);
        cairo_move_to(cr, cx + 34.5 * s, cy + 34.5 * c);
        cairo_line_to(cr, cx + 40.0 * s, cy + 40.0 * c);
        cairo_stroke(cr);
        // The tracking must equal the one passed to text below, or the label's distance is worked
        // out from the wrong width.
        const double w = text_width(cr, m.label, LABEL_SIZE, 0.02);
        // Moves the label's centre out by half its width at the sides and half its height at the
        // top. With capitals 5.95 high, a label 20 wide is centred at 53 when directly to the
        // right and at about 46 when straight up.
        const double reach = 43.0 + 0.5 * w * std::fabs(s) + 0.5 * h * std::fabs(c);
        set_colour(cr, INK, 0.92);
        // text takes a baseline, so half the capital height is added to centre the letters
        // vertically.
        text(cr, m.label, cx + reach * s, cy + reach * c + h / 2, LABEL_SIZE, Align::Centre, 0.02);
    }
}

void heading(cairo_t* cr, const char* s, double x, double baseline, Align align = Align::Centre) {
    set_colour(cr, INK);
    text(cr, s, x, baseline, 10.0, align, 0.14);
}

void small_label(cairo_t* cr, const char* s, double x, double baseline, Align align = Align::Centre) {
    set_colour(cr, INK, 0.85);
    text(cr, s, x, baseline, 8.0, align, 0.12);
}

// A line cut into the panel: a dark groove with a lit lower lip.
void groove(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    // The half unit lets a horizontal stroke of width 1 fill one whole row instead of straddling
    // two.
    cairo_move_to(cr, x0, y0 + 0.5);
    cairo_line_to(cr, x1, y1 + 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 0.8, 0.8, 0.10);
    // The lip lies one unit to the right of a vertical groove and one below a horizontal one.
    // Exact comparison works because callers pass the same expression for both ends.
    const bool vertical = x0 == x1;
    cairo_move_to(cr, x0 + (vertical ? 1 : 0), y0 + (vertical ? 0.5 : 1.5));
    cairo_line_to(cr, x1 + (vertical ? 1 : 0), y1 + (vertical ? 0.5 : 1.5));
    cairo_stroke(cr);
}

void screw(cairo_t* cr, double cx, double cy) {
    // The shadow is larger than the head and shifted down, so an edge of it stays visible once the
    // head covers it.
    cairo_arc(cr, cx + 0.4, cy + 1.2, 7.2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 6.5, 0, 2 * M_PI);
    cairo_pattern_t* head = cairo_pattern_create_linear(cx - 5, cy - 6, cx + 5, cy + 6);
    cairo_pattern_add_color_stop_rgb(head, 0, 0.86, 0.86, 0.87);
    cairo_pattern_add_color_stop_rgb(head, 1, 0.36, 0.36, 0.38);
    cairo_set_source(cr, head);
    // Keeps the circle as the current path for the outline stroked below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(head);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    // A cross recess, turned a little as screws are in real life.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rad(18));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.8);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.11, 0.9);
    cairo_move_to(cr, -3.6, 0);
    cairo_line_to(cr, 3.6, 0);
    cairo_move_to(cr, 0, -3.6);
    cairo_line_to(cr, 0, 3.6);
    cairo_stroke(cr);
    // Drops the shift, the rotation and the round caps, which would otherwise affect what is drawn
    // next.
    cairo_restore(cr);
}

void panel(cairo_t* cr) {
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, 0, HEIGHT);
    cairo_pattern_add_color_stop_rgb(base, 0, 0.44, 0.105, 0.11);
    cairo_pattern_add_color_stop_rgb(base, 1, 0.30, 0.06, 0.07);
    cairo_set_source(cr, base);
    cairo_paint(cr);
    cairo_pattern_destroy(base);

    // A fine powder-coat grain, the same at every density.
    std::uint32_t seed = 0x2545F491u;
    // A xorshift generator. Its state must not start at zero, since it would then stay there. The
    // low 24 bits are divided by 2^24, giving a value from 0 up to but not including 1.
    const auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return (seed & 0xFFFFFF) / double(0x1000000);
    };
    for (int i = 0; i < 26000; ++i) {
        // A speck takes three numbers in a fixed order: x, y, then light or dark. One more or one
        // fewer call would change the whole grain after it.
        const double x = next() * WIDTH, y = next() * HEIGHT;
        const bool light = next() < 0.5;
        cairo_set_source_rgba(cr, light ? 1 : 0, light ? 0.85 : 0, light ? 0.85 : 0, 0.045);
        cairo_rectangle(cr, x, y, 0.8, 0.8);
        cairo_fill(cr);
    }
    // Bevelled edges.
    cairo_set_line_width(cr, 2.0);
    // Light along the left and top, dark along the right and bottom. A line of width 2 placed 1
    // from the edge covers exactly the outer 2 units.
    cairo_set_source_rgba(cr, 1, 0.85, 0.85, 0.14);
    cairo_move_to(cr, 1, HEIGHT);
    cairo_line_to(cr, 1, 1);
    cairo_line_to(cr, WIDTH, 1);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_move_to(cr, WIDTH - 1, 0);
    cairo_line_to(cr, WIDTH - 1, HEIGHT - 1);
    cairo_line_to(cr, 0, HEIGHT - 1);
    cairo_stroke(cr);

    for (double y : {18.0, 350.0, 682.0}) {
        screw(cr, 18, y);
        screw(cr, WIDTH - 18, y);
    }
}

// x, y, w and h describe the visible display; the frame reaches 9 units beyond it. The layers go
// from the outside in, each covering the middle of the one before.
void lcd_window(cairo_t* cr, double x, double y, double w, double h) {
    rounded_rect(cr, x - 9, y - 9, w + 18, h + 18, 8);
    cairo_set_source_rgba(cr, 1, 0.85, 0.85, 0.10);
    cairo_fill(cr);
    // One unit higher than the light shape beneath it, so a thin lit lip shows along the lower
    // edge.
    rounded_rect(cr, x - 9, y - 10, w + 18, h + 18, 8);
    cairo_set_source_rgb(cr, 0.05, 0.035, 0.035);
    cairo_fill(cr);
    rounded_rect(cr, x - 3, y - 3, w + 6, h + 6, 3);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, h);
    set_colour(cr, LCD);
    cairo_fill(cr);
    // The glass is lit from above; the crush view paints over it when it runs.
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(glass, 0, 0, 0, 0, 0.18);
    // The shade is gone after 12 per cent of the height, about 9 units of a 74 unit window, and
    // the rest stays clear.
    cairo_pattern_add_color_stop_rgba(glass, 0.12, 0, 0, 0, 0.0);
    cairo_set_source(cr, glass);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
}

// b runs from 0 to 2 and picks both the name and the column's shift. The columns are alike, with
// knob boxes at 154 and 250 centred under headings at 186 and 282.
void band(cairo_t* cr, int b) {
    const double o = BAND_WIDTH * b;
    const double cx = BAND_LEFT + o + BAND_WIDTH / 2;
    // The band's first row in the parameter table. The offsets added to it below are row positions
    // within a band, so reordering the table means changing them too.
    const std::size_t p = tarvik::BAND_ROWS * static_cast<std::size_t>(b);
    static const char* const NAMES[] = {"LOW", "MID", "HIGH"};

    set_colour(cr, INK);
    text(cr, NAMES[b], cx, 43, 19.0, Align::Centre, 0.22);
    small_label(cr, "ON", o + 82, 14);
    small_label(cr, "SOLO", o + 290, 14);

    lcd_window(cr, o + 111, 81, 150, 74);

    heading(cr, "GAIN", o + 92, 190);
    heading(cr, "AUTO", o + 158, 190);
    heading(cr, "DETECT", o + 212, 190);
    heading(cr, "DECAY", o + 282, 190);
    knob_scale(cr, o + 60, 220, p + 0, {{0, "0"}, {10, "10"}, {20, "20 dB"}});
    knob_scale(cr, o + 250, 220, p + 10, {{1, "1 ms"}, {70, "70"}, {5000, "5 s"}});
    small_label(cr, "RANGE", o + 212, 225);
    small_label(cr, "PEAK", o + 212, 287);

    groove(cr, o + BAND_LEFT + 22, 306, o + BAND_LEFT + BAND_WIDTH - 22, 306);
    heading(cr, "GAMMA", o + 90, 322);
    heading(cr, "BIT DEPTH", o + 186, 322);
    heading(cr, "SMOOTHING", o + 282, 322);
    knob_scale(cr, o + 58, 350, p + 2, {{0.1f, "0.1"}, {1, "1"}, {10, "10"}});
    knob_scale(cr, o + 154, 350, p + 3, {{1, "1"}, {2, "2"}, {4, "4"}, {8, "8"}, {16, "16"}});
    knob_scale(cr, o + 250, 350, p + 4, {{0, "0"}, {20, "20"}, {100, "100 %"}});

    groove(cr, o + BAND_LEFT + 22, 436, o + BAND_LEFT + BAND_WIDTH - 22, 436);
    heading(cr, "CRUSH", o + 90, 452);
    heading(cr, "LEVEL", o + 186, 452);
    heading(cr, "MIX", o + 282, 452);
    small_label(cr, "SYM", o + 90, 485);
    small_label(cr, "ASYM", o + 90, 547);
    // The escape takes exactly four hex digits, so the label is a true minus sign followed by 24.
    knob_scale(cr, o + 154, 480, p + 7, {{-24, "\u221224"}, {0, "0"}, {12, "+12"}});
    knob_scale(cr, o + 250, 480, p + 6, {{0, "DRY"}, {100, "WET"}});
}

void bottom_strip(cairo_t* cr) {
    // The strip is a shade darker than the band columns above it.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, STRIP_TOP - 7, 0, HEIGHT);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.16);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.08);
    cairo_set_source(cr, shade);
    // Runs from 579 to 698 and from 2 to 970, which leaves the 2 unit bevel at the panel's edge
    // untouched.
    cairo_rectangle(cr, 2, STRIP_TOP - 7, WIDTH - 4, HEIGHT - STRIP_TOP + 5);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    groove(cr, 2, STRIP_TOP - 8, WIDTH - 2, STRIP_TOP - 8);

    // Brand panel: a dark inset plate with an orange bar at its left edge.
    const double bx = 40, by = 598, bw = 292, bh = 90;
    rounded_rect(cr, bx, by + 1, bw, bh, 5);
    cairo_set_source_rgba(cr, 1, 0.85, 0.85, 0.10);
    cairo_fill(cr);
    rounded_rect(cr, bx, by, bw, bh, 5);
    cairo_set_source_rgb(cr, 0.10, 0.035, 0.04);
    cairo_fill(cr);
    cairo_save(cr);
    rounded_rect(cr, bx, by, bw, bh, 5);
    // Clipping to the plate's outline rounds the left corners of the square bar. The restore below
    // lifts the clip, so the lettering is not cut.
    cairo_clip(cr);
    cairo_rectangle(cr, bx, by, 7, bh);
    set_colour(cr, ORANGE);
    cairo_fill(cr);
    cairo_restore(cr);
    set_colour(cr, INK);
    text(cr, "TARVIK", bx + 24, by + 48, 38.0, Align::Left, 0.10);
    set_colour(cr, ORANGE);
    text(cr, "3-BAND CRUSHER", bx + 26, by + 73, 10.0, Align::Left, 0.26);
    set_colour(cr, INK, 0.6);
    text(cr, "ZANTHE LABS", bx + bw - 14, by + 73, 8.0, Align::Right, 0.26);

    // Crossover.
    knob_scale(cr, 396, 612, 33, {{40, "40"}, {200, "200"}, {1000, "1k"}});
    knob_scale(cr, 512, 612, 34, {{500, "500"}, {2500, "2.5k"}, {12000, "12k"}});
    heading(cr, "LOW X", 428, 693);
    heading(cr, "HIGH X", 544, 693);

    // Stereo mode and the output mix.
    heading(cr, "STEREO", 699, 648, Align::Right);
    cairo_save(cr);
    small_label(cr, "LINK", 728, 617);
    small_label(cr, "SEP", 756, 647, Align::Left);
    small_label(cr, "MONO", 728, 679);
    cairo_restore(cr);
    knob_scale(cr, 812, 612, 36, {{0, "DRY"}, {100, "WET"}});
    heading(cr, "MIX", 844, 693);
}

}  // namespace

void draw_faceplate(cairo_t* cr) {
    panel(cr);
    // Only the two inner boundaries, at 336 and 636, get a groove. They end at 568, ten units
    // above the groove of the bottom strip.
    for (int b = 1; b < 3; ++b) {
        groove(cr, BAND_LEFT + BAND_WIDTH * b, 10, BAND_LEFT + BAND_WIDTH * b, STRIP_TOP - 18);
    }
    for (int b = 0; b < 3; ++b) {
        band(cr, b);
    }
    bottom_strip(cr);
}

}  // namespace tarvik_art
