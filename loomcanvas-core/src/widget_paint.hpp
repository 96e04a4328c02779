#pragma once

// Small Cairo helpers shared by the widgets and the compositor.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <loomcanvas/core/pixmap.hpp>

namespace loomcanvas::core::paint {

inline constexpr double PI = 3.14159265358979323846;

// An 8-bit colour table entry as a straight Colour.
constexpr Colour rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// A value brought into 0..1; NaN counts as 0.
inline float unit(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

inline void set_colour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// A rounded rectangle path; the radius never exceeds half the smaller side.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double radius);
void fill_rounded(cairo_t* cr, double x, double y, double w, double h, double radius, const Colour& colour);

// A point at angle degrees (clockwise, 0 up) and radius r around (cx, cy).
inline double polar_x(double cx, double r, double degrees) { return cx + r * std::sin(degrees * PI / 180.0); }
inline double polar_y(double cy, double r, double degrees) { return cy - r * std::cos(degrees * PI / 180.0); }

// An arc from a0 to a1 degrees as a polyline of `segments` segments.
void arc_path(cairo_t* cr, double cx, double cy, double r, double a0, double a1, std::uint32_t segments);

// A rotation by degrees, clockwise on screen, about (cx, cy).
Transform rotation_about(float degrees, float cx, float cy);

}  // namespace loomcanvas::core::paint
