#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace loomcanvas::text {

// Ascent (positive, up) and descent (negative, down) from the baseline.
struct LineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
};

// One glyph rasterised at one pixel size. xmin and ymin place the bitmap's left
// and bottom edges relative to the pen position and the baseline (y up).
// Outline glyphs are coverage drawn in the text's colour; a colour font's
// glyphs (emoji) are premultiplied RGBA instead, and coverage stays empty.
struct RasterGlyph {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t xmin = 0;
    std::int32_t ymin = 0;
    float advance = 0.0f;
    std::vector<std::uint8_t> coverage;  // row-major, top row first
    std::vector<std::uint8_t> rgba;      // row-major, top row first, 4 bytes a pixel
};

// One glyph of a shaped run, in font units; y is up. cluster is the index of
// the first code point of the text the glyph draws.
struct ShapedGlyph {
    std::uint32_t index = 0;
    float advance = 0.0f;
    float x_offset = 0.0f;
    float y_offset = 0.0f;
    std::uint32_t cluster = 0;
};

// How a run is shaped: its direction and its script as an ISO 15924 tag
// (HB_TAG order, e.g. 'Deva'); script 0 lets the shaper guess.
struct RunProperties {
    bool right_to_left = false;
    std::uint32_t script = 0;
};

// A parsed TrueType font. Glyphs are rasterised without hinting. Kerning comes
// from the font's positioning table; pairs are looked up once and remembered.
// Single-threaded: the editor keeps one face per thread.
class Face {
public:
    // The bytes must outlive the face. A font that does not parse is fatal.
    Face(std::span<const std::uint8_t> bytes, std::uint32_t face_id);
    // A font file of the system, face `index` in it; nothing when it does not
    // parse or has neither outlines nor colour bitmaps.
    [[nodiscard]] static std::unique_ptr<Face> open_file(const std::filesystem::path& path, int index,
                                                         std::uint32_t face_id);
    Face(Face&&) noexcept;
    Face& operator=(Face&&) noexcept;
    ~Face();

    [[nodiscard]] std::uint32_t id() const;
    [[nodiscard]] float units_per_em() const;
    // In font units; none when the font carries no horizontal metrics.
    [[nodiscard]] std::optional<LineMetrics> metrics() const;
    // In the units of size.
    [[nodiscard]] LineMetrics line_metrics(float size) const;

    // Glyph index 0 (the missing glyph) when the font lacks the character.
    [[nodiscard]] std::uint32_t glyph_index(char32_t c) const;
    // Whether glyphs are colour bitmaps (an emoji font) rather than outlines.
    [[nodiscard]] bool colour() const;
    [[nodiscard]] bool has_kerning() const;
    // Horizontal adjustment between two glyphs in font units, 0 without a pair.
    [[nodiscard]] float kern(std::uint32_t left, std::uint32_t right) const;

    [[nodiscard]] RasterGlyph rasterise(std::uint32_t glyph_index, float pixel_size) const;

    // The glyphs of text[start, start + length) in visual order, shaped with
    // the rest of `text` as context: marks placed on their bases, joined
    // letters joined, right-to-left runs reversed. Clusters count code points
    // from the start of `text`.
    [[nodiscard]] std::vector<ShapedGlyph> shape(std::u32string_view text, std::size_t start, std::size_t length,
                                                 RunProperties run = {}) const;

private:
    Face();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace loomcanvas::text
