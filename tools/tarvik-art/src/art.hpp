#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

// Drawing helpers shared by the faceplate and the skins. Everything is drawn in
// logical units; the caller scales the context to the output density.
namespace tarvik_art {

struct Rgb {
    double r, g, b;
};

constexpr Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

void set_colour(cairo_t* cr, Rgb c, double alpha = 1.0);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);

enum class Align { Left, Centre, Right };

// Lettering in Jost Medium with extra tracking (in em) between characters;
// y is the baseline. Answers the drawn width.
double text(cairo_t* cr, std::string_view s, double x, double y, double size, Align align,
            double tracking = 0.0);
double text_width(cairo_t* cr, std::string_view s, double size, double tracking = 0.0);
// Height of capitals above the baseline at a size.
double cap_height(double size);

// Writes an image surface as an 8-bit RGBA PNG (colour type 6), whatever its pixels.
bool write_rgba_png(cairo_surface_t* surface, const std::string& path);

// Loads the font once; false when it cannot be read.
bool load_font(const std::string& path);

void draw_faceplate(cairo_t* cr);
void draw_knob_indicator(cairo_t* cr);
void draw_knob_body(cairo_t* cr, double phase_degrees);
void draw_button(cairo_t* cr, bool lit);
// position: 0 down, 1 middle, 2 up.
void draw_toggle(cairo_t* cr, int position);

}  // namespace tarvik_art
