#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <loomcanvas/core/pixmap.hpp>

// Packed pixels: the lossless form the editor's embedded art is stored in.
// Unlike PNG it needs no inflate: a pixmap is rebuilt by filling runs and
// copying rows, so even the 2× faceplate decodes in a few milliseconds.
//
// Layout: the magic "LCPX", width and height as little-endian u32, then
// operations over the pixels in reading order (rows top to bottom, one row
// continuing into the next). The pixels are premultiplied words as Pixmap
// holds them (0xAARRGGBB), stored little-endian. An operation byte's top two
// bits say what it does; for the first three its low six bits give a count c:
// below 63 the count is c + 1, at 63 it is 64 plus the varint (seven bits a
// byte, low first) that follows.
//   00 run:     the previous pixel (transparent black before the first) again
//   01 up:      the pixels one row up, in the same columns
//   10 literal: the words that follow
//   11 nudge:   the previous pixel with red, green and blue each moved by
//               -2..+1 (two bits each, biased by 2, red highest); alpha kept
namespace loomcanvas::core::packed {

// True when the data starts as packed pixels do.
[[nodiscard]] bool is_packed(std::span<const std::uint8_t> data);

// Packs width × height pixels whose rows start `row_words` words apart.
[[nodiscard]] std::vector<std::uint8_t> pack(const std::uint32_t* words, std::uint32_t width,
                                             std::uint32_t height, std::size_t row_words);
[[nodiscard]] std::vector<std::uint8_t> pack(const Pixmap& pixmap);

// Rebuilds the pixmap; none with the reason in *error when the data is not
// whole, well-formed packed pixels.
[[nodiscard]] std::optional<Pixmap> unpack(std::span<const std::uint8_t> data, std::string* error);

}  // namespace loomcanvas::core::packed
