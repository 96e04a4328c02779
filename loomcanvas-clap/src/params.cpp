/*
 * Answers the host's questions about parameters and exchanges changes with it outside processing.
 * Ids are turned into table indices through the shared id map; descriptions and text conversion
 * come from the table, current values from the editor state. A flush goes to the processor while
 * the plug-in is active and otherwise through the link that the main-thread object holds.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include <loomcanvas/clap/param_value.hpp>
#include <loomcanvas/model/unicode.hpp>

#include "instance.hpp"
#include <loomcanvas/plugin/utf8.hpp>

namespace loomcanvas::clap {
namespace {

std::uint32_t CLAP_ABI params_count(const clap_plugin* plugin) noexcept {
    Instance* self = Instance::usable(plugin, "params.count");
    return self ? std::uint32_t(self->table().size()) : 0;
}

bool CLAP_ABI params_get_info(const clap_plugin* plugin, std::uint32_t index, clap_param_info* info) noexcept {
    Instance* self = Instance::usable(plugin, "params.get_info");
    if (!self || !info || index >= self->table().size()) return false;
    const model::ParamSpec& spec = self->table()[index];
    *info = clap_param_info{};
    info->id = spec.id;
    clap_param_info_flags flags = 0;
    if (spec.stepped()) flags |= CLAP_PARAM_IS_STEPPED | CLAP_PARAM_IS_ENUM;
    // A parameter the host may not automate is also hidden from its user.
    flags |= spec.automatable ? CLAP_PARAM_IS_AUTOMATABLE : CLAP_PARAM_IS_HIDDEN;
    info->flags = flags;
    info->cookie = nullptr;
    // One byte of the array is kept for the closing zero.
    const std::size_t n = std::min(spec.name.size(), sizeof info->name - 1);
    std::memcpy(info->name, spec.name.data(), n);
    info->name[n] = '\0';
    info->module[0] = '\0';
    info->min_value = double(spec.min);
    info->max_value = double(spec.max);
    info->default_value = double(spec.default_value);
    return true;
}

std::optional<std::uint32_t> index_of(Instance* self, clap_id id) noexcept {
    // CLAP reserves this id for no parameter, so it is refused before the lookup, as param_value()
    // does.
    if (id == CLAP_INVALID_ID) return std::nullopt;
    return self->shared->ids.index(id);
}

bool CLAP_ABI params_get_value(const clap_plugin* plugin, clap_id id, double* out) noexcept {
    Instance* self = Instance::usable(plugin, "params.get_value");
    if (!self || !out) return false;
    const auto index = index_of(self, id);
    if (!index) return false;
    // A busy editor state answers false rather than waiting.
    auto editor = self->main->editor.try_borrow_mut();
    if (!editor) return false;
    // pump() may throw, and an exception leaving this noexcept callback would end the process; the
    // query fails instead.
    try {
        (*editor)->pump();
    } catch (...) {
        return false;
    }
    *out = double((*editor)->values()[*index]);
    return true;
}

bool CLAP_ABI params_value_to_text(const clap_plugin* plugin, clap_id id, double value, char* buffer,
                                   std::uint32_t capacity) noexcept {
    Instance* self = Instance::usable(plugin, "params.value_to_text");
    // A capacity of 0 must be refused here: capacity - 1 below would wrap round to 4294967295.
    if (!self || !buffer || capacity == 0) return false;
    const auto index = index_of(self, id);
    if (!index) return false;
    try {
        const std::string text = self->table()[*index].format(float(value));
        // Cut on a character boundary so the host never gets half a character.
        const std::size_t n = plugin::utf8_prefix(text, capacity - 1).size();
        // With a capacity of 8, at most 7 bytes of text are copied and the closing zero lands at
        // index 7 or earlier.
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
        return true;
    } catch (...) {
        return false;
    }
}

bool CLAP_ABI params_text_to_value(const clap_plugin* plugin, clap_id id, const char* text, double* out) noexcept {
    Instance* self = Instance::usable(plugin, "params.text_to_value");
    if (!self || !text || !out) return false;
    const auto index = index_of(self, id);
    if (!index) return false;
    const std::string_view view(text);
    // Text from the host is checked to be valid UTF-8 before the parser sees it. On any failure
    // the output is left untouched.
    if (!model::unicode::valid_utf8(view)) return false;
    const auto value = self->table()[*index].parse(view);
    if (!value) return false;
    *out = double(*value);
    return true;
}

void CLAP_ABI params_flush(const clap_plugin* plugin, const clap_input_events* in,
                           const clap_output_events* out) noexcept {
    Instance* self = Instance::usable(plugin, "params.flush");
    if (!self) return;
    // While active the link lives in the processor, so the flush has to go there.
    if (self->active()) {
        self->processor->flush(in, out);
        return;
    }
    MainThread& main = *self->main;
    // Editor changes go out before the host's events are read, so a host value for the same
    // parameter is published after them. There is no engine to update while inactive.
    if (main.link) main.link->ui_to_host(self->table(), out, nullptr);
    if (in && in->size && in->get) {
        const std::uint32_t count = in->size(in);
        for (std::uint32_t i = 0; i < count; ++i) {
            // Events that are not values for a known parameter come back empty and are skipped.
            const auto change = param_value(in->get(in, i), self->shared->ids, self->table());
            if (change && main.link) main.link->engine_end().publish_host(change->index, change->value);
        }
    }
    // Pumped after the loop, so that the editor can pick up what was just published. A busy editor
    // is skipped, not waited for.
    if (auto editor = main.editor.try_borrow_mut()) {
        try {
            (*editor)->pump();
        } catch (...) {
        }
    }
}

constexpr clap_plugin_params PARAMS{
    &params_count, &params_get_info, &params_get_value, &params_value_to_text, &params_text_to_value, &params_flush,
};

}  // namespace

const clap_plugin_params* params_extension() noexcept { return &PARAMS; }

}  // namespace loomcanvas::clap
