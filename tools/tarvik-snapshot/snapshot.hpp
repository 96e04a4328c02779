#pragma once

#include <loomcanvas/core/pixmap.hpp>

#include <span>
#include <string_view>

namespace snapshot {

// The whole editor frame for these parameter values (one per table row) at a
// physical scale, drawn as a freshly opened editor view draws it: the values
// reach the editor state over the bridge as host changes, and every control
// shows its binding's display with the dimming rules.
[[nodiscard]] loomcanvas::core::Pixmap render_faceplate(std::span<const float> values, float scale);

// The same frame drawn by an editor view with something open above the
// faceplate, reached the way a user reaches it: "menu" is a right click on the
// faceplate's empty space at (486, 300), "control-menu" a right click on the
// Mid Bit Depth knob.
[[nodiscard]] loomcanvas::core::Pixmap render_opened(std::span<const float> values, float scale,
                                                     std::string_view what);

}  // namespace snapshot
