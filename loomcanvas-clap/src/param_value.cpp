/*
 * Turns a host event into a table index and a converted value, or into nothing when it is not a
 * core parameter event for a known parameter.
 */
#include <loomcanvas/clap/param_value.hpp>

#include <loomcanvas/plugin/host_value.hpp>

namespace loomcanvas::clap {

std::optional<ParamChange> param_value(const clap_event_header* event, const plugin::ParamIds& ids,
                                       std::span<const model::ParamSpec> table) noexcept {
    // The size is checked before the cast, so that a shorter event is never read past its end.
    if (!event || event->space_id != CLAP_CORE_EVENT_SPACE_ID || event->type != CLAP_EVENT_PARAM_VALUE ||
        event->size < sizeof(clap_event_param_value)) {
        return std::nullopt;
    }
    const auto* value_event = reinterpret_cast<const clap_event_param_value*>(event);
    if (value_event->param_id == CLAP_INVALID_ID) return std::nullopt;
    const auto index = ids.index(value_event->param_id);
    if (!index || *index >= table.size()) return std::nullopt;
    return ParamChange{*index, plugin::host_value(table[*index], value_event->value)};
}

}  // namespace loomcanvas::clap
