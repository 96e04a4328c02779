#include <loomcanvas/host_native/zoom.hpp>

#include <cmath>

namespace loomcanvas::host_native {

float zoom_for_size(double base_width, double base_height, double width, double height) noexcept {
    double ratio = std::sqrt((height / base_height) * (width / base_width));
    if (!std::isfinite(ratio)) ratio = 1.0;
    return nearest_zoom(ratio);
}

float zoom_to_fit(double base_width, double base_height, double scale, std::uint32_t width,
                  std::uint32_t height) noexcept {
    float best = ZOOM_STEPS.front();
    for (float step : ZOOM_STEPS) {
        // Rounded as the shell rounds the window's own size, so a window the
        // editor sized itself fits its own zoom exactly.
        if (std::round(base_width * step * scale) <= width && std::round(base_height * step * scale) <= height) {
            best = step;
        }
    }
    return best;
}

}  // namespace loomcanvas::host_native
