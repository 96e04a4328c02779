#pragma once

#include <optional>
#include <string_view>

#include <loomcanvas/core/raster.hpp>

// The faceplate and skin frames drawn by tarvik-art at build time, embedded as
// PNG data at the densities 1.0, 1.5 and 2.0 (in that order in every row).
namespace tarvik::assets {

inline constexpr std::size_t DENSITIES = 3;

extern const loomcanvas::core::Variant FACEPLATE[DENSITIES];
extern const loomcanvas::core::Variant KNOB[7][DENSITIES];
extern const loomcanvas::core::Variant BUTTON[2][DENSITIES];
extern const loomcanvas::core::Variant TOGGLE2[2][DENSITIES];
extern const loomcanvas::core::Variant TOGGLE3[3][DENSITIES];

// One picture's PNG by name ("faceplate", "knob.0" … "knob.6", "button.1",
// "toggle3.2", …) and density; none for an unknown pair.
[[nodiscard]] std::optional<loomcanvas::core::Bytes> find(std::string_view name, float scale);

}  // namespace tarvik::assets
