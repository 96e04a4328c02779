#pragma once

#include <loomcanvas/plugin/zoom.hpp>

namespace loomcanvas::host_native {

// The step for a proposed window size: the geometric mean of the axis ratios.
[[nodiscard]] float zoom_for_size(double base_width, double base_height, double width, double height) noexcept;

}  // namespace loomcanvas::host_native
