#include <loomcanvas/plugin/engine_start.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace loomcanvas::plugin {

std::optional<float> engine_rate(double sample_rate) noexcept {
    // The range check comes first because narrowing an out-of-range double is undefined.
    const bool in_range = sample_rate > 0.0 && sample_rate <= double(std::numeric_limits<float>::max());
    const float rate = in_range ? float(sample_rate) : 0.0f;
    if (!std::isnormal(rate)) return std::nullopt;
    return rate;
}

void start_engine(bridge::Engine& engine, std::span<const float> values) noexcept {
    for (std::size_t i = 0; i < values.size(); ++i) engine.set_param(std::uint32_t(i), values[i]);
    engine.reset();
}

}  // namespace loomcanvas::plugin
