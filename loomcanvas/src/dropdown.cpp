/*
 * Opens a list of a stepped parameter's labels beside its control, and draws the closed field that
 * shows the current label. menu() measures and places the list and passes it the current value's
 * row; after that the list turns input events into replies that redraw it, damage a few rows or
 * close it. Hit testing, drawing and scrolling share one geometry: a margin of 3 above and below
 * the rows, and m_scroll as the distance the rows have moved up. The parameter is written in
 * choose(), reached by a release on the pressed row or by Enter.
 */
#include <loomcanvas/dropdown.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/core/widget_vector.hpp>
#include <loomcanvas/editor/editor_state.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/theme.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace loomcanvas {
namespace {

void fill(cairo_t* cr, const core::Rect& r, const core::Colour& c) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_fill(cr);
}

void set_source(cairo_t* cr, const core::Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Copies the labels into strings the menu can own. A parameter that isn't stepped gives an empty
// list.
std::vector<std::string> labels_of(const model::ParamSpec& spec) {
    std::vector<std::string> out;
    if (!spec.stepped()) return out;
    for (std::string_view label : spec.shown_labels()) out.emplace_back(label);
    return out;
}

}  // namespace

namespace dropdown {

Menu::Menu(core::Rect rect, std::vector<std::string> items, std::uint32_t param, Lettering lettering)
    : m_rect(rect), m_items(std::move(items)), m_param(param), m_lettering(std::move(lettering)) {}

// How much taller the rows are than the space between the margins. Ten rows in a menu of height 4
// * ROW + 6 overflow by 6 * ROW; when all rows fit, the result is zero or negative.
float Menu::overflow() const { return static_cast<float>(m_items.size()) * ROW - (m_rect.height - 6.0f); }

// The inner max keeps the upper bound from going below zero, since std::clamp is undefined when
// its bounds are reversed.
void Menu::set_scroll(float scroll) { m_scroll = std::clamp(scroll, 0.0f, std::max(overflow(), 0.0f)); }

// The thumb's length is the visible share of the rows, but at least 16 unless the track is
// shorter. With a track of 96, a height of 106 and rows totalling 400, it is 96 * 100 / 400 = 24,
// and a scroll of 150 out of 300 puts it 36 down the track. This divides by overflow(), so callers
// ask has_bar() first.
Menu::Thumb Menu::thumb() const {
    const float track = track_height();
    const float rows = static_cast<float>(m_items.size()) * ROW;
    const float length = std::min(track, std::max(16.0f, track * (m_rect.height - 6.0f) / rows));
    const float top = std::round(m_rect.y + 5.0f + (track - length) * m_scroll / overflow());
    return {top, std::round(top + length)};
}

// The strip of 9 at the right belongs to the scroll bar when there is one, so a point there is on
// no row. The lower test on the list's end matters when the menu is taller than its rows, as with
// an empty list.
std::optional<std::size_t> Menu::row_at(core::Point p) const {
    const float right = has_bar() ? m_rect.right() - 9.0f : m_rect.right() - 1.0f;
    if (!(p.x >= m_rect.x + 1.0f && p.x < right && p.y >= m_rect.y + 3.0f && p.y < m_rect.bottom() - 3.0f)) {
        return std::nullopt;
    }
    const float row = std::floor((p.y - (m_rect.y + 3.0f) + m_scroll) / ROW);
    if (row < 0.0f || row >= static_cast<float>(m_items.size())) return std::nullopt;
    return static_cast<std::size_t>(row);
}

// A row partly scrolled out is cut to the part between the margins, and one wholly out of view
// gives nothing. The width takes in the bar's strip as well.
std::optional<core::Rect> Menu::row_rect(std::optional<std::size_t> row) const {
    if (!row) return std::nullopt;
    const float top = m_rect.y + 3.0f + static_cast<float>(*row) * ROW - m_scroll;
    const float y0 = std::max(top, m_rect.y + 3.0f);
    const float y1 = std::min(top + ROW, m_rect.bottom() - 3.0f);
    const core::Rect r{m_rect.x + 1.0f, y0, m_rect.width - 2.0f, y1 - y0};
    if (r.is_empty()) return std::nullopt;
    return r;
}

core::CursorKind Menu::cursor(float x, float y) const {
    return row_at({x, y}) ? core::CursorKind::Hand : core::CursorKind::Arrow;
}

// The row's index is the value written, so the third row sets 2. The inner braces end the Edit's
// life before the engine is flushed.
Reply Menu::choose(std::size_t row, EditorState& state) const {
    {
        model::Edit edit(state.model(), model::Origin::User);
        edit.begin(m_param);
        edit.set(m_param, static_cast<float>(row));
        edit.end(m_param);
    }
    state.flush_engine();
    return {Reply::Close{}};
}

Reply Menu::input(const core::RawEvent& event, EditorState& state) {
    const core::Rect& r = m_rect;
    if (const auto* down = std::get_if<core::raw::Down>(&event.kind)) {
        const core::Point p = down->position;
        if (has_bar()) {
            const Thumb t = thumb();
            // Grabbing the thumb records where the pointer and the scroll were, and the moves that
            // follow are measured from there.
            if (p.x >= r.right() - 8.0f && p.x < r.right() - 3.0f && p.y >= t.top && p.y < t.bottom) {
                m_dragging = true;
                m_drag_y = p.y;
                m_drag_scroll = m_scroll;
                return {Reply::Redraw{}};
            }
            // Elsewhere in the bar's strip a press moves by a page. The page is 18 less than the
            // visible height, so some of the rows seen before stay in view.
            if (p.x >= r.right() - 9.0f && p.x < r.right() && p.y >= r.y + 3.0f && p.y < r.bottom() - 3.0f) {
                const float page = r.height - 24.0f;
                set_scroll(p.y < t.top ? m_scroll - page : m_scroll + page);
                return {Reply::Redraw{}};
            }
        }
        // A press only selects the row. The value is written on release, and only if the pointer
        // is still over that row, so sliding off before letting go cancels the choice.
        m_pressed = row_at(p);
        if (!m_pressed) return {};
        m_selected = m_pressed;
        return {Reply::Redraw{}};
    }
    if (const auto* up = std::get_if<core::raw::Up>(&event.kind)) {
        if (m_dragging) {
            m_dragging = false;
            return {Reply::Redraw{}};
        }
        const std::optional<std::size_t> pressed = std::exchange(m_pressed, std::nullopt);
        if (pressed && row_at(up->position) == pressed) return choose(*pressed, state);
        return {};
    }
    if (const auto* move = std::get_if<core::raw::Move>(&event.kind)) {
        if (m_dragging) {
            // thumb() below divides by overflow(), so a drag must not go on without a bar.
            if (!has_bar()) bridge::fatal("dragging implies a bar");
            const Thumb t = thumb();
            const float travel = std::max(1.0f, track_height() - (t.bottom - t.top));
            // Scales the pointer's movement from the thumb's travel to the rows' overflow. With a
            // travel of 72 and an overflow of 300, moving 36 scrolls by 150. Starting from the
            // grabbed position each time keeps rounding from adding up over many moves.
            set_scroll(m_drag_scroll + (move->position.y - m_drag_y) * overflow() / travel);
            return {Reply::Redraw{}};
        }
        const std::optional<std::size_t> now = row_at(move->position);
        if (now == m_hovered) return {};
        // Just the row left and the row entered need drawing again; a side with no row adds no
        // rectangle.
        Reply::Damage damage;
        if (auto old_rect = row_rect(m_hovered)) damage.rects.push_back(*old_rect);
        if (auto new_rect = row_rect(now)) damage.rects.push_back(*new_rect);
        m_hovered = now;
        return {std::move(damage)};
    }
    if (const auto* wheel = std::get_if<core::raw::Wheel>(&event.kind)) {
        const float before = m_scroll;
        set_scroll(m_scroll - ROW * wheel->delta.y);
        // At either end of the list the clamped scroll doesn't change, so nothing is redrawn.
        if (m_scroll == before) return {};
        return {Reply::Redraw{}};
    }
    if (const auto* keyboard = std::get_if<core::raw::Keyboard>(&event.kind)) {
        // key() takes one from the item count, which would wrap round on an empty list.
        if (keyboard->pressed && !m_items.empty()) return key(keyboard->key, state);
    }
    return {};
}

// Moves the selection without writing the parameter; Enter does that. With nothing selected, every
// movement key goes to the first row, End and Page Down included. The comparisons come before the
// subtractions because rows are unsigned and would wrap below zero.
Reply Menu::key(const core::Key& key, EditorState& state) {
    using K = core::Key::Kind;
    const std::size_t last = m_items.size() - 1;
    const auto page = static_cast<std::size_t>(std::max(1.0f, std::floor((m_rect.height - 6.0f) / ROW)));
    std::size_t row = 0;
    switch (key.kind) {
        case K::Enter:
            if (m_selected && *m_selected <= last) return choose(*m_selected, state);
            return {};
        case K::ArrowUp:
            row = m_selected ? (*m_selected == 0 ? 0 : *m_selected - 1) : 0;
            break;
        case K::ArrowDown:
            row = m_selected ? std::min(*m_selected + 1, last) : 0;
            break;
        case K::Home:
            row = 0;
            break;
        case K::End:
            row = m_selected ? last : 0;
            break;
        case K::PageUp:
            row = m_selected ? (*m_selected > page ? *m_selected - page : 0) : 0;
            break;
        case K::PageDown:
            row = m_selected ? std::min(*m_selected + page, last) : 0;
            break;
        default:
            return {};
    }
    m_selected = row;
    // Scrolls just far enough to show the selected row whole. With four rows visible and no
    // scroll, selecting row 5 gives 6 * ROW - 4 * ROW, a scroll of 2 * ROW, which puts it at the
    // bottom.
    const float top = static_cast<float>(row) * ROW;
    const float most = std::max(overflow(), 0.0f);
    if (m_scroll > top) {
        m_scroll = std::min(most, top);
    } else if (top + ROW > m_scroll + (m_rect.height - 6.0f)) {
        m_scroll = std::min(most, std::max(0.0f, top + ROW - (m_rect.height - 6.0f)));
    }
    return {Reply::Redraw{}};
}

void Menu::draw(core::Pixmap& pixmap, const core::Transform& transform) {
    const float s = core::transform_scale(transform);
    // Written as a negation so that a NaN scale is turned away too, before the divisions by it.
    if (!(s > 0.0f)) return;
    const Theme& theme = theme::current();
    const core::Rect& r = m_rect;
    // Half a device pixel in from each edge, so the border of one device pixel stroked at the end
    // lies inside the rectangle.
    const core::Rect outline{r.x + 0.5f / s, r.y + 0.5f / s, r.width - 1.0f / s, r.height - 1.0f / s};
    const bool bar = has_bar();
    const float row_width = bar ? r.width - 10.0f : r.width - 2.0f;
    const float inner_top = r.y + 3.0f;
    const float inner_bottom = r.bottom() - 3.0f;
    {
        // This Painter's scope ends before the lettering draws to the same pixmap; the highlight's
        // Painter below is scoped likewise.
        core::Painter painter(pixmap);
        cairo_t* cr = painter.cr();
        core::set_transform(cr, transform);
        theme::rounded_rect(cr, outline, 3.0f);
        set_source(cr, theme.colour(0));
        cairo_fill(cr);
    }
    const text::LineMetrics line = m_lettering.line_metrics(TEXT_SIZE);
    // Centres the text when descent is a negative number: a row of 20 with ascent 9 and descent -3
    // gives 13, so the text spans 4 to 16.
    const float baseline = (ROW + line.ascent + line.descent) / 2.0f;
    const core::Rect inner{r.x + 1.0f, inner_top, row_width, inner_bottom - inner_top};
    // Starts at the first row in view and stops at the first one below the margin, so a long list
    // costs no more to draw than a short one.
    for (auto i = static_cast<std::size_t>(std::max(0.0f, std::floor(m_scroll / ROW))); i < m_items.size(); ++i) {
        const float top = inner_top + static_cast<float>(i) * ROW - m_scroll;
        if (!(top < inner_bottom)) break;
        const bool lit = m_selected == i || m_hovered == i;
        if (lit) {
            core::Painter painter(pixmap);
            cairo_t* cr = painter.cr();
            core::set_transform(cr, transform);
            const float y0 = std::max(top, inner_top);
            fill(cr, {r.x + 1.0f, y0, row_width, std::min(top + ROW, inner_bottom) - y0},
                 theme.colour(m_selected == i ? 6 : 5));
        }
        m_lettering.draw(pixmap, m_items[i], theme.colour(2), TEXT_SIZE, transform, r.x + 9.0f, top + baseline,
                         inner);
    }
    core::Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    core::set_transform(cr, transform);
    if (bar) {
        const Thumb t = thumb();
        fill(cr, {r.right() - 8.0f, r.y + 5.0f, 5.0f, track_height()}, theme.colour(8));
        fill(cr, {r.right() - 8.0f, t.top, 5.0f, t.bottom - t.top}, theme.colour(9));
    }
    // The border is stroked last, over the background, rows and bar.
    theme::rounded_rect(cr, outline, 3.0f);
    set_source(cr, theme.colour(1));
    cairo_set_line_width(cr, 1.0 / s);
    cairo_set_miter_limit(cr, 4.0);
    cairo_stroke(cr);
}

std::unique_ptr<Menu> menu(const EditorState& state, core::ControlId control, std::uint32_t param, float scale) {
    const core::Layout& layout = state.layout();
    const core::Control* found = layout.control(control);
    if (found == nullptr) bridge::fatal("a menu for control " + std::to_string(control) + " outside the layout");
    const std::span<const model::ParamSpec> table = state.model().table();
    if (param >= table.size()) bridge::fatal("a menu for parameter " + std::to_string(param) + " outside the table");

    const core::Rect c = found->rect;
    const float lw = layout.size.width;
    const float lh = layout.size.height;
    Lettering lettering = Lettering::shared();
    std::vector<std::string> rows = labels_of(table[param]);
    // Kept because the rows are moved into the menu before the count is last needed.
    const std::size_t count = rows.size();

    float width = 26.0f;
    for (const std::string& row : rows) width = std::max(width, lettering.width(row, TEXT_SIZE, scale) + 26.0f);
    // The widest label with its padding, never narrower than the control unless the editor itself
    // is too narrow.
    width = std::min(std::max(width, c.width), lw - 4.0f);

    const auto shown = static_cast<float>(count == 0 ? 1 : std::min(count, MOST_ROWS));
    // Both spaces leave a gap of 2 to the control and 2 to the editor's edge.
    const float below = lh - 2.0f - (c.y + c.height + 2.0f);
    const float above = c.y - 4.0f;
    const auto fitting = [shown](float space) {
        return std::min(shown, std::max(1.0f, std::floor((space - 6.0f) / ROW)));
    };
    const float rows_below = fitting(below);
    float top = 0.0f;
    float height = 0.0f;
    // Below is preferred even when there is more room above, as long as four rows fit there, or
    // all of them if there are fewer. With eight rows to show, five fitting below is enough; three
    // is not if above is larger.
    if (below >= above || rows_below >= std::min(shown, 4.0f)) {
        top = c.y + c.height + 2.0f;
        height = rows_below * ROW + 6.0f;
    } else {
        height = fitting(above) * ROW + 6.0f;
        top = c.y - 2.0f - height;
    }
    const float x = std::max(std::min(c.x, lw - 2.0f - width), 2.0f);

    auto out = std::make_unique<Menu>(core::Rect{x, top, width, height}, std::move(rows), param, lettering);
    const float value = std::max(state.values()[param], 0.0f);
    const float row = std::round(value);
    // A value past the last label leaves nothing selected and the list at its top.
    if (row < static_cast<float>(count)) {
        out->set_selected(static_cast<std::size_t>(row));
        const float total = static_cast<float>(count) * ROW;
        // Puts the current row in the middle where the ends allow. With ten rows, four visible and
        // row 5 current, the scroll is 5 * ROW - 1.5 * ROW = 3.5 * ROW, within the limit of 6 *
        // ROW.
        out->set_scroll(std::min(std::max(total - (height - 6.0f), 0.0f),
                                 std::max(0.0f, row * ROW - (height - 6.0f - ROW) / 2.0f)));
    }
    return out;
}

}  // namespace dropdown

