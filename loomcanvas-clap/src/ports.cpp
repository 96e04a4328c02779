/*
 * Describes a fixed layout to the host: one stereo main port in each direction, no note ports and
 * no latency. The callbacks keep no state and use the instance only to check its stage.
 */
#include <cstring>

#include "instance.hpp"

namespace loomcanvas::clap {
namespace {

// The unnamed flag tells input from output; both get the same answer.
std::uint32_t CLAP_ABI audio_port_count(const clap_plugin* plugin, bool) noexcept {
    return Instance::usable(plugin, "audio_ports.count") ? 1 : 0;
}

bool CLAP_ABI audio_port_get(const clap_plugin* plugin, std::uint32_t index, bool, clap_audio_port_info* info) noexcept {
    if (!Instance::usable(plugin, "audio_ports.get") || index != 0 || !info) return false;
    *info = clap_audio_port_info{};
    info->id = 0;
    // The record was zeroed above and the copy leaves out the last byte, so the name always ends
    // in a zero.
    std::strncpy(info->name, "main", sizeof info->name - 1);
    info->flags = CLAP_AUDIO_PORT_IS_MAIN;
    info->channel_count = 2;
    info->port_type = CLAP_PORT_STEREO;
    // Names port 0 of the other direction as partner: the host may pass one buffer as both input
    // and output, so processing must allow for that.
    info->in_place_pair = 0;
    return true;
}

// The answers are fixed, but a call on an instance that is not initialised is
// still reported as host misbehaviour.
std::uint32_t CLAP_ABI note_port_count(const clap_plugin* plugin, bool) noexcept {
    (void)Instance::usable(plugin, "note_ports.count");
    return 0;
}
bool CLAP_ABI note_port_get(const clap_plugin* plugin, std::uint32_t, bool, clap_note_port_info*) noexcept {
    (void)Instance::usable(plugin, "note_ports.get");
    return false;
}

std::uint32_t CLAP_ABI latency_get(const clap_plugin* plugin) noexcept {
    (void)Instance::usable(plugin, "latency.get");
    return 0;
}

constexpr clap_plugin_audio_ports AUDIO_PORTS{&audio_port_count, &audio_port_get};
constexpr clap_plugin_note_ports NOTE_PORTS{&note_port_count, &note_port_get};
constexpr clap_plugin_latency LATENCY{&latency_get};

}  // namespace

// The tables are constants with static storage, so the pointers given to the host do not depend on
// an instance.
const clap_plugin_audio_ports* audio_ports_extension() noexcept { return &AUDIO_PORTS; }
const clap_plugin_note_ports* note_ports_extension() noexcept { return &NOTE_PORTS; }
const clap_plugin_latency* latency_extension() noexcept { return &LATENCY; }

}  // namespace loomcanvas::clap
