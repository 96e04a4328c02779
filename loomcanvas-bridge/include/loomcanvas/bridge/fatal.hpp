#pragma once

#include <string_view>

namespace loomcanvas::bridge {

// Stops the program for a broken internal invariant: prints the message on
// standard error and aborts. Outside input must never reach this.
[[noreturn]] void fatal(std::string_view message) noexcept;

}  // namespace loomcanvas::bridge
