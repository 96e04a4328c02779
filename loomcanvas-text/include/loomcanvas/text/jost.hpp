#pragma once

#include <cstdint>
#include <span>

namespace loomcanvas::text {

// The Jost Medium TrueType file, embedded in the binary at build time.
extern const std::span<const std::uint8_t> JOST_MEDIUM;

}  // namespace loomcanvas::text
