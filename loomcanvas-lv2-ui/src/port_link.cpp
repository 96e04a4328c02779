/*
 * Carries parameter values between the editor and the host's control ports. Edits go out at once
 * through send and load, while values the host reports wait in m_pending, one slot per parameter,
 * until poll_host hands them to the editor.
 */
#include "port_link.hpp"

#include <loomcanvas/plugin/host_value.hpp>
#include <loomcanvas/lv2/ports.hpp>

namespace loomcanvas::lv2_ui {

PortLink::PortLink(HostPorts host, std::span<const model::ParamSpec> table)
    : m_host(host), m_table(table), m_pending(table.size()) {}

// An index outside the table is dropped; parameter 3 goes to port 7, since the parameters start at
// port 4.
void PortLink::write(std::uint32_t index, float value) noexcept {
    if (index >= m_pending.size() || !m_host.write) return;
    // Protocol 0: a float for a control port.
    m_host.write(m_host.controller, lv2::ports::param(index), sizeof value, 0, &value);
}

void PortLink::send(const bridge::Message& message) noexcept {
    const std::uint32_t i = message.index;
    switch (message.kind) {
    case bridge::MessageKind::Set:
        write(i, message.value);
        break;
    case bridge::MessageKind::BeginGesture:
    case bridge::MessageKind::EndGesture:
        if (i < m_pending.size() && m_host.touch && m_host.touch->touch) {
            m_host.touch->touch(m_host.touch->handle, lv2::ports::param(i),
                                message.kind == bridge::MessageKind::BeginGesture);
        }
        break;
    case bridge::MessageKind::Page:
    case bridge::MessageKind::PresetLoaded:
        // Pages live in the editor's UI pairs, which reach the DSP object as a whole.
        break;
    }
}

void PortLink::poll_host(bridge::HostValueFn callback) {
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        // The slot is emptied before the callback runs, so each reported value is delivered once.
        if (const auto value = std::exchange(m_pending[i], std::nullopt)) callback(std::uint32_t(i), *value);
    }
}

void PortLink::load(std::span<const float> values) noexcept {
    for (std::size_t i = 0; i < values.size() && i < m_pending.size(); ++i) write(std::uint32_t(i), values[i]);
}

void PortLink::host_value(std::uint32_t index, float value) noexcept {
    if (index >= m_pending.size()) return;
    // A newer value replaces one not yet polled; when port_value gives nothing, the slot keeps
    // what it had.
    if (const auto limited = plugin::port_value(m_table[index], value)) m_pending[index] = *limited;
}

}  // namespace loomcanvas::lv2_ui
