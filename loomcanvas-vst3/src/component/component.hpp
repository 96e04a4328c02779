#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <loomcanvas/plugin/ui_pairs.hpp>
#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/plugin/param_ids.hpp>
#include <loomcanvas/vst3/plugin.hpp>
#include <loomcanvas/vst3/vst3_api.hpp>

#include "../com.hpp"
#include "../connection/point.hpp"
#include "../processor/processor.hpp"
#include "../programs/bank.hpp"
#include "../processor/shared_values.hpp"

namespace loomcanvas::vst3 {

// The audio processor class: IComponent and IAudioProcessor over one product.
// Pinned: its interface slots are handed to the host.
class Component {
public:
    // Main thread; null with nothing built when the product's table is unusable.
    static Component* create(const Module& module);
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The interface the host asked for, with a reference added; null when we lack it.
    void* query(const v3_tuid iid) noexcept;
    std::uint32_t ref() noexcept { return m_refs.add(); }
    std::uint32_t unref() noexcept;

    // The IComponent and IAudioProcessor calls, main thread unless said.
    v3_result controller_class_id(v3_tuid out) const noexcept;
    std::int32_t bus_count(std::int32_t media_type, std::int32_t direction) const noexcept;
    v3_result bus_info(std::int32_t media_type, std::int32_t direction, std::int32_t index, v3_bus_info* out) const noexcept;
    v3_result activate_bus(std::int32_t media_type, std::int32_t direction, std::int32_t index) const noexcept;
    v3_result set_active(bool active) noexcept;
    v3_result set_state(v3_bstream** stream) noexcept;
    v3_result get_state(v3_bstream** stream) noexcept;
    v3_result setup_processing(const v3_process_setup* setup) noexcept;
    // Audio thread. Real-time safe.
    v3_result process(v3_process_data* data) noexcept;
    // The controller's value changes, as the state must hold them before the next block.
    v3_result notify(v3_message** message) noexcept;
    connection::Peer& peer() noexcept { return m_peer; }

private:
    Component(const Module& module, std::unique_ptr<plugin::DspProduct> product, plugin::ParamIds ids,
              std::span<const model::FactoryPreset> bank);
    ~Component();

    com::Slot<Component> m_component_slot;
    com::Slot<Component> m_processor_slot;
    com::Slot<Component> m_point_slot;
    com::RefCount m_refs;

    const Module& m_module;
    std::unique_ptr<plugin::DspProduct> m_product;
    std::span<const model::ParamSpec> m_table;
    plugin::ParamIds m_ids;
    programs::Bank m_bank;
    SharedValues m_values;
    // What a loaded blob held beyond the values, written back unchanged.
    std::vector<plugin::UiPair> m_ui;
    float m_zoom = 1.0f;
    float m_sample_rate = 0.0f;
    std::unique_ptr<Processor> m_processor;
    connection::Peer m_peer;
};

}  // namespace loomcanvas::vst3
