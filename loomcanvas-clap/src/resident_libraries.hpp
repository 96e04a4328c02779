#pragma once

namespace loomcanvas::clap {

// Keeps the drawing libraries we brought into the process loaded after the
// host unloads us. pixman allocates its implementation table each time it is
// loaded and never frees it, and cairo keeps caches that only a process-wide
// reset would free; a host that rescans would grow by them on every reload.
// Loaded once, they are reused. Does nothing for a library that is not loaded.
void keep_resident_libraries_loaded() noexcept;

}  // namespace loomcanvas::clap
