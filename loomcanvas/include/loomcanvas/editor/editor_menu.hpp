#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/panel/menu_panel.hpp>
#include <loomcanvas/panel/panel.hpp>

#include <cstdint>
#include <memory>
#include <span>

namespace loomcanvas {

class EditorState;

// The editor menu a right-button press on the faceplate's empty space opens at
// the pointer: "Presets…", "Save Preset", "Save Preset As…", "Import Preset…",
// "Export Preset…", "Init", "Random", "Undo", "Redo", "Zoom ›" (a menu of the
// zoom steps with the current one marked) and the product's name and version
// (a row that does nothing). The preset rows issue the
// editor's requests (the view runs them once the menu has closed), import and
// export go to the session's preset I/O service, undo and redo to the state.
// Rows that cannot run are disabled: the store's rows without a store, import
// and export without a service, undo and redo with nothing to replay.
[[nodiscard]] std::unique_ptr<MenuPanel> editor_menu(const EditorState& state, core::Point at, float scale);

// What a right-button press at `at` opens: the control menu on a knob, toggle
// or selector whose binding reads a parameter, the editor menu where the
// pointer hits no control, and nothing on any other control. `shown_pages` are
// the compositor's, so that hidden controls are not hit.
[[nodiscard]] std::unique_ptr<Panel> right_press_menu(const EditorState& state,
                                                      std::span<const std::uint16_t> shown_pages, core::Point at,
                                                      float scale);

}  // namespace loomcanvas
