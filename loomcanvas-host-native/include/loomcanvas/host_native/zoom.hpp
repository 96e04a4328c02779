#pragma once

#include <loomcanvas/model/zoom.hpp>

#include <cstdint>

namespace loomcanvas::host_native {

using model::nearest_zoom;
using model::ZOOM_STEPS;

// The step for a proposed window size: the geometric mean of the axis ratios.
[[nodiscard]] float zoom_for_size(double base_width, double base_height, double width, double height) noexcept;
// The largest step whose frame (base size × step × scale, rounded) fits in
// `width` × `height` physical pixels; the smallest step when none fits.
[[nodiscard]] float zoom_to_fit(double base_width, double base_height, double scale, std::uint32_t width,
                                std::uint32_t height) noexcept;

}  // namespace loomcanvas::host_native
