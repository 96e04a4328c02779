#pragma once

#include <loomcanvas/model/unicode.hpp>

namespace loomcanvas::binding {

using model::unicode::utf8_prefix;

}  // namespace loomcanvas::binding
