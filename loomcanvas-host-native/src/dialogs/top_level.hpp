#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace loomcanvas::host_native {

// The host's top-level window that holds `window`, for parenting dialogs:
// walking up from the window's parent, the first window the window manager
// marks as a client (it carries WM_STATE), else the last one below the root.
// 0 when the window is gone. A few round trips on `connection`.
[[nodiscard]] std::uint32_t top_level_window(xcb_connection_t* connection, std::uint32_t window);

}  // namespace loomcanvas::host_native
