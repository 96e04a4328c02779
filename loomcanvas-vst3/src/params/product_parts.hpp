#pragma once

#include <memory>
#include <optional>
#include <span>
#include <variant>

#include <loomcanvas/plugin/param_ids.hpp>
#include <loomcanvas/vst3/plugin.hpp>

namespace loomcanvas::vst3 {

// The id map of a product's table, what the processor and the controller each
// start from; none when the table is unusable.
[[nodiscard]] inline std::optional<plugin::ParamIds> ids_of(std::span<const model::ParamSpec> table) {
    auto ids = plugin::ParamIds::create(table);
    if (!std::holds_alternative<plugin::ParamIds>(ids)) return std::nullopt;
    return std::get<plugin::ParamIds>(std::move(ids));
}

}  // namespace loomcanvas::vst3
