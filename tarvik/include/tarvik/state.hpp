#pragma once

#include <loomcanvas/bridge/link.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <memory>

namespace tarvik {

// Builds the editor state of one plug-in instance over the faceplate layout and
// the parameter table, with the 43 bindings in control order. Main thread.
[[nodiscard]] std::unique_ptr<loomcanvas::EditorState> state(std::unique_ptr<loomcanvas::bridge::EngineLink> link);

}  // namespace tarvik
