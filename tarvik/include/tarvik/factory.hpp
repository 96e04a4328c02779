#pragma once

#include <vector>

#include <loomcanvas/model/preset.hpp>

namespace tarvik {

// The factory bank in browser order: category, name and preset text in the
// loomcanvas preset format, built into the product.
[[nodiscard]] const std::vector<loomcanvas::model::FactoryPreset>& factory_presets();

}  // namespace tarvik
