#pragma once

#include <loomcanvas/core/pixmap.hpp>

namespace snapshot {

// Every factory preset drawn as the editor shows it, in bank order, in a grid
// of small pictures with each preset's name and category under it.
[[nodiscard]] loomcanvas::core::Pixmap render_contact_sheet();

}  // namespace snapshot
