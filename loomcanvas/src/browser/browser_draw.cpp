/*
 * Paints the preset browser onto a pixmap from back to front: the panel, the search field and
 * close button, the two lists, their row extras, the footer and last the ghost of a dragged
 * preset. draw() fixes that order, and later parts lie over earlier ones. The helpers read the
 * same layout, hover and drag state. Once a drag has started, the drop outline and the ghost take
 * the place of the row's menu button.
 */
#include <loomcanvas/browser/browser.hpp>

#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/panel/dialog.hpp>
#include <loomcanvas/state/theme.hpp>

#include <algorithm>

namespace loomcanvas::browser {
namespace {

// A theme colour with its alpha scaled, for the lighter fills of the ghost.
core::Colour faded(core::Colour colour, float alpha) {
    colour.a *= alpha;
    return colour;
}

}  // namespace

void PresetBrowser::draw(core::Pixmap& pixmap, const core::Transform& transform) {
    const float s = core::transform_scale(transform);
    // The negated test also turns away a NaN scale; the outlines below divide by this value.
    if (!(s > 0.0f)) return;
    const Theme& theme = theme::current();
    const core::Rect& panel = m_layout.panel;
    dialog::fill_rounded(pixmap, panel, theme.colour(0), transform);
    // Dividing by the scale keeps the outline equally thin at every zoom: at scale 2 it is 0.5
    // units wide.
    dialog::outline_in(pixmap, panel, theme.colour(1), transform, 1.0f / s);

    m_search.draw(pixmap, transform);
    if (m_search.char_count() == 0) {
        dialog::label(m_lettering, pixmap, "Search", m_layout.search.x + 8.0f, m_layout.search, theme.colour(3),
                      transform);
    }
    theme::draw_close(pixmap, m_layout.close, m_close_hovered, transform);

    // A row's menu button covers its right end, where a right-to-left name starts.
    const auto row = m_drag && m_drag->started ? std::nullopt : menu_row();
    const auto covered = [&](bool places) {
        return row && row->places == places ? std::optional<List::Covered>({row->row, row->button.x}) : std::nullopt;
    };
    // Both lists are told before they draw. At most one gets a row; the other gets nullopt, so no
    // cover is carried over from an earlier frame.
    m_places.set_covered(covered(true));
    m_presets.set_covered(covered(false));
    m_places.draw(pixmap, transform);
    m_presets.draw(pixmap, transform);
    draw_rows(pixmap, transform, s);
    draw_footer(pixmap, transform, s);
    draw_ghost(pixmap, transform, s);
}

void PresetBrowser::draw_rows(core::Pixmap& pixmap, const core::Transform& transform, float s) {
    const Theme& theme = theme::current();
    if (m_drag && m_drag->started) {
        // The place the dragged preset would move to.
        if (const auto target = drop_target(m_drag->index, m_drag->at)) {
            const float top = *row_top(m_places, *target);
            // Without a scroll bar the outline sits 1 unit inside both edges; with one it ends 9
            // units short of the right edge to leave the bar room.
            const float width = m_places.has_bar() ? m_layout.places.width - 10.0f : m_layout.places.width - 2.0f;
            dialog::outline_in(pixmap, {m_layout.places.x + 1.0f, top, width, ROW}, theme.colour(6), transform,
                               1.5f / s);
        }
        // Leaves even when there is no drop target, so no menu button shows during a drag.
        return;
    }
    const auto row = menu_row();
    if (!row) return;
    const core::Rect& list = row->places ? m_layout.places : m_layout.presets;
    // Only a row wholly inside the list gets its button.
    if (row->button.y < list.y + 3.0f || row->button.bottom() > list.bottom() - 3.0f) return;
    if (m_menu_button_hovered) dialog::fill_rounded(pixmap, row->button, theme.colour(5), transform);
    const core::Point centre = row->button.center();
    dialog::dots(pixmap, theme.colour(2), transform, centre.x, centre.y);
}

void PresetBrowser::draw_footer(core::Pixmap& pixmap, const core::Transform& transform, float) {
    const Theme& theme = theme::current();
    if (const std::optional<std::string> message = status()) {
        const core::Rect line = m_layout.status();
        dialog::label(m_lettering, pixmap, *message, line.x, line, theme.colour(2), transform);
    }
    for (const BrowserLayout::Button& b : m_layout.footer) {
        dialog::button(m_lettering, pixmap, footer_label(b.button), b.rect, m_footer_hovered == b.button,
                       b.button == FooterButton::SaveAs, transform);
    }
}

void PresetBrowser::draw_ghost(core::Pixmap& pixmap, const core::Transform& transform, float s) {
    // The index is checked against the presets shown now; one past the end draws no ghost.
    if (!m_drag || !m_drag->started || m_drag->index >= m_shown.size()) return;
    const Theme& theme = theme::current();
    const core::Rect ghost = ghost_rect(m_drag->at);
    dialog::fill_rounded(pixmap, ghost, theme.colour(0), transform);
    // This tint is partly transparent, so the panel colour has to be filled in first or the rows
    // beneath would show through.
    dialog::fill_rounded(pixmap, ghost, faded(theme.colour(6), 0.8f), transform);
    dialog::outline_in(pixmap, ghost, theme.colour(1), transform, 1.0f / s);
    dialog::name_label(m_lettering, pixmap, m_catalogue.name(m_shown[m_drag->index]), ghost.x + 12.0f,
                       ghost.right() - 12.0f, ghost, theme.colour(2), transform);
}

}  // namespace loomcanvas::browser
