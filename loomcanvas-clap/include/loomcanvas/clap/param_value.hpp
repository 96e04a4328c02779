#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <loomcanvas/clap/clap_api.hpp>
#include <loomcanvas/plugin/param_ids.hpp>
#include <loomcanvas/model/param.hpp>

namespace loomcanvas::clap {

struct ParamChange {
    std::uint32_t index;
    float value;
};

// A core-space CLAP_EVENT_PARAM_VALUE for a known id, as (table index, clamped
// value); every other event is ignored. Real-time safe.
std::optional<ParamChange> param_value(const clap_event_header* event, const plugin::ParamIds& ids,
                                       std::span<const model::ParamSpec> table) noexcept;

}  // namespace loomcanvas::clap
