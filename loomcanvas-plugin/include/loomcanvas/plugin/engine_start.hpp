#pragma once

#include <optional>
#include <span>

#include <loomcanvas/bridge/engine.hpp>

namespace loomcanvas::plugin {

// The host's sample rate as the engine takes it, or none when it is not a
// normal positive float: the engine runs in single precision, and a rate of 0,
// a subnormal after the narrowing or beyond the float range would fill every
// filter with NaN.
[[nodiscard]] std::optional<float> engine_rate(double sample_rate) noexcept;

// Starts an engine from one value per parameter, in table order: every value
// set, then a reset, so that each smoothed value starts at its target.
// Real-time safe.
void start_engine(bridge::Engine& engine, std::span<const float> values) noexcept;

}  // namespace loomcanvas::plugin
