#include <loomcanvas/host_native/zoom.hpp>

#include <cmath>

namespace loomcanvas::host_native {

float zoom_for_size(double base_width, double base_height, double width, double height) noexcept {
    double ratio = std::sqrt((height / base_height) * (width / base_width));
    if (!std::isfinite(ratio)) ratio = 1.0;
    return plugin::nearest_zoom(ratio);
}

}  // namespace loomcanvas::host_native
