#pragma once

#include <loomcanvas/model/zoom.hpp>

namespace loomcanvas::plugin {

// The editor's zoom steps live with the model, which audio sides without an
// editor also build on; every binding's state keeps one of them.
using model::nearest_zoom;
using model::ZOOM_STEPS;

}  // namespace loomcanvas::plugin
