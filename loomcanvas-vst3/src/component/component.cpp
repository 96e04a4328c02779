/*
 * Presents the audio half of a plug-in to a VST3 host: tables of plain C callbacks find the
 * Component behind `self` and pass each call to its methods. Loaded states and messages from the
 * connected peer write to m_values, which is also handed to the Processor made at each activation.
 * The host has to give a usable sample rate through setup_processing before it activates, and
 * process answers with silence while there is no Processor. The object counts its own references
 * and deletes itself when the last one goes.
 */
#include "component.hpp"

#include <cmath>
#include <limits>
#include <variant>

#include <loomcanvas/plugin/denormals.hpp>
#include <loomcanvas/plugin/engine_start.hpp>
#include <loomcanvas/plugin/host_value.hpp>
#include <loomcanvas/plugin/state.hpp>

#include "../connection/message.hpp"
#include "../params/product_parts.hpp"
#include "../state/stream_io.hpp"
#include "../text/utf16.hpp"

namespace loomcanvas::vst3 {
namespace {

// An arrangement is a set of speaker bits, so comparing for equality accepts exactly left and
// right and nothing wider.
constexpr v3_speaker_arrangement STEREO = V3_SPEAKER_L | V3_SPEAKER_R;

// Null for a null `self`, which is why the callbacks that need the object test the result first.
Component* self_of(void* self) noexcept { return com::owner_of<Component>(self); }


// Only the documented host context is taken; none is needed.
v3_result V3_API initialize(void* self, v3_funknown**) { return self_of(self) ? V3_OK : V3_INVALID_ARG; }
// Stops the engine and lets go of the peer, but the object stays: only the last unref deletes it.
v3_result V3_API terminate(void* self) {
    Component* c = self_of(self);
    if (!c) return V3_INVALID_ARG;
    c->set_active(false);
    c->peer().disconnect();
    return V3_OK;
}
v3_result V3_API get_controller_class_id(void* self, v3_tuid out) {
    Component* c = self_of(self);
    return c && out ? c->controller_class_id(out) : V3_INVALID_ARG;
}
v3_result V3_API set_io_mode(void*, std::int32_t) { return V3_OK; }
std::int32_t V3_API get_bus_count(void* self, std::int32_t media_type, std::int32_t direction) {
    Component* c = self_of(self);
    return c ? c->bus_count(media_type, direction) : 0;
}
v3_result V3_API get_bus_info(void* self, std::int32_t media_type, std::int32_t direction, std::int32_t index,
                              v3_bus_info* out) {
    Component* c = self_of(self);
    return c && out ? c->bus_info(media_type, direction, index, out) : V3_INVALID_ARG;
}
v3_result V3_API get_routing_info(void*, v3_routing_info*, v3_routing_info*) { return V3_NOT_IMPLEMENTED; }
// The on or off flag is not looked at; the call only confirms that the bus exists.
v3_result V3_API activate_bus(void* self, std::int32_t media_type, std::int32_t direction, std::int32_t index,
                              v3_bool) {
    Component* c = self_of(self);
    return c ? c->activate_bus(media_type, direction, index) : V3_INVALID_ARG;
}
v3_result V3_API set_active(void* self, v3_bool state) {
    Component* c = self_of(self);
    return c ? c->set_active(state != 0) : V3_INVALID_ARG;
}
v3_result V3_API set_state(void* self, v3_bstream** stream) {
    Component* c = self_of(self);
    return c ? c->set_state(stream) : V3_INVALID_ARG;
}
v3_result V3_API get_state(void* self, v3_bstream** stream) {
    Component* c = self_of(self);
    return c ? c->get_state(stream) : V3_INVALID_ARG;
}

v3_result V3_API set_bus_arrangements(void*, v3_speaker_arrangement* inputs, std::int32_t input_count,
                                      v3_speaker_arrangement* outputs, std::int32_t output_count) {
    // One stereo bus each way, the only layout we process.
    const bool stereo = input_count == 1 && output_count == 1 && inputs && outputs && inputs[0] == STEREO &&
                        outputs[0] == STEREO;
    // V3_FALSE refuses the layout without changing anything, and get_bus_arrangement goes on
    // answering stereo.
    return stereo ? V3_OK : V3_FALSE;
}
// Both directions have the same single bus, so the direction is ignored and only index 0 is valid.
v3_result V3_API get_bus_arrangement(void*, std::int32_t, std::int32_t index, v3_speaker_arrangement* out) {
    if (!out || index != 0) return V3_INVALID_ARG;
    *out = STEREO;
    return V3_OK;
}
v3_result V3_API can_process_sample_size(void*, std::int32_t size) { return size == V3_SAMPLE_32 ? V3_OK : V3_FALSE; }
std::uint32_t V3_API get_latency_samples(void*) { return 0; }
v3_result V3_API setup_processing(void* self, v3_process_setup* setup) {
    Component* c = self_of(self);
    return c ? c->setup_processing(setup) : V3_INVALID_ARG;
}
// There is nothing to start or stop here, because the engine's life is tied to set_active.
v3_result V3_API set_processing(void* self, v3_bool) { return self_of(self) ? V3_OK : V3_INVALID_ARG; }
v3_result V3_API process(void* self, v3_process_data* data) {
    Component* c = self_of(self);
    return c ? c->process(data) : V3_INVALID_ARG;
}
std::uint32_t V3_API get_tail_samples(void*) { return 0; }

// Filled at compile time. The entries are matched by position, so their order must stay that of
// the interface's declaration.
constexpr v3_component_cpp COMPONENT_TABLE = [] {
    v3_component_cpp t{};
    com::fill_unknown<Component>(t);
    t.base = {&initialize, &terminate};
    t.comp = {&get_controller_class_id, &set_io_mode, &get_bus_count, &get_bus_info, &get_routing_info,
              &activate_bus, &set_active, &set_state, &get_state};
    return t;
}();

// This table has its own three unknown functions, but they reach the same Component, so a
// reference taken through either interface counts for the whole object.
constexpr v3_audio_processor_cpp PROCESSOR_TABLE = [] {
    v3_audio_processor_cpp t{};
    com::fill_unknown<Component>(t);
    t.proc = {&set_bus_arrangements, &get_bus_arrangement, &can_process_sample_size, &get_latency_samples,
              &setup_processing, &set_processing, &process, &get_tail_samples};
    return t;
}();

}  // namespace

// Answers null if the product cannot be made or its parameters yield no ids. The new object starts
// with a count of one, which belongs to the caller.
Component* Component::create(const Module& module) {
    auto product = module.make_dsp();
    if (!product) return nullptr;
    auto ids = ids_of(product->params());
    if (!ids) return nullptr;
    // The factory bank is the editor side's; the processor keeps its values only.
    auto editor = module.make_editor();
    // The span may point into the editor, so `editor` has to live until the constructor has read
    // the bank. Without an editor the bank is empty.
    const auto bank = editor ? editor->factory_presets() : std::span<const model::FactoryPreset>{};
    return new Component(module, std::move(product), std::move(*ids), bank);
}

// Each slot stores `this`, so the object must stay at its address. Members are initialised in the
// order the class declares them: m_product has to come before m_table, which reads it, and m_table
// before m_bank and m_values.
Component::Component(const Module& module, std::unique_ptr<plugin::DspProduct> product, plugin::ParamIds ids,
                     std::span<const model::FactoryPreset> bank)
    : m_component_slot{&COMPONENT_TABLE, this},
      m_processor_slot{&PROCESSOR_TABLE, this},
      m_point_slot{&connection::POINT_TABLE<Component>, this},
      m_module(module),
      m_product(std::move(product)),
      m_table(m_product->params()),
      m_ids(std::move(ids)),
      m_bank(bank, m_table),
      m_values(m_table) {}

Component::~Component() = default;

void* Component::query(const v3_tuid iid) noexcept {
    void* found = nullptr;
    if (com::same_id(iid, v3_funknown_iid) || com::same_id(iid, v3_plugin_base_iid) ||
        com::same_id(iid, v3_component_iid)) {
        // The unknown is answered with the same slot whichever interface was asked, since
        // COM-style callers compare that pointer to tell whether two interfaces belong to one
        // object.
        found = &m_component_slot;
    } else if (com::same_id(iid, v3_audio_processor_iid)) {
        found = &m_processor_slot;
    } else if (com::same_id(iid, v3_connection_point_iid)) {
        found = &m_point_slot;
    }
    // A found interface carries a new reference that the caller must release.
    if (found) ref();
    return found;
}

std::uint32_t Component::unref() noexcept {
    const std::uint32_t left = m_refs.release();
    // No member may be touched after this; the answer comes from the local copy of the count.
    if (left == 0) delete this;
    return left;
}

v3_result Component::controller_class_id(v3_tuid out) const noexcept {
    if (!m_module.identity.vst3_controller_id) return V3_FALSE;
    // The size is taken from the type, because `out` as a parameter is only a pointer.
    std::copy_n(m_module.identity.vst3_controller_id, sizeof(v3_tuid), out);
    return V3_OK;
}

// One audio bus in and one out; any other media type or direction has none. bus_info and
// activate_bus check their index against this count.
std::int32_t Component::bus_count(std::int32_t media_type, std::int32_t direction) const noexcept {
    return media_type == V3_AUDIO && (direction == V3_INPUT || direction == V3_OUTPUT) ? 1 : 0;
}

v3_result Component::bus_info(std::int32_t media_type, std::int32_t direction, std::int32_t index,
                              v3_bus_info* out) const noexcept {
    // A negative index would pass the comparison with the count, so it needs its own test.
    if (bus_count(media_type, direction) <= index || index < 0) return V3_INVALID_ARG;
    *out = v3_bus_info{};
    out->media_type = V3_AUDIO;
    out->direction = direction;
    out->channel_count = 2;
    text::to_utf16(direction == V3_INPUT ? "Input" : "Output", out->bus_name);
    out->bus_type = V3_MAIN;
    out->flags = V3_DEFAULT_ACTIVE;
    return V3_OK;
}

v3_result Component::activate_bus(std::int32_t media_type, std::int32_t direction, std::int32_t index) const noexcept {
    return index >= 0 && index < bus_count(media_type, direction) ? V3_OK : V3_INVALID_ARG;
}

// Only stores the rate: a running Processor keeps the engine it was made with until the next
// activation. A refused setup leaves the earlier rate in place.
v3_result Component::setup_processing(const v3_process_setup* setup) noexcept {
    if (!setup) return V3_INVALID_ARG;
    if (setup->symbolic_sample_size != V3_SAMPLE_32) return V3_FALSE;
    const auto rate = plugin::engine_rate(setup->sample_rate);
    if (!rate) return V3_INVALID_ARG;
    m_sample_rate = *rate;
    return V3_OK;
}

v3_result Component::set_active(bool active) noexcept {
    if (!active) {
        // Does nothing if already inactive, so terminate can call this at any time.
        m_processor.reset();
        return V3_OK;
    }
    if (m_sample_rate <= 0.0f) return V3_NOT_INITIALIZED;
    // The function is noexcept and called from the host, so an exception that got out would end
    // the process; it becomes a result code instead.
    try {
        // A fresh engine each time, as the other builds make one at every activate.
        m_processor.reset();
        // The old Processor is gone before the new one is made, so if this throws the component is
        // left inactive.
        m_processor = std::make_unique<Processor>(m_product->make_engine(m_sample_rate), m_table, m_ids, m_bank,
                                                  m_values);
        return V3_OK;
    } catch (...) {
        return V3_NOMEM;
    }
}

v3_result Component::process(v3_process_data* data) noexcept {
    if (!data) return V3_INVALID_ARG;
    if (data->symbolic_sample_size != V3_SAMPLE_32) return V3_INVALID_ARG;
    // Held until the function returns, so it covers the whole block.
    const plugin::DenormalGuard denormals;
    if (!m_processor) {
        // The host may play the buffers whatever the result says, so they are cleared rather than
        // left with old contents.
        silence(*data);
        return V3_NOT_INITIALIZED;
    }
    m_processor->process(*data);
    return V3_OK;
}

v3_result Component::get_state(v3_bstream** stream) noexcept {
    try {
        std::vector<float> values(m_values.size());
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = m_values.get(i);
        // A failed write answers V3_FALSE, and V3_NOMEM is kept for exceptions.
        return state::write_all(stream, plugin::state::encode(m_table, values, m_ui, m_zoom)) ? V3_OK : V3_FALSE;
    } catch (...) {
        return V3_NOMEM;
    }
}

v3_result Component::set_state(v3_bstream** stream) noexcept {
    try {
        std::vector<std::uint8_t> bytes;
        // The stream is read and decoded in full before any member changes, so a failure up to
        // there leaves the present state whole.
        if (!state::read_all(stream, bytes)) return V3_FALSE;
        auto decoded = plugin::state::decode(bytes, m_ids);
        // A blob of another product, a newer build or cut short changes nothing.
        if (!std::holds_alternative<plugin::state::Decoded>(decoded)) return V3_FALSE;
        auto& loaded = std::get<plugin::state::Decoded>(decoded);
        // A parameter that is not among the loaded values keeps its present one.
        for (const auto& [index, value] : loaded.values) m_values.set(index, plugin::host_value(m_table[index], value));
        m_ui = std::move(loaded.ui);
        // A state without a zoom keeps the current zoom, whereas the editor's data above is
        // replaced in any case.
        if (loaded.zoom) m_zoom = *loaded.zoom;
        // Asked for last, so that whoever acts on the request finds the complete set of values.
        m_values.request_reload();
        return V3_OK;
    } catch (...) {
        return V3_NOMEM;
    }
}

v3_result Component::notify(v3_message** message) noexcept {
    try {
        // Only the value store changes: the engine takes values from its queues,
        // which carry the same changes sample-accurately.
        for (const auto& change : connection::read_values(message)) {
            // An unknown index skips that one change; the rest of the message still counts.
            if (change.index >= m_table.size()) continue;
            // A value that port_value turns down is dropped and the stored one stays.
            if (const auto value = plugin::port_value(m_table[change.index], change.value)) {
                m_values.set(change.index, *value);
            }
        }
        return V3_OK;
    } catch (...) {
        return V3_NOMEM;
    }
}

}  // namespace loomcanvas::vst3
