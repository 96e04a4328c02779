/*
 * Measures a piece of text, fits a small padded box around it and paints both. The constructors
 * settle the box and the text's baseline origin once, in layout units, and draw maps that stored
 * geometry through the transform it is given. Both constructors measure through box_size, so its
 * padding and their origin offsets must agree: 12 across is 6 on each side, and 6 down is 3 above
 * and 3 below.
 */
#include <loomcanvas/panel/tooltip.hpp>

#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/quoted.hpp>
#include <loomcanvas/state/theme.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace loomcanvas {

core::Size Tip::box_size(std::string_view text, float scale, const Lettering& lettering) {
    const text::LineMetrics line = lettering.line_metrics(TEXT_SIZE);
    // The descent is subtracted because it counts as negative below the baseline: ascent 9 and
    // descent -3 give 12, and a box 18 high.
    return {lettering.width(text, TEXT_SIZE, scale) + 12.0f, line.ascent - line.descent + 6.0f};
}

// Takes the position as the box's top-left corner as it stands, with no clamping to a layout.
Tip::Tip(std::string text, core::Point position, float scale, Lettering lettering)
    : m_text(std::move(text)), m_lettering(std::move(lettering)) {
    const core::Size box = box_size(m_text, scale, m_lettering);
    m_rect = {position.x, position.y, box.width, box.height};
    m_origin = {position.x + 6.0f, position.y + 3.0f + m_lettering.line_metrics(TEXT_SIZE).ascent};
}

Tip::Tip(std::string text, const core::Rect& anchor, float layout_width, float layout_height, float scale,
         Lettering lettering)
    : m_text(std::move(text)), m_lettering(std::move(lettering)) {
    const text::LineMetrics line = m_lettering.line_metrics(TEXT_SIZE);
    const core::Size box = box_size(m_text, scale, m_lettering);
    const float width = box.width;
    const float height = box.height;

    float top = anchor.y + anchor.height + 4.0f;
    // Flips above the anchor when the box would pass the bottom margin. With an anchor at y 90, 10
    // high, a box 20 high and a layout of 120, top is 104; 124 exceeds 118, so top becomes 66.
    if (top + height > layout_height - 2.0f) top = std::max(anchor.y - 4.0f - height, 2.0f);
    float left = anchor.x + anchor.width / 2.0f - width / 2.0f;
    // The left margin is applied last, so a box wider than the layout starts at 2 and overruns on
    // the right.
    left = std::max(std::min(left, layout_width - 2.0f - width), 2.0f);

    m_rect = {left, top, width, height};
    m_origin = {left + 6.0f, top + 3.0f + line.ascent};
}

void Tip::draw(core::Pixmap& pixmap, const core::Transform& transform) {
    const float s = core::transform_scale(transform);
    // Written as a negation so that a NaN scale is turned away as well as zero and negative ones.
    if (!(s > 0.0f)) return;
    const Theme& theme = theme::current();

    // The box in device pixels with its edges rounded to whole pixels; the
    // rounding stays inside the physical rect the compositor damages for it.
    const auto device_x = [&](float x) { return std::round(transform.map_x(x, 0.0f)); };
    const auto device_y = [&](float y) { return std::round(transform.map_y(0.0f, y)); };
    const float left = device_x(m_rect.x);
    const float top = device_y(m_rect.y);
    const float right = device_x(m_rect.right());
    const float bottom = device_y(m_rect.bottom());
    {
        core::Painter painter(pixmap);
        cairo_t* cr = painter.cr();
        // The half-pixel inset puts the one-pixel outline's centre line on pixel centres, so each
        // straight edge fills one row or column instead of blurring over two.
        const core::Rect box{left + 0.5f, top + 0.5f, right - left - 1.0f, bottom - top - 1.0f};
        theme::rounded_rect(cr, box, 3.0f * s);
        const core::Colour fill = theme.colour(0);
        cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
        cairo_fill_preserve(cr);
        const core::Colour outline = theme.colour(1);
        cairo_set_source_rgba(cr, outline.r, outline.g, outline.b, outline.a);
        cairo_set_line_width(cr, 1.0);
        cairo_set_miter_limit(cr, 4.0);
        cairo_stroke(cr);
    }
    m_lettering.draw(pixmap, in_reading_order(m_text), theme.colour(2), TEXT_SIZE, transform, m_origin.x, m_origin.y);
}

}  // namespace loomcanvas
