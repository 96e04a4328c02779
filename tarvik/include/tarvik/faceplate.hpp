#pragma once

#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/core/raster.hpp>

#include <array>
#include <cstddef>
#include <memory>

// The product's faceplate: the artwork, the sprite skins and the table of its
// 43 controls, all static data.
namespace tarvik::faceplate {

inline constexpr std::size_t CONTROL_COUNT = 43;
// Controls per band column; band b's controls start at id 13 · b.
inline constexpr std::size_t BAND_CONTROLS = 13;

// The faceplate picture, 972 × 700 units, PNG at 1.0, 1.5 and 2.0.
extern const loomcanvas::core::Image FACEPLATE;

namespace skins {
extern const loomcanvas::core::Skin KNOB;     // 0: indicator; 1..6: knurled body turned by 2.5° steps
extern const loomcanvas::core::Skin BUTTON;   // 0: lamp off; 1: lamp on
extern const loomcanvas::core::Skin TOGGLE2;  // 0: lever down; 1: lever up
extern const loomcanvas::core::Skin TOGGLE3;  // 0: down; 1: middle; 2: up
}  // namespace skins

// The panel's near-black, around the faceplate where the window's shape differs.
inline constexpr loomcanvas::core::Colour LETTERBOX{32 / 255.0f, 32 / 255.0f, 36 / 255.0f, 1.0f};
// The faceplate as an editor draws it.
[[nodiscard]] std::unique_ptr<loomcanvas::core::RasterSource> raster();

// The controls in id order.
extern const std::array<loomcanvas::core::Control, CONTROL_COUNT> CONTROLS;
// The controls, no page groups, 972 × 700.
extern const loomcanvas::core::Layout LAYOUT;

// Ids of the controls the product gives widgets of its own.
inline constexpr loomcanvas::core::ControlId LOW_DISPLAY = 2;
inline constexpr loomcanvas::core::ControlId MID_DISPLAY = 15;
inline constexpr loomcanvas::core::ControlId HIGH_DISPLAY = 28;

}  // namespace tarvik::faceplate
