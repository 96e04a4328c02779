#pragma once

#include <cstdint>
#include <optional>

#include <loomcanvas/model/param.hpp>

// VST3 hosts speak normalized values in [0, 1]; the mapping follows the knob's
// travel, so an automation lane moves as the knob does.
namespace loomcanvas::vst3::params {

// A normalized value from a host as the engine may take it: a NaN is no value,
// anything outside [0, 1] is limited first. Real-time safe.
[[nodiscard]] std::optional<float> plain_value(const model::ParamSpec& spec, double normalized) noexcept;
// The normalized position of a plain value (limited to the row's range). Real-time safe.
[[nodiscard]] double normalized_value(const model::ParamSpec& spec, float plain) noexcept;
// The number of steps a stepped row has (choices and switches); zero when continuous.
[[nodiscard]] std::int32_t step_count(const model::ParamSpec& spec) noexcept;

}  // namespace loomcanvas::vst3::params
