#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <loomcanvas/core/pixmap.hpp>

namespace loomcanvas::core::text {

// Decodes the code point starting at text[pos] and moves pos past it. Malformed
// or truncated sequences give U+FFFD and consume one byte.
char32_t next_code_point(std::string_view text, std::size_t& pos);

// The 3 × 5 pixel font: five rows top to bottom, bit 4 the left column, 2 the
// middle, 1 the right. Characters outside the table are blank.
[[nodiscard]] std::array<std::uint8_t, 5> glyph_rows(char32_t c);

// Draws text as filled squares of pixel_size logical units, without
// anti-aliasing; x, y is the top-left corner of the first cell. Each character
// advances 4 × pixel_size, so n characters are (4n − 1) × pixel_size wide.
void draw(Pixmap& pixmap, std::string_view text, Colour colour, const Transform& transform, float x,
          float y, float pixel_size);

}  // namespace loomcanvas::core::text
