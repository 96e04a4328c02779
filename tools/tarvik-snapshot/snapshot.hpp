#pragma once

#include <loomcanvas/core/pixmap.hpp>

#include <span>

namespace snapshot {

// The whole editor frame for these parameter values (one per table row) at a
// physical scale, drawn as a freshly opened editor view draws it: the values
// reach the editor state over the bridge as host changes, and every control
// shows its binding's display with the dimming rules.
[[nodiscard]] loomcanvas::core::Pixmap render_faceplate(std::span<const float> values, float scale);

}  // namespace snapshot
