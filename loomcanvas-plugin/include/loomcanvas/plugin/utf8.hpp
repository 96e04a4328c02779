#pragma once

#include <loomcanvas/model/unicode.hpp>

namespace loomcanvas::plugin {

using model::unicode::utf8_prefix;

}  // namespace loomcanvas::plugin
