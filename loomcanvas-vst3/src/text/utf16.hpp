#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <loomcanvas/vst3/vst3_api.hpp>

namespace loomcanvas::vst3::text {

// Writes `text` as UTF-16 into `out`, cut on a character boundary so that it
// always ends in a terminator. Invalid UTF-8 becomes U+FFFD.
void to_utf16(std::string_view text, std::int16_t* out, std::size_t capacity) noexcept;
template <std::size_t N>
void to_utf16(std::string_view text, std::int16_t (&out)[N]) noexcept {
    to_utf16(text, out, N);
}

// The UTF-8 of a terminated UTF-16 text read up to `limit` units; unpaired
// surrogates become U+FFFD.
[[nodiscard]] std::string from_utf16(const std::int16_t* text, std::size_t limit);

}  // namespace loomcanvas::vst3::text
