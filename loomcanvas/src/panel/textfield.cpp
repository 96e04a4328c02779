/*
 * Edits one line of text held as code points, with a cursor and an anchor that mark the selection
 * between them; they are equal when nothing is selected. Events change these and then bring the
 * caret into view, and draw paints the result. Pixel positions come from the lettering's carets,
 * measured on the text encoded again as UTF-8, so that pointer hits, arrow keys and the drawn
 * caret agree in right-to-left and mixed text as well. Code that changes the characters must keep
 * both marks within them.
 */
#include <loomcanvas/panel/textfield.hpp>

#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/model/unicode.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <loomcanvas/state/theme.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace loomcanvas {
namespace {

void set_source(cairo_t* cr, const core::Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Covers the C0 controls, delete and the C1 controls.
bool is_control(char32_t c) { return c < 32 || (c >= 127 && c <= 159); }

// Surrogates and values past U+10FFFF cannot be written as UTF-8.
bool is_scalar(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// Code points of a text; invalid bytes become U+FFFD first.
std::u32string decode(std::string_view bytes) {
    // The loop below trusts lead bytes and reads on without bounds checks, which holds only
    // because this step leaves well-formed UTF-8.
    const std::string text = model::unicode::utf8_lossy(bytes);
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1Fu) : length == 3 ? (b & 0x0Fu) : (b & 0x07u);
        // Each following byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as
        // U+20AC.
        for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        out.push_back(c);
        i += length;
    }
    return out;
}

// Does not test for surrogates, so they must be kept out of m_chars; decode and insert see to
// that.
std::string encode(std::u32string_view chars) {
    std::string out;
    for (const char32_t c : chars) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // Six low bits go to the second byte: U+00E9 becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

TextField::TextField(core::Rect rect, std::string_view text, OnSubmit on_submit)
    : m_rect(rect),
      m_chars(decode(text)),
      m_cursor(m_chars.size()),
      m_on_submit(std::move(on_submit)),
      m_lettering(Lettering::shared()) {
    // Set in the body because it measures with the lettering and needs the text in place.
    m_scroll = start_scroll();
}

std::string TextField::text() const { return encode(m_chars); }

// The horizontal place of a boundary between characters, from the start of the text. An index past
// the last caret gives the last one.
float TextField::x_of(std::size_t index) const {
    const std::vector<float> carets = m_lettering.carets(text(), TEXT_SIZE);
    return carets[std::min(index, carets.size() - 1)];
}

// Where the text's left end stands on the panel, after scrolling and a 6 pixel padding. Pointer
// hits and drawing both start from it.
float TextField::origin() const {
    const float left = m_rect.x + 6.0f - m_scroll;
    const std::string shown = text();
    if (!m_lettering.right_to_left(shown)) return left;
    // Right-to-left text that fits stands against the right edge.
    const float visible = m_rect.width - 12.0f;
    return left + std::max(0.0f, visible - m_lettering.width(shown, TEXT_SIZE, m_text_scale));
}

// Right-to-left text wider than the field starts scrolled to its right end, where reading begins.
float TextField::start_scroll() const {
    const std::string shown = text();
    if (!m_lettering.right_to_left(shown)) return 0.0f;
    return std::max(0.0f, m_lettering.width(shown, TEXT_SIZE, m_text_scale) - (m_rect.width - 12.0f));
}

// Moves the scroll just far enough: with 100 visible, scroll 0 and the caret at 130 it becomes 30.
void TextField::scroll_into_view() {
    const float c = x_of(m_cursor);
    const float visible = m_rect.width - 12.0f;
    if (m_scroll > c) {
        m_scroll = c;
    } else if (c > m_scroll + visible) {
        m_scroll = c - visible;
    }
    const float width = m_lettering.width(text(), TEXT_SIZE, m_text_scale);
    // Pulls the text back after a deletion, so no empty space is left beyond its end while it
    // could fill the field.
    m_scroll = std::clamp(m_scroll, 0.0f, std::max(0.0f, width - visible));
}

// Picks the caret nearest to the pointer; at equal distance the lower index stays.
std::size_t TextField::boundary_at(float px) const {
    const float target = px - origin();
    const std::vector<float> carets = m_lettering.carets(text(), TEXT_SIZE);
    std::size_t best = 0;
    float best_distance = std::abs(carets[0] - target);
    for (std::size_t i = 1; i < carets.size(); ++i) {
        const float distance = std::abs(carets[i] - target);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

void TextField::insert(char32_t ch) {
    if (is_control(ch) || !is_scalar(ch)) return;
    // A full field still takes a character when there is a selection, since replacing it frees
    // room.
    if (m_cursor == m_anchor && full()) return;
    delete_selection();
    m_chars.insert(m_cursor, 1, ch);
    m_anchor = ++m_cursor;
    scroll_into_view();
}

// Tells whether there was a selection, so that Backspace and Delete know if they still have a
// single character to remove.
bool TextField::delete_selection() {
    if (m_cursor == m_anchor) return false;
    const std::size_t start = std::min(m_cursor, m_anchor);
    const std::size_t end = std::max(m_cursor, m_anchor);
    m_chars.erase(start, end - start);
    m_cursor = m_anchor = start;
    scroll_into_view();
    return true;
}

void TextField::paste(std::string_view text) {
    // Done first so that the freed room counts towards the limit. Even an empty paste removes the
    // selection.
    delete_selection();
    for (char32_t c : decode(model::unicode::trim(text))) {
        if (m_chars.size() >= MAX_LENGTH) break;
        // Line breaks and tabs inside the pasted text become spaces, which keeps the field to one
        // line.
        m_chars.insert(m_cursor, 1, is_control(c) ? U' ' : c);
        m_anchor = ++m_cursor;
    }
    scroll_into_view();
}

void TextField::set_text(std::string_view text) {
    m_chars = decode(text);
    if (m_chars.size() > MAX_LENGTH) m_chars.resize(MAX_LENGTH);
    m_cursor = m_chars.size();
    // With the anchor at 0 and the cursor at the end the new text is wholly selected, so the next
    // typed character replaces it.
    m_anchor = 0;
    m_scroll = start_scroll();
}

void TextField::move_to(std::size_t cursor, bool extend) {
    m_cursor = cursor;
    if (!extend) m_anchor = cursor;
}

std::size_t TextField::step(Side side) const {
    const std::vector<float> carets = m_lettering.carets(text(), TEXT_SIZE);
    const std::size_t last = carets.size() - 1;
    const std::size_t from = std::min(m_cursor, last);
    // Tells whether the carets run in one direction through the text. Neighbours at the same place
    // do not break the order.
    const auto ordered = [&](auto before) {
        for (std::size_t i = 1; i <= last; ++i)
            if (!before(carets[i - 1], carets[i]) && carets[i - 1] != carets[i]) return false;
        return true;
    };
    // One direction throughout: the next character in its reading order.
    const bool rightwards = side == Side::Right;
    // The text runs to the right, so Right means the next index. An empty text has one caret,
    // lands here and stays at 0.
    if (ordered(std::less<float>{})) return rightwards ? std::min(from + 1, last) : (from > 0 ? from - 1 : 0);
    // The text runs to the left, so the index moves the other way.
    if (ordered(std::greater<float>{})) return rightwards ? (from > 0 ? from - 1 : 0) : std::min(from + 1, last);
    // Mixed directions: the nearest caret on that side, the logically
    // closer one where two stand together.
    const float sign = rightwards ? 1.0f : -1.0f;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i <= last; ++i) {
        // Distance towards the wanted side; carets behind or level are skipped. With carets at 0,
        // 10, 30, 20, 40 and the cursor at index 1, Right goes to index 3 at 20, not to index 2 at
        // 30.
        const float away = (carets[i] - carets[from]) * sign;
        if (!(away > 0.0f)) continue;
        const auto distance = [&](std::size_t k) { return k > from ? k - from : from - k; };
        const float best_away = best ? (carets[*best] - carets[from]) * sign : 0.0f;
        if (!best || away < best_away || (away == best_away && distance(i) < distance(*best))) best = i;
    }
    // With no caret on that side the cursor stays.
    return best.value_or(from);
}

// The end of the selection that stands further to the given side on the screen, whatever its order
// in the text. Where both share one place, the lower index counts as the left end.
std::size_t TextField::outer_end(Side side) const {
    const float cursor_x = x_of(m_cursor);
    const float anchor_x = x_of(m_anchor);
    const bool cursor_is_left = cursor_x < anchor_x || (cursor_x == anchor_x && m_cursor < m_anchor);
    return (side == Side::Left) == cursor_is_left ? m_cursor : m_anchor;
}

Reply TextField::input(const core::RawEvent& event, EditorState& state) {
    if (const auto* down = std::get_if<core::raw::Down>(&event.kind)) {
        // Shift keeps the anchor, so the click extends the selection.
        move_to(boundary_at(down->position.x), down->mods.shift);
        m_selecting = true;
        return {Reply::Redraw{}};
    }
    if (const auto* move = std::get_if<core::raw::Move>(&event.kind)) {
        if (!m_selecting) return {};
        // The anchor stays where the press put it, so dragging selects. Dragging past an edge
        // scrolls the text along.
        m_cursor = boundary_at(move->position.x);
        scroll_into_view();
        return {Reply::Damage{{m_rect}}};
    }
    if (std::holds_alternative<core::raw::Up>(event.kind)) {
        m_selecting = false;
        return {};
    }
    if (const auto* keyboard = std::get_if<core::raw::Keyboard>(&event.kind)) {
        if (keyboard->pressed) return key(*keyboard, state);
    }
    return {};
}

Reply TextField::key(const core::raw::Keyboard& keyboard, EditorState& state) {
    using K = core::Key::Kind;
    const bool shift = keyboard.mods.shift;
    const std::size_t start = std::min(m_cursor, m_anchor);
    const std::size_t end = std::max(m_cursor, m_anchor);
    switch (keyboard.key.kind) {
        case K::Char: {
            const char32_t c = keyboard.key.character;
            if (keyboard.mods.control || keyboard.mods.command) {
                // Selecting all needs Command; with Control alone the letter is ignored.
                if (keyboard.mods.command && (c == U'a' || c == U'A')) {
                    m_anchor = 0;
                    m_cursor = m_chars.size();
                    break;
                }
                if (c == U'v' || c == U'V') {
                    std::optional<std::string> pasted;
                    // No source, or a source with nothing to give, leaves the text and selection
                    // untouched.
                    if (state.paste_source) pasted = state.paste_source();
                    if (!pasted) return {};
                    paste(*pasted);
                    return {Reply::Redraw{}};
                }
                return {};
            }
            insert(c);
            break;
        }
        case K::Enter:
            if (!m_on_submit) return {};
            return m_on_submit(text(), state);
        case K::Backspace:
            // A selection is removed by itself; only without one does the character before the
            // cursor go.
            if (!delete_selection() && m_cursor > 0) {
                m_chars.erase(--m_cursor, 1);
                m_anchor = m_cursor;
            }
            break;
        case K::Delete:
            if (!delete_selection() && m_cursor < m_chars.size()) {
                m_chars.erase(m_cursor, 1);
                m_anchor = m_cursor;
            }
            break;
        case K::ArrowUp:
        case K::Home:
            move_to(0, shift);
            break;
        case K::ArrowDown:
        case K::End:
            move_to(m_chars.size(), shift);
            break;
        case K::ArrowLeft:
        case K::ArrowRight: {
            // The arrows move on the screen, as in every desktop toolkit: in
            // right-to-left text ArrowLeft goes on towards the text's end.
            const Side side = keyboard.key.kind == K::ArrowLeft ? Side::Left : Side::Right;
            // With a selection and no Shift, an arrow only drops the selection, leaving the cursor
            // at its end on that side.
            if (start != end && !shift) {
                m_cursor = m_anchor = outer_end(side);
            } else {
                move_to(step(side), shift);
            }
            break;
        }
        default:
            return {};
    }
    // Needed here because move_to and the single-character deletions do not scroll themselves.
    scroll_into_view();
    return {Reply::Redraw{}};
}

void TextField::draw(core::Pixmap& pixmap, const core::Transform& transform) {
    const float s = core::transform_scale(transform);
    if (!(s > 0.0f)) return;
    // Text widths depend on the scale they are measured at.
    if (std::abs(s - m_text_scale) > 1.19e-7f) {
        // Taken from the first draw at a new scale, so the scroll limit is worked out again with
        // the new widths.
        m_text_scale = s;
        scroll_into_view();
    }
    const Theme& theme = theme::current();
    const core::Rect& r = m_rect;
    const core::Rect outline{r.x + 0.5f / s, r.y + 0.5f / s, r.width - 1.0f / s, r.height - 1.0f / s};
    const text::LineMetrics line = m_lettering.line_metrics(TEXT_SIZE);
    // The descent is negative, so subtracting it adds the part below the baseline.
    const float line_height = line.ascent - line.descent;
    const float line_top = r.y + r.height / 2.0f - line_height / 2.0f;
    const float origin = this->origin();
    const float left = r.x + 5.0f;
    const float right = r.right() - 5.0f;
    {
        // This painter ends with the block, before the lettering draws, so the selection lies
        // beneath the text.
        core::Painter painter(pixmap);
        cairo_t* cr = painter.cr();
        core::set_transform(cr, transform);
        theme::rounded_rect(cr, outline, 3.0f);
        set_source(cr, theme.colour(0));
        cairo_fill(cr);
        if (m_cursor != m_anchor) {
            // A selection across directions is drawn as the stretches it covers.
            for (const text::Span& span : m_lettering.selection(text(), TEXT_SIZE, std::min(m_cursor, m_anchor),
                                                                std::max(m_cursor, m_anchor))) {
                // Stretches are cut by hand to the same left and right limits that clip the text.
                const float x0 = std::max(left, origin + span.left);
                const float x1 = std::min(right, origin + span.right);
                if (x1 > x0) cairo_rectangle(cr, x0, line_top, x1 - x0, line_height);
            }
            set_source(cr, theme.colour(6));
            cairo_fill(cr);
        }
    }
    m_lettering.draw(pixmap, text(), theme.colour(2), TEXT_SIZE, transform, origin, line_top + line.ascent,
                     core::Rect{left, r.y, right - left, r.height});
    core::Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    core::set_transform(cr, transform);
    // Snapped to a whole device pixel to stay sharp: at scale 1.5, 10.1 maps to 15.15, rounds to
    // 15 and comes back as 10.
    const float caret = std::round((origin + x_of(m_cursor)) * s) / s;
    // A caret scrolled beyond the text area is left out rather than drawn over the frame.
    if (caret >= left && caret <= right) {
        cairo_rectangle(cr, caret, line_top, 1.0f / s, line_height);
        set_source(cr, theme.colour(2));
        cairo_fill(cr);
    }
    theme::rounded_rect(cr, outline, 3.0f);
    // The frame changes colour once the field is full, showing why further typing has no effect.
    set_source(cr, theme.colour(full() ? 6 : 1));
    cairo_set_line_width(cr, 1.0 / s);
    cairo_set_miter_limit(cr, 4.0);
    cairo_stroke(cr);
}

}  // namespace loomcanvas
