#pragma once

#include "instance.hpp"

// Keeping the open editor ticked (main thread): the host's 16 ms timer; the X
// connection's descriptor and, without a host timer, a 16 ms timer descriptor
// of our own through the host's clap.posix-fd-support; with neither, a full
// frame whenever the window opens or shows, so that it is at least visible.
namespace loomcanvas::clap {

// After a new window was stored: registers what the host offers and is not
// registered yet. Warns once when the host offers nothing to tick with.
void start_pumping(Instance& self) noexcept;
// Before the stored window closes: its descriptor leaves the host first, as
// the host must never watch a closed (and perhaps reused) descriptor.
void stop_watching_window(Instance& self) noexcept;
// Presents the whole frame now when nothing ticks the editor: after it
// opened, showed or changed its size.
void redraw_if_unpumped(Instance& self) noexcept;
// Whether anything ticks the editor.
[[nodiscard]] bool is_pumped(const Instance& self) noexcept;

}  // namespace loomcanvas::clap
