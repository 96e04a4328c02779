#pragma once

#include <array>

namespace loomcanvas::host_native {

// The editor's zoom steps, smallest first.
inline constexpr std::array<float, 5> ZOOM_STEPS{0.75f, 1.0f, 1.25f, 1.5f, 2.0f};

// The step nearest to z; an exact tie goes to the smaller step, NaN to 0.75.
[[nodiscard]] float nearest_zoom(double z) noexcept;
// The step for a proposed window size: the geometric mean of the axis ratios.
[[nodiscard]] float zoom_for_size(double base_width, double base_height, double width, double height) noexcept;

}  // namespace loomcanvas::host_native
