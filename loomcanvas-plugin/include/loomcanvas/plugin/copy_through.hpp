#pragma once

#include <cstdint>

namespace loomcanvas::plugin {

// Fills an output channel with its input before the engine processes it in
// place: a missing input gives silence, and a host processing in place (the
// same buffer for both) has nothing copied. Real-time safe.
void copy_through(const float* in, float* out, std::uint32_t frames) noexcept;

}  // namespace loomcanvas::plugin
