/*
 * Shortens text to at most max bytes, stepping back until the first dropped byte starts a
 * character.
 */
#include <loomcanvas/plugin/utf8.hpp>

#include <cstdint>

namespace loomcanvas::plugin {

std::string_view utf8_prefix(std::string_view text, std::size_t max) noexcept {
    if (text.size() <= max) return text;
    std::size_t end = max;
    while (end > 0 && (std::uint8_t(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace loomcanvas::plugin
