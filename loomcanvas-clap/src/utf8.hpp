#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace loomcanvas::clap {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view text) noexcept;
// The longest prefix of at most `max` bytes that does not split a character.
std::string_view utf8_prefix(std::string_view text, std::size_t max) noexcept;
// Decodes bytes as UTF-8, each maximal invalid subpart becoming U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace loomcanvas::clap
