#pragma once

#include <loomcanvas/host_native/gui_size.hpp>

namespace loomcanvas::clap {

// The editor's size arithmetic, shared with every binding that embeds the editor.
namespace gui = host_native::gui;

}  // namespace loomcanvas::clap
