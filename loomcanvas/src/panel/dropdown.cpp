/*
 * Builds the pop-up list of a stepped parameter's choices and draws the closed field that shows
 * the current one. The menu takes its rows from the parameter table and its place from the
 * control's rect, then writes the picked row back through a model edit. The two sides use
 * different scales: the menu works with the parameter's value as a row index, whereas the field
 * receives a value from 0 to 1 and spreads it over the steps.
 */
#include <loomcanvas/panel/dropdown.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/core/widget_vector.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <loomcanvas/state/theme.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace loomcanvas {
namespace {

std::vector<std::string> labels_of(const model::ParamSpec& spec) {
    std::vector<std::string> out;
    if (!spec.stepped()) return out;
    for (std::string_view label : spec.shown_labels()) out.emplace_back(label);
    return out;
}

}  // namespace

namespace dropdown {

std::unique_ptr<List> menu(const EditorState& state, core::ControlId control, std::uint32_t param, float scale) {
    const core::Layout& layout = state.layout();
    const core::Control* found = layout.control(control);
    // The lines below use the control and the table entry without further checks, so they depend
    // on fatal not returning.
    if (found == nullptr) bridge::fatal("a menu for control " + std::to_string(control) + " outside the layout");
    const std::span<const model::ParamSpec> table = state.model().table();
    if (param >= table.size()) bridge::fatal("a menu for parameter " + std::to_string(param) + " outside the table");

    const core::Rect c = found->rect;
    const float lw = layout.size.width;
    const float lh = layout.size.height;
    Lettering lettering = Lettering::shared();
    std::vector<std::string> rows = labels_of(table[param]);
    const std::size_t count = rows.size();

    float width = 26.0f;
    for (const std::string& row : rows) width = std::max(width, lettering.width(row, TEXT_SIZE, scale) + 26.0f);
    // At least as wide as the control, but the layout less 2 units on each side wins when labels
    // are longer than that.
    width = std::min(std::max(width, c.width), lw - 4.0f);

    // A parameter without labels still gets a menu one row high, with no rows in it.
    const auto shown = static_cast<float>(count == 0 ? 1 : std::min(count, MOST_ROWS));
    const float below = lh - 2.0f - (c.y + c.height + 2.0f);
    const float above = c.y - 4.0f;
    const auto fitting = [shown](float space) {
        // Whole rows only, after taking off the 6 units of margin. At least one row is kept even
        // where the space is too small for it.
        return std::min(shown, std::max(1.0f, std::floor((space - 6.0f) / ROW)));
    };
    const float rows_below = fitting(below);
    float top = 0.0f;
    float height = 0.0f;
    // Below is preferred even with less room, as long as four rows, or all of a shorter list, fit
    // there. Of ten rows with nine fitting above, five fitting below opens downwards; three
    // fitting below opens upwards with nine.
    if (below >= above || rows_below >= std::min(shown, 4.0f)) {
        top = c.y + c.height + 2.0f;
        height = rows_below * ROW + 6.0f;
    } else {
        height = fitting(above) * ROW + 6.0f;
        top = c.y - 2.0f - height;
    }
    // Shifts a menu left when it would pass the right edge. In a layout 300 wide, a 120 wide menu
    // for a control at 250 starts at 178 and ends at 298.
    const float x = std::max(std::min(c.x, lw - 2.0f - width), 2.0f);

    auto out = std::make_unique<List>(core::Rect{x, top, width, height}, std::move(rows),
                                      [param](std::size_t chosen, EditorState& editor) {
                                          {
                                              // The inner scope ends the edit before the engine is
                                              // flushed. Begin, set and end form one complete user
                                              // gesture for a pick.
                                              model::Edit edit(editor.model(), model::Origin::User);
                                              edit.begin(param);
                                              edit.set(param, static_cast<float>(chosen));
                                              edit.end(param);
                                          }
                                          editor.flush_engine();
                                          return Reply{Reply::Close{}};
                                      });
    const float value = std::max(state.values()[param], 0.0f);
    const float row = std::round(value);
    // A value past the last row selects nothing, and so does NaN, which fails the comparison.
    // Negative values were raised to 0 above, so the cast to an index is valid.
    if (row < static_cast<float>(count)) {
        out->set_selected(static_cast<std::size_t>(row));
        const float total = static_cast<float>(count) * ROW;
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
    const auto over = [&](std::uint8_t top, std::uint8_t bottom) {
        // Blends the hover colour over the base by the hover's alpha, so the field gets one
        // finished colour with the base's own alpha. Top 200 over bottom 100 at alpha 51 gives
        // 120.
        return static_cast<std::uint8_t>(
            std::lround((static_cast<double>(top) * hover.a + static_cast<double>(bottom) * (255 - hover.a)) / 255.0));
    };
    const ThemeColour lit{over(hover.r, base.r), over(hover.g, base.g), over(hover.b, base.b), base.a};
    core::Field field({theme.colour(0), lit.colour(), theme.colour(1), theme.colour(2)});
    field.draw(pixmap, rect, transform, state);

    const float last = state.steps == 0 ? 0.0f : static_cast<float>(state.steps - 1);
    // Turns the 0 to 1 value into a step: with five steps, 0.5 becomes 2.
    const float shown = std::round(std::clamp(state.value, 0.0f, 1.0f) * last);
    // The negated test also stops a NaN value before it is used as an index. The field is then
    // left without a label.
    if (!(shown < static_cast<float>(m_labels.size()))) return;
    const text::LineMetrics line = m_lettering.line_metrics(dropdown::TEXT_SIZE);
    const float baseline = rect.y + rect.height / 2.0f + (line.ascent + line.descent) / 2.0f;
    // Keeps the text out of the right end of the field, by its height but at most 16 units.
    const core::Rect clip{rect.x, rect.y, rect.width - std::min(rect.height, 16.0f), rect.height};
    m_lettering.draw(pixmap, m_labels[static_cast<std::size_t>(shown)], theme.colour(2), dropdown::TEXT_SIZE,
                     transform, rect.x + 6.0f, baseline, clip);
}

}  // namespace loomcanvas
