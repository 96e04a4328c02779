#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

#include <loomcanvas/plugin/product.hpp>

#include "host_log.hpp"
#include "processor.hpp"
#include "ui_state_store.hpp"

namespace loomcanvas::lv2 {

// The record behind one LV2_Handle. Pinned: its address is handed to the host.
class Instance {
public:
    Instance(std::unique_ptr<plugin::DspProduct> product, std::string_view uri, float sample_rate,
             const LV2_URID_Map* map, const HostLog& log);
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    std::unique_ptr<plugin::DspProduct> product;
    std::string_view uri;
    float sample_rate;
    // Host features; none is required.
    const LV2_URID_Map* map;
    HostLog log;
    Ports ports;
    // The value of every parameter as the engine last took it, in table order.
    std::vector<float> values;
    std::unique_ptr<Processor> processor;
    // What the editor keeps beside the parameters; absent without urid:map.
    std::unique_ptr<UiStateStore> ui_state;

    [[nodiscard]] std::span<const model::ParamSpec> table() const noexcept { return product->params(); }
};

}  // namespace loomcanvas::lv2
