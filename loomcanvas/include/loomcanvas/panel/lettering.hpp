#pragma once

#include <loomcanvas/borrow_cell.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/text/face.hpp>
#include <loomcanvas/text/text.hpp>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace loomcanvas {

// The one face (the embedded Jost Medium, face id 0) and the one glyph cache
// that all text above the faceplate shares, so a label is rasterised once per
// size and scale. Copies share both. The cache is borrowed exclusively for
// each call; a call made while it is borrowed stops the program. Main thread only.
class Lettering {
public:
    // The calling thread's lettering, made on its first call there.
    [[nodiscard]] static Lettering shared();

    [[nodiscard]] const text::Face& face() const { return *m_face; }
    // Ascent and descent (negative) at an em size, in the units of size.
    [[nodiscard]] text::LineMetrics line_metrics(float size) const { return m_face->line_metrics(size); }
    // Advance width in logical units, measured at a physical scale.
    [[nodiscard]] float width(std::string_view text, float size, float scale) const;
    // Whether the text's paragraph runs right to left (its first strong letter).
    [[nodiscard]] bool right_to_left(std::string_view text) const;
    // Where a caret stands before each code point and after the last, in
    // logical units from the pen's start (right-to-left stretches included).
    [[nodiscard]] std::vector<float> carets(std::string_view text, float size) const;
    // What the code points [from, to) cover, as stretches from left to right.
    [[nodiscard]] std::vector<text::Span> selection(std::string_view text, float size, std::size_t from,
                                                    std::size_t to) const;
    // Draws from pen x on baseline y (logical), clipped to `clip` when given;
    // answers the pen's end x.
    float draw(core::Pixmap& pixmap, std::string_view text, const core::Colour& colour, float size,
               const core::Transform& transform, float x, float y,
               const std::optional<core::Rect>& clip = std::nullopt) const;

    // Draws one line of user text in the stretch from `left` to `right` on
    // baseline y, clipped to `clip`: from left when its paragraph runs left to
    // right, ending at right when it runs right to left, so that a name starts
    // where its reader starts. A right-to-left text wider than the stretch
    // keeps its start in view and is cut at left.
    void draw_from_start(core::Pixmap& pixmap, std::string_view text, const core::Colour& colour, float size,
                         const core::Transform& transform, float left, float right, float y,
                         const core::Rect& clip) const;

    // Whether two letterings share their face and cache.
    [[nodiscard]] bool same(const Lettering& other) const {
        return m_face == other.m_face && m_cache.same(other.m_cache);
    }
    // Glyphs rasterised so far in the shared cache.
    [[nodiscard]] std::size_t cached() const { return m_cache.borrow()->cached(); }

private:
    Lettering(std::shared_ptr<const text::Face> face, BorrowCell<text::Text> cache)
        : m_face(std::move(face)), m_cache(std::move(cache)) {}

    std::shared_ptr<const text::Face> m_face;
    BorrowCell<text::Text> m_cache;
};

}  // namespace loomcanvas
