#pragma once

#include <cstddef>

#include <loomcanvas/core/raster.hpp>

// The faceplate and skin frames, drawn by tarvik-art at build time into this
// module's build folder and embedded as packed pixels at the densities 1.0,
// 1.5 and 2.0 (in that order in every row).
namespace tarvik::assets {

inline constexpr std::size_t DENSITIES = 3;

extern const loomcanvas::core::Variant FACEPLATE[DENSITIES];
extern const loomcanvas::core::Variant KNOB[7][DENSITIES];
extern const loomcanvas::core::Variant BUTTON[2][DENSITIES];
extern const loomcanvas::core::Variant TOGGLE2[2][DENSITIES];
extern const loomcanvas::core::Variant TOGGLE3[3][DENSITIES];

}  // namespace tarvik::assets
