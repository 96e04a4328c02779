#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/panel/panel.hpp>
#include <loomcanvas/panel/textfield.hpp>
#include <loomcanvas/panel/tooltip.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace loomcanvas {

class EditorState;

// Why a typed text is no value of a parameter, as the field shows it.
[[nodiscard]] std::string unreadable_value(const model::ParamSpec& spec, std::string_view text);

// "Type a Value…": the one-line text field over a control, holding the
// parameter's current display text, all selected. Enter reads the text as the
// host's text-to-value does (numbers with or without the unit, choice labels in
// any case) and applies it as one user gesture — begin, set, end, one undo
// step — then closes. A text that is no value keeps the field open and shows
// why in a tooltip-styled box beside it, until the text is edited. Main thread
// only.
class ValueField final : public Panel {
public:
    static constexpr float HEIGHT = 22.0f;
    static constexpr float MIN_WIDTH = 80.0f;

    // scale is the compositor's, for measuring the reason's box.
    ValueField(const EditorState& state, core::ControlId control, std::uint32_t param, float scale);
    ValueField(const ValueField&) = delete;
    ValueField& operator=(const ValueField&) = delete;

    // The field, and the reason's box when one is shown.
    [[nodiscard]] core::Rect rect() const override;
    void draw(core::Pixmap& pixmap, const core::Transform& transform) override;
    [[nodiscard]] core::CursorKind cursor(float x, float y) const override;
    Reply input(const core::RawEvent& event, EditorState& state) override;
    [[nodiscard]] bool takes_text() const override { return true; }

    [[nodiscard]] const TextField& field() const { return m_field; }
    [[nodiscard]] std::optional<std::string> reason() const;

private:
    Reply submit(const std::string& text, EditorState& state);

    std::uint32_t m_param;
    const model::ParamSpec* m_spec;
    core::Size m_layout;
    float m_scale;
    TextField m_field;
    std::optional<Tip> m_reason;
};

}  // namespace loomcanvas
