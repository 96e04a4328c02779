/*
 * Implements the DSP object's LV2 calls on an Instance that lives from instantiate to cleanup. The
 * host's buffer pointers are stored by connect_port, activate builds the Processor, run hands it
 * those buffers, and deactivate drops it. Parameter values and the editor's state sit in the
 * Instance, outside the Processor, so they outlast a deactivate.
 */
#include "instance.hpp"

#include <cstring>

#include <lv2/log/log.h>
#include <lv2/state/state.h>

#include <loomcanvas/plugin/denormals.hpp>
#include <loomcanvas/plugin/engine_start.hpp>
#include <loomcanvas/lv2/plugin.hpp>
#include <loomcanvas/lv2/ports.hpp>

namespace loomcanvas::lv2 {
namespace {

const void* feature(const LV2_Feature* const* features, const char* uri) noexcept {
    if (!features) return nullptr;
    for (const LV2_Feature* const* f = features; *f; ++f) {
        if ((*f)->URI && std::strcmp((*f)->URI, uri) == 0) return (*f)->data;
    }
    return nullptr;
}

}  // namespace

Instance::Instance(std::unique_ptr<plugin::DspProduct> product_, std::string_view uri_, float sample_rate_,
                   const LV2_URID_Map* map_, const HostLog& log_)
    : product(std::move(product_)), uri(uri_), sample_rate(sample_rate_), map(map_), log(log_) {
    const auto table_ = table();
    // One null pointer per parameter until the host connects the ports; connect_port later reads
    // this size to tell where the parameter ports end.
    ports.params.assign(table_.size(), nullptr);
    values = model::defaults(table_);
    // Without urid:map there is no store, and run then skips the atom exchange.
    if (map) ui_state = std::make_unique<UiStateStore>(uri, *map);
}

LV2_Handle instantiate(plugin::DspFactory make_product, const char* uri, double sample_rate,
                       const LV2_Feature* const* features) noexcept {
    const auto* map_feature = static_cast<const LV2_URID_Map*>(feature(features, LV2_URID__map));
    // A map without its function counts as no map, so later code need only test the pointer.
    const LV2_URID_Map* map = map_feature && map_feature->map ? map_feature : nullptr;
    const HostLog log(uri, static_cast<const LV2_Log_Log*>(feature(features, LV2_LOG__log)), map);
    const auto rate = plugin::engine_rate(sample_rate);
    if (!rate) {
        log.error("invalid sample rate");
        return nullptr;
    }
    try {
        return new Instance(make_product(), uri, *rate, map, log);
    } catch (...) {
        log.error("could not create the plug-in");
        return nullptr;
    }
}

void connect_port(LV2_Handle handle, std::uint32_t port, void* data) noexcept {
    if (!handle) return;
    auto& self = *static_cast<Instance*>(handle);
    Ports& p = self.ports;
    // With 3 parameters, ports 4 to 6 are parameters, 7 is control and 8 is notify; a higher port
    // is ignored.
    const std::size_t n = p.params.size();
    if (port == ports::AUDIO_IN_LEFT || port == ports::AUDIO_IN_RIGHT) {
        p.in[port - ports::AUDIO_IN_LEFT] = static_cast<const float*>(data);
    } else if (port == ports::AUDIO_OUT_LEFT || port == ports::AUDIO_OUT_RIGHT) {
        p.out[port - ports::AUDIO_OUT_LEFT] = static_cast<float*>(data);
    } else if (port >= ports::FIRST_PARAM && port < ports::control(n)) {
        p.params[port - ports::FIRST_PARAM] = static_cast<const float*>(data);
    } else if (port == ports::control(n)) {
        p.control = static_cast<const LV2_Atom_Sequence*>(data);
    } else if (port == ports::notify(n)) {
        p.notify = static_cast<LV2_Atom_Sequence*>(data);
    }
}

void activate(LV2_Handle handle) noexcept {
    if (!handle) return;
    auto& self = *static_cast<Instance*>(handle);
    // The old processor goes before the new engine is made, so a failure leaves none and run plays
    // silence. The new one works on values through a span, so that vector must not be resized
    // while it exists.
    try {
        // A fresh engine each time, as the CLAP build builds one at every activate.
        self.processor.reset();
        self.processor = std::make_unique<Processor>(self.product->make_engine(self.sample_rate), self.table(),
                                                     std::span<float>(self.values));
    } catch (...) {
        self.log.error("could not activate");
    }
}

void run(LV2_Handle handle, std::uint32_t frames) noexcept {
    if (!handle) return;
    auto& self = *static_cast<Instance*>(handle);
    const plugin::DenormalGuard denormals;
    // Comes before the processor check, so the editor's messages are exchanged even when
    // activation failed.
    if (self.ui_state) self.ui_state->exchange(self.ports.control, self.ports.notify);
    if (!self.processor) {
        silence(self.ports, frames);
        return;
    }
    self.processor->run(self.ports, frames);
}

void deactivate(LV2_Handle handle) noexcept {
    if (!handle) return;
    static_cast<Instance*>(handle)->processor.reset();
}

// Also frees a processor that was never deactivated; a null handle does nothing.
void cleanup(LV2_Handle handle) noexcept { delete static_cast<Instance*>(handle); }

const void* extension_data(const char* uri) noexcept {
    if (uri && std::strcmp(uri, LV2_STATE__interface) == 0) return state_interface();
    return nullptr;
}

}  // namespace loomcanvas::lv2
