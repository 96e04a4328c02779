/*
 * Turns a base size, zoom and scale into whole window pixels, and turns a given window size back
 * into a zoom plus the size that zoom really yields, which may differ from the one given.
 */
#include <loomcanvas/host_native/gui_size.hpp>

#include <cmath>

#include <loomcanvas/host_native/zoom.hpp>

namespace loomcanvas::host_native::gui {

std::uint32_t side(double logical) noexcept {
    const double r = std::round(logical);
    if (!(r > 0.0)) return 0;  // also NaN
    // Saturates, infinity included, because converting an out-of-range double is undefined.
    if (r >= 4294967295.0) return 4294967295u;
    return std::uint32_t(r);
}

Size size_for(float base_width, float base_height, float zoom, double scale) noexcept {
    return {side(double(base_width) * double(zoom) * scale), side(double(base_height) * double(zoom) * scale)};
}

Snapped snap(float base_width, float base_height, double scale, std::uint32_t width,
             std::uint32_t height) noexcept {
    const float zoom =
        host_native::zoom_for_size(base_width, base_height, double(width) / scale, double(height) / scale);
    return {zoom, size_for(base_width, base_height, zoom, scale)};
}

}  // namespace loomcanvas::host_native::gui
