#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/text/face.hpp>
#include <loomcanvas/text/fallback.hpp>
#include <loomcanvas/text/line.hpp>

namespace loomcanvas::text {

// What a caller passes to draw: the face, a straight colour and the em size in
// logical units.
struct TextStyle {
    const Face* face = nullptr;
    core::Colour colour{};
    float size = 12.0f;
};

// The glyph cache and text drawing. Text is laid out as a line (lay_out_line:
// bidirectional order, whole runs shaped, clusters the style's face lacks
// drawn from an installed font that has them) and each laid-out line is
// remembered, so a text drawn every frame is shaped once. Glyphs are keyed by
// glyph index, face and pixel size in quarter pixels, rasterised once and
// never dropped. Transforms passed here carry only a scale and a translation.
// Single-threaded.
class Text {
public:
    Text();
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text();

    // The glyph for a character at a pixel size, rasterised on first use.
    const RasterGlyph& glyph(const Face& face, char32_t c, float pixel_size);

    // Draws from pen x on baseline y (logical) and answers the pen's end x.
    float draw(core::Pixmap& pixmap, std::string_view text, const TextStyle& style,
               const core::Transform& transform, float x, float y);
    // Same, drawing only inside the logical clip rectangle.
    float draw_clipped(core::Pixmap& pixmap, std::string_view text, const TextStyle& style,
                       const core::Transform& transform, float x, float y,
                       const std::optional<core::Rect>& clip);

    // Advance width of the text in logical units at a physical scale.
    float width(const Face& face, std::string_view text, float size, float scale);

    // Whether the text's paragraph runs right to left: its first strong
    // letter is Hebrew, Arabic or of another right-to-left script.
    bool right_to_left(const Face& face, std::string_view text);

    // Where a caret stands before each code point of the text, and after the
    // last, in logical units from the pen's start: in right-to-left stretches
    // the caret before a letter is on its right.
    std::vector<float> carets(const Face& face, std::string_view text, float size);
    // What the code points [from, to) cover, as stretches from left to right
    // in logical units: one stretch in one direction, more where the
    // selection crosses between directions.
    std::vector<Span> selection(const Face& face, std::string_view text, float size, std::size_t from,
                                std::size_t to);

    // Number of glyphs rasterised so far.
    [[nodiscard]] std::size_t cached() const { return m_glyphs.size(); }

    // The fonts this cache draws missing characters from.
    [[nodiscard]] FallbackFaces& fallback() { return *m_fallback; }

private:
    // The laid-out line of a text for a face, from the cache when it has it.
    const Line& line(const Face& face, std::string_view text);
    const RasterGlyph& glyph_at(const Face& face, std::uint32_t glyph_index, float pixel_size);

    struct Key {
        char32_t c;
        std::uint32_t face_id;
        std::uint32_t quarter_pixels;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return (std::size_t{k.c} * 0x9E3779B97F4A7C15ull) ^ (std::size_t{k.face_id} << 48) ^
                   (std::size_t{k.quarter_pixels} * 0xC2B2AE3D27D4EB4Full);
        }
    };

    std::unordered_map<Key, RasterGlyph, KeyHash> m_glyphs;
    std::unique_ptr<FallbackFaces> m_fallback;
    // Laid-out lines by face id and text; cleared when it grows past a bound.
    std::unordered_map<std::string, Line> m_lines;
    std::string m_key;         // scratch: the key of the line being looked up
    std::u32string m_decoded;  // scratch: its code points
};

// Blends one coverage value of a premultiplied colour over a premultiplied
// destination pixel with 8-bit integer rounding.
[[nodiscard]] core::Rgba8 blend_coverage(core::Rgba8 destination, core::Rgba8 colour, std::uint8_t coverage);

}  // namespace loomcanvas::text
