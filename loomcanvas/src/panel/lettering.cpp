/*
 * Measures and draws panel text with one font face and one text cache per thread. Copies of the
 * object share both, so panels can each keep one without loading the face again. Even the const
 * calls borrow the cache for writing, so a call must not begin while another borrow of it is held.
 */
#include <loomcanvas/panel/lettering.hpp>

#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/text/jost.hpp>

#include <algorithm>

namespace loomcanvas {

Lettering Lettering::shared() {
    // One instance per thread, built on first use, which keeps the unlocked cache from being
    // shared between threads.
    thread_local std::optional<Lettering> lettering;
    if (!lettering) {
        lettering.emplace(Lettering(std::make_shared<const text::Face>(text::JOST_MEDIUM, 0u),
                                    BorrowCell<text::Text>::make()));
    }
    return *lettering;
}

float Lettering::width(std::string_view text, float size, float scale) const {
    return m_cache.borrow_mut()->width(*m_face, text, size, scale);
}

bool Lettering::right_to_left(std::string_view text) const {
    return m_cache.borrow_mut()->right_to_left(*m_face, text);
}

std::vector<float> Lettering::carets(std::string_view text, float size) const {
    return m_cache.borrow_mut()->carets(*m_face, text, size);
}

std::vector<text::Span> Lettering::selection(std::string_view text, float size, std::size_t from,
                                             std::size_t to) const {
    return m_cache.borrow_mut()->selection(*m_face, text, size, from, to);
}

float Lettering::draw(core::Pixmap& pixmap, std::string_view text, const core::Colour& colour, float size,
                      const core::Transform& transform, float x, float y,
                      const std::optional<core::Rect>& clip) const {
    const text::TextStyle style{m_face.get(), colour, size};
    return m_cache.borrow_mut()->draw_clipped(pixmap, text, style, transform, x, y, clip);
}

void Lettering::draw_from_start(core::Pixmap& pixmap, std::string_view text, const core::Colour& colour, float size,
                                const core::Transform& transform, float left, float right, float y,
                                const core::Rect& clip) const {
    if (!right_to_left(text)) {
        draw(pixmap, text, colour, size, transform, left, y, clip);
        return;
    }
    // Right-to-left text begins at right, so overflow falls on the left and the clip is moved in
    // to cut it there. With left 68, right 150 and a width of 100, drawing starts at 50 and the
    // first 18 units are hidden.
    const float start = std::max(clip.x, left);
    const core::Rect kept{start, clip.y, clip.right() - start, clip.height};
    draw(pixmap, text, colour, size, transform, right - width(text, size, core::transform_scale(transform)), y, kept);
}

}  // namespace loomcanvas
