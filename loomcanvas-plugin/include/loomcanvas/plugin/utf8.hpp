#pragma once

#include <cstddef>
#include <string_view>

namespace loomcanvas::plugin {

// The longest prefix of at most `max` bytes that does not split a character.
std::string_view utf8_prefix(std::string_view text, std::size_t max) noexcept;

}  // namespace loomcanvas::plugin
