#pragma once

#include <string>
#include <string_view>

// UTF-8 helpers for names and preset texts. Malformed bytes are never white
// space and are copied unchanged by `lowercase`.
namespace loomcanvas::model::unicode {

// Unicode White_Space (tabs, line breaks, spaces, NBSP, the U+2000 block, ...).
[[nodiscard]] bool is_white_space(char32_t c);
// Removes Unicode white space at both ends.
[[nodiscard]] std::string_view trim(std::string_view text);
[[nodiscard]] bool valid_utf8(std::string_view text);
// The text without a leading byte-order mark, which some editors write.
[[nodiscard]] std::string_view without_bom(std::string_view text);
// Bytes decoded as UTF-8, each maximal invalid subpart replaced by U+FFFD.
[[nodiscard]] std::string utf8_lossy(std::string_view bytes);
// Full Unicode lowercasing of every code point (U+0130 becomes "i" plus U+0307).
[[nodiscard]] std::string lowercase(std::string_view text);
// Lowercases ASCII letters only.
[[nodiscard]] std::string ascii_lowercase(std::string_view text);
[[nodiscard]] bool ascii_iequal(std::string_view a, std::string_view b);
// The longest prefix of at most `max` bytes that does not split a character.
[[nodiscard]] std::string_view utf8_prefix(std::string_view text, std::size_t max) noexcept;

}  // namespace loomcanvas::model::unicode
