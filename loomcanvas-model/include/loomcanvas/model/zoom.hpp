#pragma once

#include <array>

// The editor's zoom steps, kept here because every binding's saved state
// holds a zoom, including audio sides that carry no editor.
namespace loomcanvas::model {

// The editor's zoom steps, smallest first.
inline constexpr std::array<float, 5> ZOOM_STEPS{0.75f, 1.0f, 1.25f, 1.5f, 2.0f};

// The step nearest to z; an exact tie goes to the smaller step, NaN to 0.75.
[[nodiscard]] float nearest_zoom(double z) noexcept;

}  // namespace loomcanvas::model
