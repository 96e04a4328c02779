/*
 * Shows a scrolling column of equally high text rows and turns pointer, wheel and key events into
 * hovering, selection, scrolling and a chosen row. Events enter through input, which changes the
 * shared scroll, hover, press and selection state and answers with what needs repainting; draw
 * reads that state afterwards. Hit testing, damage and painting each work out a row's place from
 * the scroll offset, the row height and a 3 pixel margin at top and bottom, so a change to one has
 * to be made in the others. Choosing a row hands its index to the action given at construction and
 * passes that action's reply on.
 */
#include <loomcanvas/panel/list.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/core/text.hpp>
#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/state/theme.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace loomcanvas {
namespace {

void set_source(cairo_t* cr, const core::Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void fill(cairo_t* cr, const core::Rect& r, const core::Colour& c) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    set_source(cr, c);
    cairo_fill(cr);
}

// Type-ahead ignores case in the alphabets whose capitals sit a fixed
// distance from their small letters.
char32_t folded(char32_t c) {
    // The gap at 0xD7 is the multiplication sign, which has no small form. As an example, U+0416
    // lies in the last range and becomes U+0436.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) ||
        (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    // These Cyrillic capitals sit 0x50 from their small letters, so U+0401 becomes U+0451.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

// Only the label is folded here, so the caller has to pass a prefix that is folded already, as
// type_ahead does. An empty prefix fits any label.
bool starts_with_folded(std::string_view label, std::u32string_view prefix) {
    std::size_t pos = 0;
    for (const char32_t want : prefix) {
        // The length test comes first so that nothing is decoded past the end of a label shorter
        // than the prefix.
        if (pos >= label.size() || folded(core::text::next_code_point(label, pos)) != want) return false;
    }
    return true;
}

// Keys typed further apart than this start a new prefix.
constexpr double TYPE_AHEAD_MS = 1000.0;

}  // namespace

// The count is read from m_items and not from the moved parameter, so the class must declare
// m_items before m_count.
List::List(core::Rect rect, std::vector<std::string> items, Action action)
    : m_rect(rect), m_items(std::move(items)), m_count(m_items.size()), m_action(std::move(action)),
      m_lettering(Lettering::shared()) {}

// Rows are not stored in this form: label asks the callback each time. It must be callable when
// count is above zero, because m_items stays empty.
List::List(core::Rect rect, std::size_t count, Labels labels, Action action)
    : m_rect(rect), m_count(count), m_labels(std::move(labels)), m_action(std::move(action)),
      m_lettering(Lettering::shared()) {}

std::string List::label(std::size_t row) const {
    if (row >= m_count) return {};
    return m_labels ? m_labels(row) : m_items[row];
}

// The height of the rows beyond the visible part, which is the list less its two 3 pixel margins.
// It is negative when the rows fit with room to spare. If ROW were 20, ten rows in a list 106 high
// would give 200 - 100 = 100.
float List::overflow() const { return static_cast<float>(m_count) * ROW - (m_rect.height - 6.0f); }

// The upper bound is raised to zero because clamp needs its low limit not above its high one, and
// overflow can be negative.
void List::set_scroll(float scroll) { m_scroll = std::clamp(scroll, 0.0f, std::max(overflow(), 0.0f)); }

// Divides by overflow, so callers check has_bar first.
List::Thumb List::thumb() const {
    const float track = track_height();
    const float rows = static_cast<float>(m_count) * ROW;
    // The thumb takes the same share of the track as the view takes of the rows, but at least 16
    // pixels and at most the track. With a track of 90 and 100 of 200 pixels visible it is 45
    // long, and at scroll 50 of 100 it starts 22.5 down the track before rounding.
    const float length = std::min(track, std::max(16.0f, track * (m_rect.height - 6.0f) / rows));
    const float top = std::round(m_rect.y + 5.0f + (track - length) * m_scroll / overflow());
    return {top, std::round(top + length)};
}

std::optional<std::size_t> List::row_at(core::Point p) const {
    // With a bar, the last 9 pixels belong to it, the same strip that input tests for paging.
    const float right = has_bar() ? m_rect.right() - 9.0f : m_rect.right() - 1.0f;
    // Written as a negated range so that a coordinate that is not a number is refused too.
    if (!(p.x >= m_rect.x + 1.0f && p.x < right && p.y >= m_rect.y + 3.0f && p.y < m_rect.bottom() - 3.0f)) {
        return std::nullopt;
    }
    const float row = std::floor((p.y - (m_rect.y + 3.0f) + m_scroll) / ROW);
    // In a short list the point may lie below the last row.
    if (!(row >= 0.0f && row < static_cast<float>(m_count))) return std::nullopt;
    return static_cast<std::size_t>(row);
}

// The visible part of a row, for use as damage. It spans the bar's strip as well, and a row
// scrolled wholly out of view has no rect.
std::optional<core::Rect> List::row_rect(std::optional<std::size_t> row) const {
    if (!row) return std::nullopt;
    const float top = m_rect.y + 3.0f + static_cast<float>(*row) * ROW - m_scroll;
    const float y0 = std::max(top, m_rect.y + 3.0f);
    const float y1 = std::min(top + ROW, m_rect.bottom() - 3.0f);
    const core::Rect r{m_rect.x + 1.0f, y0, m_rect.width - 2.0f, y1 - y0};
    if (r.is_empty()) return std::nullopt;
    return r;
}

core::CursorKind List::cursor(float x, float y) const {
    return row_at({x, y}) ? core::CursorKind::Hand : core::CursorKind::Arrow;
}

Reply List::choose(std::size_t row, EditorState& state) const {
    if (!m_action) return {};
    return m_action(row, state);
}

Reply List::input(const core::RawEvent& event, EditorState& state) {
    const core::Rect& r = m_rect;
    if (const auto* down = std::get_if<core::raw::Down>(&event.kind)) {
        const core::Point p = down->position;
        // The bar is tested before the rows, and the thumb before the rest of its strip, so a grab
        // does not page.
        if (has_bar()) {
            const Thumb t = thumb();
            if (p.x >= r.right() - 8.0f && p.x < r.right() - 3.0f && p.y >= t.top && p.y < t.bottom) {
                m_dragging = true;
                m_drag_y = p.y;
                // The start of the drag is kept, as each later move is measured from it.
                m_drag_scroll = m_scroll;
                return {Reply::Redraw{}};
            }
            if (p.x >= r.right() - 9.0f && p.x < r.right() && p.y >= r.y + 3.0f && p.y < r.bottom() - 3.0f) {
                // A page is 18 pixels less than the visible height, so part of the old view stays
                // on screen: in a list 106 high it is 82 of 100.
                const float page = r.height - 24.0f;
                set_scroll(p.y < t.top ? m_scroll - page : m_scroll + page);
                return {Reply::Redraw{}};
            }
        }
        // A press selects at once, but the action waits for the release. A press off the rows
        // forgets the pressed row and leaves the selection alone.
        m_pressed = row_at(p);
        if (!m_pressed) return {};
        m_selected = m_pressed;
        return {Reply::Redraw{}};
    }
    if (const auto* up = std::get_if<core::raw::Up>(&event.kind)) {
        // Ending a drag returns early, so letting go of the thumb over a row does not choose it.
        if (m_dragging) {
            m_dragging = false;
            return {Reply::Redraw{}};
        }
        // The press is cleared whether or not the release counts. Sliding off the pressed row
        // before letting go cancels the choice.
        const std::optional<std::size_t> pressed = std::exchange(m_pressed, std::nullopt);
        if (pressed && row_at(up->position) == pressed) return choose(*pressed, state);
        return {};
    }
    if (const auto* move = std::get_if<core::raw::Move>(&event.kind)) {
        if (m_dragging) {
            // Without a bar the overflow that thumb divides by could be zero.
            if (!has_bar()) bridge::fatal("dragging implies a bar");
            const Thumb t = thumb();
            const float travel = std::max(1.0f, track_height() - (t.bottom - t.top));
            // Pointer travel is scaled to scroll travel: with a track of 90, a thumb of 45 and an
            // overflow of 100, moving 9 pixels scrolls by 20. Working from the start of the drag
            // keeps rounding errors from adding up.
            set_scroll(m_drag_scroll + (move->position.y - m_drag_y) * overflow() / travel);
            return {Reply::Redraw{}};
        }
        const std::optional<std::size_t> now = row_at(move->position);
        if (now == m_hovered) return {};
        Reply::Damage damage;
        // The old row's rect has to be taken before m_hovered changes, so that its highlight is
        // painted away.
        if (auto old_rect = row_rect(m_hovered)) damage.rects.push_back(*old_rect);
        if (auto new_rect = row_rect(now)) damage.rects.push_back(*new_rect);
        m_hovered = now;
        return {std::move(damage)};
    }
    if (const auto* wheel = std::get_if<core::raw::Wheel>(&event.kind)) {
        const float before = m_scroll;
        set_scroll(m_scroll - ROW * wheel->delta.y);
        // At either end the clamp leaves the scroll as it was, and nothing is repainted.
        if (m_scroll == before) return {};
        return {Reply::Redraw{}};
    }
    if (const auto* keyboard = std::get_if<core::raw::Keyboard>(&event.kind)) {
        // The empty list must stop here: type_ahead takes a remainder by the row count and key
        // subtracts one from it.
        if (!keyboard->pressed || m_count == 0) return {};
        if (keyboard->key.kind == core::Key::Kind::Char && !keyboard->mods.control && !keyboard->mods.command) {
            return type_ahead(keyboard->key.character, event.time);
        }
        return key(keyboard->key, state);
    }
    return {};
}

Reply List::type_ahead(char32_t c, double now) {
    if (c < 0x20) return {};
    // Negated so that a time difference that is not a number also starts a new prefix.
    if (m_typed.empty() || !(now - m_typed_at <= TYPE_AHEAD_MS)) m_typed.clear();
    m_typed_at = now;
    m_typed.push_back(folded(c));
    // One letter typed again and again steps through the rows it starts.
    const bool repeated = m_typed.find_first_not_of(m_typed.front()) == std::u32string::npos;
    const std::size_t n = m_count;
    // With nothing selected this is the last row, so that a search from the next one wraps round
    // to row 0.
    const std::size_t from = m_selected ? std::min(*m_selected, n - 1) : n - 1;
    // Looks at each row at most once, wrapping at the end; first may be n, which the remainder
    // turns into 0.
    const auto search = [&](std::u32string_view prefix, std::size_t first) -> std::optional<std::size_t> {
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t row = (first + k) % n;
            if (starts_with_folded(label(row), prefix)) return row;
        }
        return std::nullopt;
    };
    // A longer prefix may still fit the selected row; a single letter moves on.
    std::optional<std::size_t> found =
        m_typed.size() > 1 && m_selected ? search(m_typed, from) : search(m_typed, from + 1);
    // With rows Apple, Avocado and Banana and nothing selected, the first "a" selects row 0. The
    // second finds no "aa", falls back to "a" from row 1 and selects Avocado.
    if (!found && repeated) found = search(std::u32string_view(m_typed).substr(0, 1), from + 1);
    if (!found || found == m_selected) return {};
    select_and_show(*found);
    return {Reply::Redraw{}};
}

// Scrolls no further than needed: a row above the view goes to its top edge, a row below it to its
// bottom edge. With ROW at 20 and a view of 100, row 7 ends at 160 and gives scroll 60.
void List::select_and_show(std::size_t row) {
    m_selected = row;
    const float top = static_cast<float>(row) * ROW;
    const float most = std::max(overflow(), 0.0f);
    if (m_scroll > top) {
        m_scroll = std::min(most, top);
    } else if (top + ROW > m_scroll + (m_rect.height - 6.0f)) {
        m_scroll = std::min(most, std::max(0.0f, top + ROW - (m_rect.height - 6.0f)));
    }
}

Reply List::key(const core::Key& key, EditorState& state) {
    using K = core::Key::Kind;
    // Relies on input having turned away an empty list, since zero minus one would wrap round.
    const std::size_t last = m_count - 1;
    // The whole rows that fit, but at least one, so that paging moves in a very low list too.
    const auto page = static_cast<std::size_t>(std::max(1.0f, std::floor((m_rect.height - 6.0f) / ROW)));
    // An owner may have set a selection beyond the rows; navigation starts from the last row then.
    const std::optional<std::size_t> from =
        m_selected ? std::optional<std::size_t>(std::min(*m_selected, last)) : std::nullopt;
    std::size_t row = 0;
    switch (key.kind) {
        case K::Enter:
            // Enter does not pull a selection beyond the rows back to the last one; it does
            // nothing then.
            if (m_selected && *m_selected <= last) return choose(*m_selected, state);
            return {};
        case K::ArrowUp:
            row = from ? (*from == 0 ? 0 : *from - 1) : 0;
            break;
        case K::ArrowDown:
            row = from ? std::min(*from + 1, last) : 0;
            break;
        case K::Home:
            row = 0;
            break;
        case K::End:
            // With no selection each navigation key goes to the first row, End and PageDown
            // included.
            row = from ? last : 0;
            break;
        case K::PageUp:
            // Compared before subtracting because the index is unsigned.
            row = from ? (*from > page ? *from - page : 0) : 0;
            break;
        case K::PageDown:
            row = from ? std::min(*from + page, last) : 0;
            break;
        default:
            return {};
    }
    select_and_show(row);
    return {Reply::Redraw{}};
}

void List::draw(core::Pixmap& pixmap, const core::Transform& transform) {
    const float s = core::transform_scale(transform);
    // The scale is divided by below, so zero, negative and non-number values stop here.
    if (!(s > 0.0f)) return;
    const Theme& theme = theme::current();
    const core::Rect& r = m_rect;
    const core::Rect outline{r.x + 0.5f / s, r.y + 0.5f / s, r.width - 1.0f / s, r.height - 1.0f / s};
    const bool bar = has_bar();
    const float row_width = bar ? r.width - 10.0f : r.width - 2.0f;
    const float inner_top = r.y + 3.0f;
    const float inner_bottom = r.bottom() - 3.0f;
    {
        core::Painter painter(pixmap);
        cairo_t* cr = painter.cr();
        core::set_transform(cr, transform);
        theme::rounded_rect(cr, outline, 3.0f);
        set_source(cr, theme.colour(0));
        cairo_fill(cr);
    }
    const text::LineMetrics line = m_lettering.line_metrics(TEXT_SIZE);
    // The descent is negative here. With ROW 20, ascent 10 and descent -2 the baseline is at 14,
    // and the text fills 4 to 16, centred in the row.
    const float baseline = (ROW + line.ascent + line.descent) / 2.0f;
    const core::Rect inner{r.x + 1.0f, inner_top, r.width - 2.0f, inner_bottom - inner_top};
    // Starts at the row cut by the top edge and stops at the first one below the view, so labels
    // are fetched for visible rows only.
    for (auto i = static_cast<std::size_t>(std::max(0.0f, std::floor(m_scroll / ROW))); i < m_count; ++i) {
        const float top = inner_top + static_cast<float>(i) * ROW - m_scroll;
        if (!(top < inner_bottom)) break;
        if (m_selected == i || m_hovered == i) {
            core::Painter painter(pixmap);
            cairo_t* cr = painter.cr();
            core::set_transform(cr, transform);
            const float y0 = std::max(top, inner_top);
            fill(cr, {r.x + 1.0f, y0, row_width, std::min(top + ROW, inner_bottom) - y0},
                 theme.colour(m_selected == i ? 6 : 5));
        }
        const bool dim = dimmed(i);
        float text_x = r.x + 9.0f;
        if (m_icon_painter) {
            const core::Rect icon{r.x + 9.0f, top + 3.0f, 18.0f, 12.0f};
            // The icon painter is given no clip, so an icon that would cross the margin is left
            // out. Text is cut to inner instead.
            if (icon.y >= inner_top && icon.bottom() <= inner_bottom) {
                // Any non-zero dimmed entry means the dimmed colour; larger
                // values would name colours that are not for text.
                m_icon_painter(pixmap, icon, i, theme.colour(dim ? 3 : 2), transform);
            }
            text_x = r.x + 33.0f;
        }
        // A right-to-left name ends as far from the row's right edge as others
        // start from its left, and before a button the owner lays over it.
        float text_end = r.x + 1.0f + row_width - 8.0f;
        if (m_covered && m_covered->row == i) text_end = std::min(text_end, m_covered->from - 4.0f);
        m_lettering.draw_from_start(pixmap, label(i), theme.colour(dim ? 3 : 2), TEXT_SIZE, transform, text_x,
                                    text_end, top + baseline, inner);
    }
    // The bar and frame come last so that row highlights cannot cover them.
    core::Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    core::set_transform(cr, transform);
    if (bar) {
        const Thumb t = thumb();
        fill(cr, {r.right() - 8.0f, r.y + 5.0f, 5.0f, track_height()}, theme.colour(8));
        fill(cr, {r.right() - 8.0f, t.top, 5.0f, t.bottom - t.top}, theme.colour(9));
    }
    theme::rounded_rect(cr, outline, 3.0f);
    set_source(cr, theme.colour(1));
    cairo_set_line_width(cr, 1.0 / s);
    cairo_set_miter_limit(cr, 4.0);
    cairo_stroke(cr);
}

}  // namespace loomcanvas
