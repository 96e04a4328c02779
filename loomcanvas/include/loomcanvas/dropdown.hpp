#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/editor/panel.hpp>
#include <loomcanvas/lettering.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace loomcanvas {

class EditorState;

namespace dropdown {

constexpr float ROW = 18.0f;
constexpr float TEXT_SIZE = 11.0f;
constexpr std::size_t MOST_ROWS = 12;

// A drop-down menu over a parameter's labels: a scrollable single-selection
// list with hover, keys and a scrollbar. Pressing and releasing on one row,
// or Enter on the selected row, sets the parameter to the row's index as one
// user gesture and closes the menu. Main thread only.
class Menu final : public Panel {
public:
    Menu(core::Rect rect, std::vector<std::string> items, std::uint32_t param, Lettering lettering);

    [[nodiscard]] core::Rect rect() const override { return m_rect; }
    void draw(core::Pixmap& pixmap, const core::Transform& transform) override;
    [[nodiscard]] core::CursorKind cursor(float x, float y) const override;
    Reply input(const core::RawEvent& event, EditorState& state) override;
    [[nodiscard]] std::optional<core::Rect> opaque() const override { return opaque_inside(m_rect); }

    [[nodiscard]] std::span<const std::string> items() const { return m_items; }
    [[nodiscard]] std::optional<std::size_t> selected() const { return m_selected; }
    [[nodiscard]] std::optional<std::size_t> hovered() const { return m_hovered; }
    [[nodiscard]] float scroll() const { return m_scroll; }
    [[nodiscard]] std::uint32_t param() const { return m_param; }
    void set_selected(std::optional<std::size_t> row) { m_selected = row; }
    void set_scroll(float scroll);

    // How far the rows reach beyond the visible height; a scrollbar shows when positive.
    [[nodiscard]] float overflow() const;
    // The row under a point, if any.
    [[nodiscard]] std::optional<std::size_t> row_at(core::Point p) const;

private:
    struct Thumb {
        float top;
        float bottom;
    };
    [[nodiscard]] bool has_bar() const { return overflow() > 0.0f; }
    [[nodiscard]] float track_height() const { return m_rect.height - 10.0f; }
    [[nodiscard]] Thumb thumb() const;
    [[nodiscard]] std::optional<core::Rect> row_rect(std::optional<std::size_t> row) const;
    Reply choose(std::size_t row, EditorState& state) const;
    Reply key(const core::Key& key, EditorState& state);

    core::Rect m_rect;
    std::vector<std::string> m_items;
    std::uint32_t m_param;
    Lettering m_lettering;
    std::optional<std::size_t> m_selected;
    std::optional<std::size_t> m_hovered;
    std::optional<std::size_t> m_pressed;
    float m_scroll = 0.0f;
    bool m_dragging = false;
    float m_drag_y = 0.0f;
    float m_drag_scroll = 0.0f;
};

// The menu a drop-down control opens for `param`, placed under the control
// (or above it when that leaves more room), with the current value's row
// selected and scrolled into the middle. scale is the compositor's, for
// measuring the labels. A control or parameter that does not exist stops the
// program.
[[nodiscard]] std::unique_ptr<Menu> menu(const EditorState& state, core::ControlId control, std::uint32_t param,
                                         float scale);

}  // namespace dropdown

// What a drop-down control shows on the faceplate: the field's frame and
// chevron in the theme's colours, and the current label.
class DropDownField final : public core::Widget {
public:
    DropDownField(std::span<const std::string_view> labels, Lettering lettering)
        : m_labels(labels), m_lettering(std::move(lettering)) {}

    void draw(core::Pixmap& pixmap, const core::Rect& rect, const core::Transform& transform,
              const core::ControlState& state) override;

private:
    std::span<const std::string_view> m_labels;
    Lettering m_lettering;
};

}  // namespace loomcanvas
