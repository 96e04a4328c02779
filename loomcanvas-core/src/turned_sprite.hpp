#pragma once

// Laying a turned sprite frame over a pixmap: bilinear resampling and
// source-over, in plain loops.

#include <cstdint>

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>

#include <span>

namespace loomcanvas::core::turned {

// Lays the frame over the target: `where` maps frame pixels to the target's
// pixels less `anchor` (whole pixels), so that every target pixel is sampled
// from the same place whatever part of the target is painted. Taps outside
// `visible` (the frame's pixels that are not transparent) count as
// transparent. Samples are taken at pixel centres with weights in 1/128 steps.
void draw(Pixmap& target, const Pixmap& frame, const PixelRect& visible, const Transform& where,
          std::int32_t anchor_x, std::int32_t anchor_y);

// Lays the frame over the target when `where` only moves it by whole pixels,
// with the same pixels Cairo's source-over gives, minus its set-up per call;
// false, drawing nothing, for any other placement.
// `runs` are the frame's runs that are not transparent (EmbeddedRaster::runs).
[[nodiscard]] bool lay_unturned(Pixmap& target, const Pixmap& frame, std::span<const PixelRun> runs,
                                const Transform& where);

}  // namespace loomcanvas::core::turned
