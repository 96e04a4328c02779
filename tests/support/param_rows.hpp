#pragma once

// Parameter rows for the tests' own small tables, so that a test of the model
// or the editor does not hang on the product's table.

#include <loomcanvas/model/param.hpp>

#include <array>
#include <span>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 2> OFF_ON{"Off", "On"};
constexpr std::array<std::string_view, 3> MODES{"Down", "Middle", "Up"};

constexpr loomcanvas::model::ParamSpec param_row(
    std::string_view name, loomcanvas::model::ParamKind kind, float min, float max, float def,
    std::span<const std::string_view> labels = {},
    loomcanvas::model::ParamScale scale = loomcanvas::model::ParamScale::linear()) {
    loomcanvas::model::ParamSpec s;
    s.kind = kind;
    s.labels = labels;
    s.scale = scale;
    s.name = name;
    s.min = min;
    s.max = max;
    s.default_value = def;
    return s;
}

}  // namespace
