/*
 * Shows a popup menu by wrapping a List in a panel that is sized and placed to fit the layout.
 * Construction measures the items, picks a place near the given point and hands the list copies of
 * the labels and of the disabled state. Drawing, scrolling and key handling are the list's; the
 * panel adds rules between groups and keeps disabled rows from lighting up, showing a hand or
 * running. A chosen row comes back through the action passed to the list, which looks the item up
 * by its index.
 */
#include <loomcanvas/panel/menu_panel.hpp>

#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/state/theme.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace loomcanvas {
namespace {

std::vector<std::string> labels_of(const std::vector<MenuItem>& items) {
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const MenuItem& item : items) out.push_back(item.label);
    return out;
}

std::vector<std::uint8_t> dimmed_of(const std::vector<MenuItem>& items) {
    std::vector<std::uint8_t> out;
    out.reserve(items.size());
    for (const MenuItem& item : items) out.push_back(item.enabled ? 0 : 1);
    return out;
}

core::Size menu_size(const std::vector<MenuItem>& items, core::Size layout, float scale) {
    const Lettering lettering = Lettering::shared();
    float width = MenuPanel::MIN_WIDTH;
    for (const MenuItem& item : items) {
        width = std::max(width, lettering.width(item.label, List::TEXT_SIZE, scale) + 26.0f);
    }
    // A long menu shows the whole rows that fit in the layout and scrolls.
    const float fit = std::max(1.0f, std::floor((layout.height - 4.0f - 6.0f) / List::ROW));
    // An empty menu still gets the height of one row.
    const float rows = std::min(static_cast<float>(std::max<std::size_t>(items.size(), 1)), fit);
    return {std::min(width, layout.width - 4.0f), rows * List::ROW + 6.0f};
}

}  // namespace

// Opens downwards from the point and flips above it when the bottom would pass the edge: at 580 in
// a layout 600 high, a menu of 100 starts at 480. The outer max comes last, so a menu too large
// for the layout keeps its top left corner at 2.
core::Rect popup_rect(core::Point at, core::Size size, core::Size layout) {
    float top = at.y;
    if (top + size.height > layout.height - 2.0f) top = at.y - size.height;
    top = std::max(std::min(top, layout.height - 2.0f - size.height), 2.0f);
    const float left = std::max(std::min(at.x, layout.width - 2.0f - size.width), 2.0f);
    return {left, top, size.width, size.height};
}

// m_items must be declared before m_list, whose arguments read it. The action captures this, so
// the panel has to stay at its address while the list can call it.
MenuPanel::MenuPanel(core::Point at, std::vector<MenuItem> items, core::Size layout, float scale)
    : m_items(std::move(items)),
      m_list(popup_rect(at, menu_size(m_items, layout, scale), layout), labels_of(m_items),
             [this](std::size_t row, EditorState& state) -> Reply {
                 if (row >= m_items.size() || !m_items[row].enabled || !m_items[row].run) return {};
                 return m_items[row].run(state);
             }) {
    m_list.set_dimmed(dimmed_of(m_items));
}

// Not clipped to the view, unlike the list's own row rect.
core::Rect MenuPanel::row_rect(std::size_t row) const {
    const core::Rect r = m_list.rect();
    return {r.x + 1.0f, r.y + 3.0f + static_cast<float>(row) * List::ROW - m_list.scroll(), r.width - 2.0f,
            List::ROW};
}

void MenuPanel::draw(core::Pixmap& pixmap, const core::Transform& transform) {
    m_list.draw(pixmap, transform);
    const core::Rect r = m_list.rect();
    const core::Colour rule = theme::current().colour(1);
    core::Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    cairo_set_source_rgba(cr, rule.r, rule.g, rule.b, rule.a);
    cairo_set_line_width(cr, 1.0);
    // A rule one device pixel high on the boundary between two rows, inside
    // the frame and clear of the rounded corners.
    const double left = std::round(transform.map_x(r.x + 8.0f, 0.0f));
    const double right = std::round(transform.map_x(r.right() - 8.0f, 0.0f));
    for (std::size_t i = 0; i + 1 < m_items.size(); ++i) {
        if (!m_items[i].ends_group) continue;
        const float y = r.y + 3.0f + static_cast<float>(i + 1) * List::ROW - m_list.scroll();
        // A boundary scrolled to or past the inner edge gets no rule.
        if (y <= r.y + 3.0f || y >= r.bottom() - 3.0f) continue;
        // The half places the line on a pixel centre: a boundary at 40.3 gives 39.5, which fills
        // pixel row 39 alone.
        const double device_y = std::floor(transform.map_y(0.0f, y)) - 0.5;
        cairo_move_to(cr, left, device_y);
        cairo_line_to(cr, right, device_y);
    }
    cairo_stroke(cr);
}

core::CursorKind MenuPanel::cursor(float x, float y) const {
    const std::optional<std::size_t> row = m_list.row_at({x, y});
    if (row && *row < m_items.size() && !m_items[*row].enabled) return core::CursorKind::Arrow;
    return m_list.cursor(x, y);
}

Reply MenuPanel::input(const core::RawEvent& event, EditorState& state) {
    // A disabled row does not light up under the pointer: to the list, the
    // pointer is then off its rows.
    if (const auto* move = std::get_if<core::raw::Move>(&event.kind)) {
        const std::optional<std::size_t> row = m_list.row_at(move->position);
        if (row && *row < m_items.size() && !m_items[*row].enabled) {
            const core::Rect r = m_list.rect();
            core::RawEvent off = event;
            std::get<core::raw::Move>(off.kind).position = {r.x - 1.0f, r.y - 1.0f};
            return m_list.input(off, state);
        }
    }
    // Presses and keys pass unchanged, so a disabled row can be selected, but the action then does
    // nothing.
    return m_list.input(event, state);
}

}  // namespace loomcanvas
