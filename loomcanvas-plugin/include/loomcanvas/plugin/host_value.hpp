#pragma once

#include <optional>

#include <loomcanvas/model/param.hpp>

namespace loomcanvas::plugin {

// A value a host sent for a parameter, as the engine may take it: limited to the
// row's range and rounded when the row is stepped (a NaN becomes the minimum).
// Real-time safe.
[[nodiscard]] float host_value(const model::ParamSpec& spec, double value) noexcept;

// A value read from a control port. Ports are plain memory any host code may
// scribble on, so a NaN there is taken as no change at all; infinities and
// values out of range are limited like every host value. Real-time safe.
[[nodiscard]] std::optional<float> port_value(const model::ParamSpec& spec, float value) noexcept;

}  // namespace loomcanvas::plugin
