#pragma once

#include <loomcanvas/text/face.hpp>
#include <loomcanvas/text/fallback.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace loomcanvas::text {

// One glyph of a laid-out line, in ems from the line's start; y is up.
struct PlacedGlyph {
    const Face* face = nullptr;  // null: the face the line was laid out for
    std::uint32_t index = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// A stretch of a line from left to right, in ems.
struct Span {
    float left = 0.0f;
    float right = 0.0f;
};

// A line of text ready to draw at any size: glyphs in visual order, the pen's
// advance, where a caret stands before each code point (carets[i], and
// carets[size] at the end of the text), and what each code point covers
// (its share of its cluster), all in ems, and the paragraph's direction.
struct Line {
    std::vector<PlacedGlyph> glyphs;
    float advance = 0.0f;
    bool right_to_left = false;
    std::vector<float> carets;
    std::vector<Span> spans;
};

// Lays out one line: bidirectional levels (explicit embeddings and overrides
// included) from FriBidi, each cluster in the first font that has all of it
// (the face given, else a fallback face), and runs of one font, script and
// level shaped whole with HarfBuzz, then placed left to right in visual
// order. The paragraph's direction is that of its first strong character.
[[nodiscard]] Line lay_out_line(const Face& face, FallbackFaces& fallback, std::u32string_view text);

}  // namespace loomcanvas::text