void DropDownField::draw(core::Pixmap& pixmap, const core::Rect& rect, const core::Transform& transform,
                         const core::ControlState& state) {
    const Theme& theme = theme::current();
    const ThemeColour base = theme.colours[0];
    const ThemeColour hover = theme.colours[5];
    // Mixes the hover colour over the base by the hover's alpha. A channel of 200 over 100 at
    // alpha 51 gives 120.
    const auto over = [&](std::uint8_t top, std::uint8_t bottom) {
        return static_cast<std::uint8_t>(
            std::lround((static_cast<double>(top) * hover.a + static_cast<double>(bottom) * (255 - hover.a)) / 255.0));
    };
    const ThemeColour lit{over(hover.r, base.r), over(hover.g, base.g), over(hover.b, base.b), base.a};
    core::Field field({theme.colour(0), lit.colour(), theme.colour(1), theme.colour(2)});
    field.draw(pixmap, rect, transform, state);

    const float last = state.steps == 0 ? 0.0f : static_cast<float>(state.steps - 1);
    // Turns the normalised value into a step: with five steps, 0.5 gives 0.5 * 4 = 2, the third
    // label. A step without a label draws no text.
    const float shown = std::round(std::clamp(state.value, 0.0f, 1.0f) * last);
    if (!(shown < static_cast<float>(m_labels.size()))) return;
    const text::LineMetrics line = m_lettering.line_metrics(dropdown::TEXT_SIZE);
    const float baseline = rect.y + rect.height / 2.0f + (line.ascent + line.descent) / 2.0f;
    // Keeps the text out of the field's right end, a strip as wide as the field is high but at
    // most 16.
    const core::Rect clip{rect.x, rect.y, rect.width - std::min(rect.height, 16.0f), rect.height};
    m_lettering.draw(pixmap, m_labels[static_cast<std::size_t>(shown)], theme.colour(2), dropdown::TEXT_SIZE,
                     transform, rect.x + 6.0f, baseline, clip);
}

}  // namespace loomcanvas
