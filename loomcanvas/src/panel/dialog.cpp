/*
 * Draws and runs the two modal dialogs, one that saves a preset under a name and folder and one
 * that asks a question before an action. Shared helpers place and paint the two buttons, with
 * index 0 cancelling and index 1 acting, so hit tests, hover damage and drawing agree on their
 * rects. Input handlers do not open or close panels themselves but return a Reply that asks for
 * it. The save dialog pushes a folder list as a separate panel and shares the chosen folder with
 * it through a cell, which update later compares with the folder last shown. Failure texts from
 * the save callback stay inside the dialog, wrapped or shortened to fit.
 */
#include <loomcanvas/panel/dialog.hpp>

#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/quoted.hpp>
#include <loomcanvas/state/theme.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace loomcanvas {
namespace {

void set_source(cairo_t* cr, const core::Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

constexpr std::string_view UNCATEGORISED = "Uncategorised";

// Damage for a hover that moved from one button to another: the old one first.
Reply hover_damage(const core::Rect& dialog_rect, std::optional<std::size_t> before,
                   std::optional<std::size_t> now) {
    Reply::Damage damage;
    if (before) damage.rects.push_back(dialog::button_rect(dialog_rect, *before));
    if (now) damage.rects.push_back(dialog::button_rect(dialog_rect, *now));
    return {std::move(damage)};
}

// Tests the same rects that drawing uses. Edges and gaps outside both give no index, which callers
// treat as no button.
std::optional<std::size_t> button_under(const core::Rect& dialog_rect, core::Point p) {
    for (std::size_t i = 0; i < 2; ++i) {
        if (dialog::button_rect(dialog_rect, i).contains(p)) return i;
    }
    return std::nullopt;
}

// The baseline of a line of dialog text centred in the rect.
float centred_baseline(const Lettering& lettering, const core::Rect& rect) {
    // The sum of ascent and descent centres the line only with descent negative below the
    // baseline. With ascent 10 and descent -3 the baseline lies 3.5 under the middle, leaving 6.5
    // of the line on each side.
    const text::LineMetrics line = lettering.line_metrics(dialog::TEXT_SIZE);
    return rect.y + rect.height / 2.0f + (line.ascent + line.descent) / 2.0f;
}

bool is_enter_down(const core::raw::Keyboard& keyboard) {
    return keyboard.pressed && keyboard.key.kind == core::Key::Kind::Enter;
}

}  // namespace

namespace dialog {

void fill_rounded(core::Pixmap& pixmap, const core::Rect& rect, const core::Colour& colour,
                  const core::Transform& transform) {
    core::Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    core::set_transform(cr, transform);
    theme::rounded_rect(cr, rect, 3.0f);
    set_source(cr, colour);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

void outline_in(core::Pixmap& pixmap, const core::Rect& rect, const core::Colour& colour,
                const core::Transform& transform, float width) {
    core::Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    core::set_transform(cr, transform);
    // A stroke straddles its path, so the path is inset by half the width to keep the whole line
    // inside the rect. A width of 1 on a rect from 0 to 100 runs the path from 0.5 to 99.5.
    theme::rounded_rect(cr, {rect.x + width / 2.0f, rect.y + width / 2.0f, rect.width - width, rect.height - width},
                        3.0f);
    set_source(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_miter_limit(cr, 4.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
}

void label(const Lettering& lettering, core::Pixmap& pixmap, std::string_view text, float x, const core::Rect& rect,
           const core::Colour& colour, const core::Transform& transform) {
    lettering.draw(pixmap, in_reading_order(text), colour, TEXT_SIZE, transform, x, centred_baseline(lettering, rect),
                   rect);
}

// Used for names the user chose, which may read right to left. Such text is set against right
// instead of left, and both are given apart from the clip rect.
void name_label(const Lettering& lettering, core::Pixmap& pixmap, std::string_view text, float left, float right,
                const core::Rect& rect, const core::Colour& colour, const core::Transform& transform) {
    lettering.draw_from_start(pixmap, text, colour, TEXT_SIZE, transform, left, right,
                              centred_baseline(lettering, rect), rect);
}

namespace {

// Offsets of every character start in `text`, and its end.
std::vector<std::size_t> char_starts(std::string_view text) {
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a cut at one of these
    // offsets cannot split a character. The bytes C3 A9 21 give 0, 2 and 3. Empty text gives just
    // its end, 0, so the result is never empty.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) out.push_back(i);
    out.push_back(text.size());
    return out;
}

// Greedy wrap at blanks; nothing when it takes more lines than allowed or a
// word alone is too wide.
std::optional<std::vector<std::string>> wrapped(const Lettering& lettering, std::string_view text, float width,
                                                float scale, std::size_t max_lines) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    // The bound includes text.size() so that a trailing blank still yields its empty last word.
    // Each pass moves past the blank it found, which ends the loop.
    while (at <= text.size()) {
        const std::size_t blank = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, blank - at);
        const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
        // The joined line is measured as a whole rather than adding up word widths, so the blank
        // and the shaping across it are counted.
        if (lettering.width(joined, TEXT_SIZE, scale) <= width) {
            line = joined;
        } else {
            // A word too wide for a line of its own fails the whole wrap instead of being split.
            // The caller then tries a shorter text.
            if (lettering.width(word, TEXT_SIZE, scale) > width) return std::nullopt;
            if (!line.empty()) lines.push_back(std::move(line));
            line = std::string(word);
        }
        at = blank + 1;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    if (lines.size() > max_lines) return std::nullopt;
    return lines;
}

// The longest cut of `text` at a character start that `fits`, by halving:
// texts may be tens of thousands of characters long.
template <class Fits>
std::optional<std::vector<std::string>> longest_cut(std::string_view text, const Fits& fits) {
    const std::vector<std::size_t> starts = char_starts(text);
    // low and high index into starts, not into the text. The cut at low is known to fit and is
    // held in best, while cuts above high are ruled out.
    std::size_t low = 0, high = starts.size() - 1;
    // The empty cut is tried first because the search assumes that low fits. If even that fails,
    // nothing longer is tried.
    std::optional<std::vector<std::string>> best = fits(text.substr(0, 0));
    if (!best) return std::nullopt;
    while (low < high) {
        // Rounding up keeps mid above low, so low = mid makes progress. With low 3 and high 4,
        // rounding down would give 3 again and loop forever.
        const std::size_t mid = (low + high + 1) / 2;
        if (auto lines = fits(text.substr(0, starts[mid]))) {
            best = std::move(lines);
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

}  // namespace

// Tries three forms in turn: the full text, the text with its first quoted name shortened, and the
// text cut at its end. Shortening the name keeps the words after it, which usually say what went
// wrong.
std::vector<std::string> message_lines(const Lettering& lettering, std::string_view text, float width, float scale,
                                       std::size_t max_lines) {
    if (auto lines = wrapped(lettering, text, width, scale, max_lines)) return *lines;
    constexpr std::string_view OPEN = "\u201C", CLOSE = "\u201D", ELLIPSIS = "\u2026";
    const std::size_t open = text.find(OPEN);
    // The closing mark is sought only after the opening one. Without an opening mark, npos is
    // passed on and the name step is skipped.
    const std::size_t close = open == std::string_view::npos ? open : text.find(CLOSE, open + OPEN.size());
    if (close != std::string_view::npos) {
        // Both quote marks stay outside the part being cut: the opening one ends before and the
        // closing one begins after. The ellipsis therefore lands inside the quotes.
        const std::string_view before = text.substr(0, open + OPEN.size());
        const std::string_view name = text.substr(before.size(), close - before.size());
        const std::string_view after = text.substr(close);
        auto shortened = longest_cut(name, [&](std::string_view kept) {
            return wrapped(lettering, std::string(before) + std::string(kept) + std::string(ELLIPSIS) + std::string(after),
                           width, scale, max_lines);
        });
        if (shortened) return *shortened;
    }
    auto cut = longest_cut(text, [&](std::string_view kept) {
        return wrapped(lettering, std::string(kept) + std::string(ELLIPSIS), width, scale, max_lines);
    });
    // Empty when not even a lone ellipsis fits, so callers must accept having no lines to draw.
    return cut ? *cut : std::vector<std::string>{};
}

void button(const Lettering& lettering, core::Pixmap& pixmap, std::string_view text, const core::Rect& rect,
            bool hovered, bool accent, const core::Transform& transform) {
    const float s = core::transform_scale(transform);
    // Written as a negated test so that a NaN scale is refused along with zero and negative ones.
    // The outline below divides by s.
    if (!(s > 0.0f)) return;
    const Theme& theme = theme::current();
    if (accent) fill_rounded(pixmap, rect, theme.colour(6), transform);
    // Painted over the accent fill, so the order decides how a hovered accent button looks. The
    // outline and text follow so that neither fill covers them.
    if (hovered) fill_rounded(pixmap, rect, theme.colour(5), transform);
    // A width of 1 / s in layout units comes out as one device pixel at any scale.
    outline_in(pixmap, rect, theme.colour(1), transform, 1.0f / s);
    const float width = lettering.width(text, TEXT_SIZE, s);
    label(lettering, pixmap, text, rect.x + rect.width / 2.0f - width / 2.0f, rect, theme.colour(2), transform);
}

void dots(core::Pixmap& pixmap, const core::Colour& colour, const core::Transform& transform, float cx, float cy) {
    core::Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    core::set_transform(cr, transform);
    for (const float dx : {-4.0f, 0.0f, 4.0f}) {
        // Without a new sub-path, cairo_arc would join each dot to the end of the previous one
        // with a line, and the fill would take in the shapes between them.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + dx, cy, 1.2, 0.0, 2.0 * std::numbers::pi);
    }
    set_source(cr, colour);
    cairo_fill(cr);
}

// Centres a box over another rect while keeping it 2 units inside the bounds. With start 100, span
// 200, size 100 and bound 400 the place is 150. If the box is larger than the bounds, the upper
// limit is itself raised to 2, so the top left corner stays visible and the far side runs over.
core::Rect centred_over(const core::Rect& over, float width, float height, float bounds_width,
                        float bounds_height) {
    const auto place = [](float start, float span, float size, float bound) {
        return std::round(std::min(std::max(start + span / 2.0f - size / 2.0f, 2.0f), std::max(bound - 2.0f - size, 2.0f)));
    };
    return {place(over.x, over.width, width, bounds_width), place(over.y, over.height, height, bounds_height), width,
            height};
}

// Measured back from the right edge: button 0 starts 160 units in and button 1 starts 82 units in,
// leaving 6 between them and 10 at the edge. An index above 1 is treated as 1.
core::Rect button_rect(const core::Rect& dialog, std::size_t i) {
    const auto n = static_cast<float>(std::min<std::size_t>(i, 1));
    return {dialog.right() - 10.0f - (2.0f - n) * 72.0f - (1.0f - n) * 6.0f, dialog.bottom() - 32.0f, 72.0f, 22.0f};
}

}  // namespace dialog

SaveAs::SaveAs(core::Rect rect, std::string_view initial_name, std::optional<std::string> initial_folder,
               std::vector<std::string> folders, float bounds_width, float bounds_height, OnSave on_save)
    : m_rect(rect),
      m_name({rect.x + 62.0f, rect.y + 10.0f, rect.width - 72.0f, 20.0f}, initial_name,
             [](std::string, EditorState&) { return Reply{}; }),
      m_folders(std::move(folders)),
      m_chosen(BorrowCell<std::optional<std::string>>::make(initial_folder)),
      m_shown_folder(std::move(initial_folder)),
      m_on_save(std::move(on_save)),
      m_bounds_width(bounds_width),
      m_bounds_height(bounds_height),
      m_lettering(Lettering::shared()) {
    m_name.set_prompt_title("Save Preset As");
}

core::Rect SaveAs::folder_box() const { return {m_rect.x + 62.0f, m_rect.y + 38.0f, m_rect.width - 72.0f, 20.0f}; }

// Two lines across the dialog between the folder box and the buttons, so a
// failure is never cut behind them.
core::Rect SaveAs::message_line() const { return {m_rect.x + 10.0f, m_rect.y + 62.0f, m_rect.width - 20.0f, 32.0f}; }

std::optional<std::size_t> SaveAs::button_at(core::Point p) const { return button_under(m_rect, p); }

core::CursorKind SaveAs::cursor(float x, float y) const {
    return button_at({x, y}) ? core::CursorKind::Hand : core::CursorKind::Arrow;
}

// Runs for both the Save button and Enter. A string outcome is a failure and keeps the dialog open
// with the text shown; otherwise the callback's own reply decides what happens to the panel.
// Without a callback the reply is empty.
Reply SaveAs::save(EditorState& state) {
    // Copied out so that the cell is no longer borrowed while the callback runs.
    std::optional<std::string> folder = *m_chosen.borrow();
    Outcome outcome = m_on_save ? m_on_save(m_name.text(), std::move(folder), state) : Outcome{Reply{}};
    if (auto* failure = std::get_if<std::string>(&outcome)) {
        m_message = std::move(*failure);
        return {Reply::Redraw{}};
    }
    return std::get<Reply>(std::move(outcome));
}

// Builds a new list on each press from the dialog's folders. Row 0 stands for no folder, so folder
// i sits at row i + 1.
std::shared_ptr<List> SaveAs::folder_list() const {
    std::vector<std::string> rows;
    rows.reserve(m_folders.size() + 1);
    rows.emplace_back(UNCATEGORISED);
    rows.insert(rows.end(), m_folders.begin(), m_folders.end());
    const std::size_t n = rows.size();
    // At most eight rows are shown and the rest are scrolled to. The extra 6 is the list's own
    // margin, which the scroll sums below take off again.
    const float height = static_cast<float>(std::min<std::size_t>(n, 8)) * List::ROW + 6.0f;
    const float below = m_rect.y + 59.0f;
    // The folder box spans 38 to 58 below the dialog's top, so the list opens one unit under it.
    // If it would come within 2 units of the bottom bound, it ends one unit above the box instead,
    // but does not start higher than 2.
    const float top = below + height <= m_bounds_height - 2.0f ? below : std::max(m_rect.y + 37.0f - height, 2.0f);

    std::size_t row = 0;
    if (const std::optional<std::string>& chosen = *m_chosen.borrow()) {
        const auto found = std::find(m_folders.begin(), m_folders.end(), *chosen);
        // A chosen folder that is not among the folders leaves row 0 selected.
        if (found != m_folders.end()) row = 1 + static_cast<std::size_t>(found - m_folders.begin());
    }
    auto list = std::make_shared<List>(
        core::Rect{m_rect.x + 62.0f, top, m_rect.width - 72.0f, height}, std::move(rows),
        [chosen = m_chosen, folders = m_folders](std::size_t picked, EditorState&) {
            *chosen.borrow_mut() = picked == 0 || picked > folders.size()
                                       ? std::nullopt
                                       : std::optional<std::string>(folders[picked - 1]);
            return Reply{Reply::Close{}};
        });
    list->set_selected(row);
    const float total = static_cast<float>(n) * List::ROW;
    // Puts the selected row in the middle of the view, held between the top and the last full
    // view. With 20 rows, 8 of them visible and row 10 selected, the offset is 10 - 3.5 = 6.5
    // rows, under the limit of 12.
    list->set_scroll(std::min(std::max(total - (height - 6.0f), 0.0f),
                              std::max(0.0f, static_cast<float>(row) * List::ROW - (height - 6.0f - List::ROW) / 2.0f)));
    return list;
}

PanelUpdate SaveAs::update(const EditorState&) {
    // The folder list writes the choice while it is the top panel; the box
    // below it shows the new choice once the list has closed.
    std::optional<std::string> chosen = *m_chosen.borrow();
    if (chosen == m_shown_folder) return {};
    // Remembering the new choice makes the box damage go out once per change rather than on each
    // update.
    m_shown_folder = std::move(chosen);
    return {std::vector<core::Rect>{folder_box()}};
}

// Presses go to whichever part lies under them, while moves and releases reach the name field
// wherever they happen, so a drag begun in the field can continue and end outside it.
Reply SaveAs::input(const core::RawEvent& event, EditorState& state) {
    if (const auto* down = std::get_if<core::raw::Down>(&event.kind)) {
        const core::Point p = down->position;
        if (m_name.rect().contains(p)) return m_name.input(event, state);
        if (folder_box().contains(p)) return {Reply::Push{folder_list()}};
        if (const auto button = button_at(p)) {
            if (*button == 0) return {Reply::Close{}};
            return save(state);
        }
        return {Reply::Redraw{}};
    }
    if (const auto* move = std::get_if<core::raw::Move>(&event.kind)) {
        Reply field = m_name.input(event, state);
        const std::optional<std::size_t> now = button_at(move->position);
        // Damage for the buttons is needed only when the hovered one changes. The field's reply is
        // returned either way.
        if (now == m_hovered) return field;
        // The exchange stores the new button and passes on the old one, so both get redrawn.
        Reply hover = hover_damage(m_rect, std::exchange(m_hovered, now), now);
        return Reply::combine(std::move(field), std::move(hover));
    }
    if (std::holds_alternative<core::raw::Up>(event.kind)) return m_name.input(event, state);
    if (const auto* keyboard = std::get_if<core::raw::Keyboard>(&event.kind)) {
        // Enter is taken before the name field can see it, which is why the field's own callback
        // does nothing. Other keys go to the field.
        if (is_enter_down(*keyboard)) return save(state);
        return m_name.input(event, state);
    }
    return {};
}

void SaveAs::draw(core::Pixmap& pixmap, const core::Transform& transform) {
    const float s = core::transform_scale(transform);
    if (!(s > 0.0f)) return;
    const Theme& theme = theme::current();
    const core::Rect& r = m_rect;
    dialog::fill_rounded(pixmap, r, theme.colour(0), transform);
    dialog::outline_in(pixmap, r, theme.colour(1), transform, 1.0f / s);
    dialog::label(m_lettering, pixmap, "Name", r.x + 10.0f, {r.x + 10.0f, r.y + 10.0f, 52.0f, 20.0f},
                  theme.colour(3), transform);
    m_name.draw(pixmap, transform);
    dialog::label(m_lettering, pixmap, "Folder", r.x + 10.0f, {r.x + 10.0f, r.y + 38.0f, 52.0f, 20.0f},
                  theme.colour(3), transform);
    const core::Rect box = folder_box();
    dialog::outline_in(pixmap, box, theme.colour(1), transform, 1.0f / s);
    const std::optional<std::string> chosen = *m_chosen.borrow();
    // A right-to-left folder name ends before the chevron.
    dialog::name_label(m_lettering, pixmap, chosen ? std::string_view(*chosen) : UNCATEGORISED, box.x + 6.0f,
                       box.right() - 18.0f, box, theme.colour(2), transform);
    {
        // The chevron reaches from 13 to 7 units short of the box's right edge, clear of the 18
        // units kept free for right-to-left names. The block ends the painter before later calls
        // paint on the same pixmap.
        core::Painter painter(pixmap);
        cairo_t* cr = painter.cr();
        core::set_transform(cr, transform);
        const float cx = box.right() - 10.0f;
        const float cy = box.y + 10.0f;
        cairo_move_to(cr, cx - 3.0f, cy - 1.5f);
        cairo_line_to(cr, cx, cy + 1.5f);
        cairo_line_to(cr, cx + 3.0f, cy - 1.5f);
        cairo_set_line_width(cr, 1.2);
        cairo_set_miter_limit(cr, 4.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        set_source(cr, theme.colour(3));
        cairo_stroke(cr);
    }
    if (m_message) {
        const core::Rect area = message_line();
        // Wrapped anew on each draw because text widths depend on the current scale. Each line
        // gets half of the area's height, so two lines fill it.
        const std::vector<std::string> lines = dialog::message_lines(m_lettering, *m_message, area.width, s);
        const float row = area.height / 2.0f;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            dialog::label(m_lettering, pixmap, lines[i], area.x,
                          {area.x, area.y + static_cast<float>(i) * row, area.width, row}, theme.colour(2), transform);
        }
    }
    // An empty m_hovered equals neither index, so with no hover both buttons are drawn plain.
    dialog::button(m_lettering, pixmap, "Cancel", dialog::button_rect(r, 0), m_hovered == 0u, false, transform);
    dialog::button(m_lettering, pixmap, "Save", dialog::button_rect(r, 1), m_hovered == 1u, true, transform);
}

Confirm::Confirm(core::Rect rect, std::string question, std::string action_label, OnConfirm on_confirm)
    : m_rect(rect),
      m_question(std::move(question)),
      m_action_label(std::move(action_label)),
      m_on_confirm(std::move(on_confirm)),
      m_lettering(Lettering::shared()) {}

std::optional<std::size_t> Confirm::button_at(core::Point p) const { return button_under(m_rect, p); }

core::CursorKind Confirm::cursor(float x, float y) const {
    return button_at({x, y}) ? core::CursorKind::Hand : core::CursorKind::Arrow;
}

// Acts on the press itself, without waiting for the release. A press beside the buttons leaves the
// question open, and closing after the action is up to the reply from the callback.
Reply Confirm::input(const core::RawEvent& event, EditorState& state) {
    if (const auto* down = std::get_if<core::raw::Down>(&event.kind)) {
        const auto button = button_at(down->position);
        if (!button) return {Reply::Redraw{}};
        if (*button == 0) return {Reply::Close{}};
        return m_on_confirm ? m_on_confirm(state) : Reply{};
    }
    if (const auto* move = std::get_if<core::raw::Move>(&event.kind)) {
        const std::optional<std::size_t> now = button_at(move->position);
        if (now == m_hovered) return {};
        // At least one of the two indexes is set here, since they differ, so there is always a
        // rect to redraw.
        return hover_damage(m_rect, std::exchange(m_hovered, now), now);
    }
    if (const auto* keyboard = std::get_if<core::raw::Keyboard>(&event.kind)) {
        // Enter does the same as the action button. With no callback set it falls through to the
        // empty reply.
        if (is_enter_down(*keyboard) && m_on_confirm) return m_on_confirm(state);
    }
    return {};
}

void Confirm::draw(core::Pixmap& pixmap, const core::Transform& transform) {
    const float s = core::transform_scale(transform);
    if (!(s > 0.0f)) return;
    const Theme& theme = theme::current();
    const core::Rect& r = m_rect;
    dialog::fill_rounded(pixmap, r, theme.colour(0), transform);
    dialog::outline_in(pixmap, r, theme.colour(1), transform, 1.0f / s);
    // The question gets a single line clipped to the dialog's inner width. It is not wrapped or
    // shortened like the save dialog's message.
    dialog::label(m_lettering, pixmap, m_question, r.x + 10.0f, {r.x + 10.0f, r.y + 10.0f, r.width - 20.0f, 18.0f},
                  theme.colour(2), transform);
    dialog::button(m_lettering, pixmap, "Cancel", dialog::button_rect(r, 0), m_hovered == 0u, false, transform);
    dialog::button(m_lettering, pixmap, m_action_label, dialog::button_rect(r, 1), m_hovered == 1u, true, transform);
}

}  // namespace loomcanvas
