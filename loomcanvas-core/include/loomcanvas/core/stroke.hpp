#pragma once

#include <cstdint>
#include <span>

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/pixmap.hpp>

namespace loomcanvas::core {

// Strokes a trace, a polyline whose points run left to right (x never
// decreases), `width` pixels wide with round caps and joins, in a
// premultiplied colour laid over the pixmap. Such a stroke meets every
// vertical line in one interval, so coverage is exact along each column and
// sampled on 8 lines across it: within a few levels of Cairo's round stroke
// at a fraction of its cost, for the traces the editor redraws on every
// tick. A single point is no line and draws nothing, as in Cairo. Answers
// false, drawing nothing, when a point is not finite or x turns back.
// Points are measured from pixel (origin_x, origin_y) of the pixmap: a caller
// that keeps them near zero gets the same pixels wherever the pixmap begins.
[[nodiscard]] bool stroke_trace(Pixmap& target, std::span<const Point> points, float width, Rgba8 colour,
                                std::int32_t origin_x = 0, std::int32_t origin_y = 0);

}  // namespace loomcanvas::core
