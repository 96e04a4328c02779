#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/panel/list.hpp>
#include <loomcanvas/panel/panel.hpp>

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

// The menu a drop-down control opens for `param`: a list of the parameter's
// labels placed under the control (or above it when that leaves more room),
// with the current value's row selected and scrolled into the middle.
// Choosing a row sets the parameter to the row's index as one user gesture
// and closes the menu. scale is the compositor's, for
// measuring the labels. A control or parameter that does not exist stops the
// program.
[[nodiscard]] std::unique_ptr<List> menu(const EditorState& state, core::ControlId control, std::uint32_t param,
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
