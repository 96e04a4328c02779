#pragma once

#include <loomcanvas/core/pixmap.hpp>

#include "openings.hpp"

#include <span>

namespace snapshot {

// The whole editor frame for these parameter values (one per table row) at a
// physical scale, drawn as a freshly opened editor view draws it: the values
// reach the editor state over the bridge as host changes, and every control
// shows its binding's display with the dimming rules.
[[nodiscard]] loomcanvas::core::Pixmap render_faceplate(std::span<const float> values, float scale);

// The same editor drawn by an editor view with a panel open over it. The view
// has the user preset store that XDG_DATA_HOME or HOME gives, as the plug-in
// would. Throws tool_kit::Failure when the panel cannot open.
[[nodiscard]] loomcanvas::core::Pixmap render_with_panel(std::span<const float> values, float scale,
                                                         const Opening& opening);

}  // namespace snapshot
