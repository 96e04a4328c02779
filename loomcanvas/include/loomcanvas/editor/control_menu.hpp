#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/panel/menu_panel.hpp>

#include <cstdint>
#include <memory>

namespace loomcanvas {

class EditorState;

// The short menu of a knob, toggle or selector, opened at the pointer:
// "Default ({})" with the default's display text sets the parameter back to
// its default as one undo step, and "Type a Value…" replaces the menu by a
// `ValueField` over the control. A control or parameter that does not exist
// stops the program.
[[nodiscard]] std::unique_ptr<MenuPanel> control_menu(const EditorState& state, core::ControlId control,
                                                      std::uint32_t param, core::Point at, float scale);

}  // namespace loomcanvas
