#include <loomcanvas/plugin/host_value.hpp>

#include <cmath>
#include <limits>

namespace loomcanvas::plugin {

float host_value(const model::ParamSpec& spec, double value) noexcept {
    // Narrowing a double beyond the float range is undefined; saturate first.
    constexpr double LARGEST = std::numeric_limits<float>::max();
    const double limited = std::isnan(value) ? value : std::fmin(std::fmax(value, -LARGEST), LARGEST);
    return spec.clamp(float(limited));
}

std::optional<float> port_value(const model::ParamSpec& spec, float value) noexcept {
    if (std::isnan(value)) return std::nullopt;
    return spec.clamp(value);
}

}  // namespace loomcanvas::plugin
