#include <loomcanvas/model/zoom.hpp>

#include <cmath>

namespace loomcanvas::model {

float nearest_zoom(double z) noexcept {
    // Beyond the ends the distances to every step round to one number (1e30
    // would give 0.75): the end steps are nearest there.
    if (z > 2.0) z = 2.0;
    if (z < 0.75) z = 0.75;
    // Strict comparisons: NaN distances never win, ties keep the smaller step.
    float best = std::fabs(1.0 - z) < std::fabs(0.75 - z) ? 1.0f : 0.75f;
    for (float step : {1.25f, 1.5f, 2.0f}) {
        if (std::fabs(double(step) - z) < std::fabs(double(best) - z)) best = step;
    }
    return best;
}

}  // namespace loomcanvas::model
