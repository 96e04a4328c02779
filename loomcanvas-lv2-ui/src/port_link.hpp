#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <lv2/ui/ui.h>

#include <loomcanvas/bridge/link.hpp>
#include <loomcanvas/model/param.hpp>

namespace loomcanvas::lv2_ui {

// The host's side of the ports as the editor sees it: where its writes go and
// whether the host takes gesture notes.
struct HostPorts {
    LV2UI_Write_Function write = nullptr;
    LV2UI_Controller controller = nullptr;
    const LV2UI_Touch* touch = nullptr;
};

// The editor's link to the engine in an LV2 UI: edits become control port
// writes, gestures ui:touch notes, and the values the host reports through
// port_event come back as host values. Main thread only.
class PortLink final : public bridge::EngineLink {
public:
    PortLink(HostPorts host, std::span<const model::ParamSpec> table);

    void send(const bridge::Message& message) noexcept override;
    void poll_host(bridge::HostValueFn callback) override;
    void load(std::span<const float> values) noexcept override;
    bridge::TelemetryReader* telemetry() noexcept override { return nullptr; }

    // From port_event: the host's value of parameter `index`; a NaN is
    // ignored and other values limited as the DSP object limits them.
    void host_value(std::uint32_t index, float value) noexcept;

private:
    void write(std::uint32_t index, float value) noexcept;

    HostPorts m_host;
    std::span<const model::ParamSpec> m_table;
    // The newest value the host reported per parameter since the last poll.
    std::vector<std::optional<float>> m_pending;
};

}  // namespace loomcanvas::lv2_ui
