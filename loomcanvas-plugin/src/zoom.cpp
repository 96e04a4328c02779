#include <loomcanvas/plugin/zoom.hpp>

#include <cmath>

namespace loomcanvas::plugin {

float nearest_zoom(double z) noexcept {
    // Strict comparisons: NaN distances never win, ties keep the smaller step.
    float best = std::fabs(1.0 - z) < std::fabs(0.75 - z) ? 1.0f : 0.75f;
    for (float step : {1.25f, 1.5f, 2.0f}) {
        if (std::fabs(double(step) - z) < std::fabs(double(best) - z)) best = step;
    }
    return best;
}

}  // namespace loomcanvas::plugin
