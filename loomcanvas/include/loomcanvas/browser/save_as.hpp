#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/panel/dialog.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace loomcanvas {

class EditorState;

namespace browser {

// The Save As dialog, 280 × 130, centred over `over` inside the editor, or
// nothing without a store. It offers the current name ("New Preset" for an
// unnamed sound) and starts in the current preset's folder, else in the
// folder the randomiser suggested (added to the choices when it does not
// exist yet), else in `folder`. Saving checks the name, asks "Replace “{}”?"
// before it overwrites a preset, puts "Saved “{}”" into the flash and then
// calls `saved` (the browser clears its status line there).
[[nodiscard]] std::unique_ptr<SaveAs> save_as_dialog(const EditorState& state, const core::Rect& over,
                                                     std::optional<std::string> folder,
                                                     std::function<void()> saved = {});

}  // namespace browser
}  // namespace loomcanvas
