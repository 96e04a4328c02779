/*
 * Maps host positions in [0, 1] to a row's plain values and back, with plugin::host_value applied
 * in both directions.
 */
#include "normalized.hpp"

#include <algorithm>
#include <cmath>

#include <loomcanvas/plugin/host_value.hpp>

namespace loomcanvas::vst3::params {

std::optional<float> plain_value(const model::ParamSpec& spec, double normalized) noexcept {
    // A NaN compares false with both bounds, so the clamp would let it through.
    if (std::isnan(normalized)) return std::nullopt;
    const double position = std::clamp(normalized, 0.0, 1.0);
    return plugin::host_value(spec, double(spec.denormalize(float(position))));
}

double normalized_value(const model::ParamSpec& spec, float plain) noexcept {
    return double(spec.normalize(plugin::host_value(spec, double(plain))));
}

std::int32_t step_count(const model::ParamSpec& spec) noexcept {
    // Steps are gaps, not choices: a row from 0 to 3 gives 3.
    return spec.stepped() ? std::int32_t(std::lround(spec.max - spec.min)) : 0;
}

}  // namespace loomcanvas::vst3::params
