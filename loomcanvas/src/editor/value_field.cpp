/*
 * A text field laid over a control for typing a parameter's value. The inner field takes the input
 * and hands the finished text to submit, which parses it. A readable value is written to the model
 * and closes the panel; an unreadable one puts up a reason and leaves the field open until the
 * text is changed.
 */
#include <loomcanvas/editor/value_field.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/quoted.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace loomcanvas {
namespace {

// An empty text counts as blank too, since all_of holds for an empty range.
bool is_blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Centres the field on the control, then pushes it back to stay 2 units inside the layout. A field
// 60 wide over a control at x 0 with width 20 would start at -20 and is moved to 2.
core::Rect field_rect(const core::Rect& control, core::Size layout) {
    const float width = std::min(std::max(control.width, ValueField::MIN_WIDTH), layout.width - 4.0f);
    const float height = ValueField::HEIGHT;
    const float x = std::round(control.x + control.width / 2.0f - width / 2.0f);
    const float y = std::round(control.y + control.height / 2.0f - height / 2.0f);
    // The lower bound of 2 is applied last, so it wins when the layout is too low for the field's
    // fixed height.
    return {std::max(std::min(x, layout.width - 2.0f - width), 2.0f),
            std::max(std::min(y, layout.height - 2.0f - height), 2.0f), width, height};
}

const core::Rect& control_rect(const EditorState& state, core::ControlId control) {
    const core::Control* found = state.layout().control(control);
    if (found == nullptr) bridge::fatal("a value field for control " + std::to_string(control) + " outside the layout");
    return found->rect;
}

const model::ParamSpec& spec_of(const EditorState& state, std::uint32_t param) {
    const std::span<const model::ParamSpec> table = state.model().table();
    if (param >= table.size()) bridge::fatal("a value field for parameter " + std::to_string(param) + " outside the table");
    return table[param];
}

}  // namespace

std::string unreadable_value(const model::ParamSpec& spec, std::string_view text) {
    // A continuous parameter asks for a number, even when it has labels.
    const std::span<const std::string_view> labels =
        spec.kind == model::ParamKind::Continuous ? std::span<const std::string_view>{} : spec.shown_labels();
    std::string expected;
    if (labels.empty()) {
        expected = "a number";
    } else {
        expected = "one of ";
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (i > 0) expected += ", ";
            expected += labels[i];
        }
    }
    if (is_blank(text)) return "Type " + expected;
    return in_quotes(text) + " is not " + expected;
}

// m_spec points into the model's table, which must outlive the field. The submit callback captures
// this, so the object has to stay at one address.
ValueField::ValueField(const EditorState& state, core::ControlId control, std::uint32_t param, float scale)
    : m_param(param),
      m_spec(&spec_of(state, param)),
      m_layout(state.layout().size),
      m_scale(scale),
      m_field(field_rect(control_rect(state, control), state.layout().size),
              m_spec->format(state.values()[param]),
              [this](std::string text, EditorState& editor) { return submit(text, editor); }) {}

// Includes the reason while there is one, so the panel's area changes size with it.
core::Rect ValueField::rect() const {
    core::Rect out = m_field.rect();
    if (m_reason) out.unite(m_reason->rect());
    return out;
}

std::optional<std::string> ValueField::reason() const {
    if (!m_reason) return std::nullopt;
    return m_reason->text();
}

void ValueField::draw(core::Pixmap& pixmap, const core::Transform& transform) {
    m_field.draw(pixmap, transform);
    if (m_reason) m_reason->draw(pixmap, transform);
}

core::CursorKind ValueField::cursor(float x, float y) const {
    return m_field.rect().contains(core::Point{x, y}) ? m_field.cursor(x, y) : core::CursorKind::Arrow;
}

Reply ValueField::input(const core::RawEvent& event, EditorState& state) {
    if (const auto* down = std::get_if<core::raw::Down>(&event.kind)) {
        // The panel's area also covers the reason, so a press can land there; it is ignored and
        // does not reach the text field.
        if (!m_field.rect().contains(down->position)) return {};
    }
    if (std::holds_alternative<core::raw::Wheel>(event.kind)) return {};
    const std::string before = m_field.text();
    Reply reply = m_field.input(event, state);
    // The reason belongs to the text it was given for.
    if (m_reason && !reply.decisive() && m_field.text() != before) {
        m_reason.reset();
        // Combining turns a Nothing or Damage reply into Redraw, because the place where the
        // reason stood must be repainted as well.
        reply = Reply::combine(std::move(reply), Reply{Reply::Redraw{}});
    }
    return reply;
}

Reply ValueField::submit(const std::string& text, EditorState& state) {
    const std::optional<float> value = m_spec->parse(text);
    if (!value) {
        m_reason.emplace(unreadable_value(*m_spec, text), m_field.rect(), m_layout.width, m_layout.height, m_scale,
                         Lettering::shared());
        return {Reply::Redraw{}};
    }
    {
        // begin and end enclose the single set, and the inner scope destroys the edit before
        // flush_engine runs.
        model::Edit edit = state.model().edit(model::Origin::User);
        edit.begin(m_param);
        edit.set(m_param, *value);
        edit.end(m_param);
    }
    state.flush_engine();
    return {Reply::Close{}};
}

}  // namespace loomcanvas
