/*
 * Turns the editor's bridge messages into EditSink calls, and passes values stored by host_value
 * back to the editor at its next poll. Both directions go by index into m_pending, which has one
 * slot per parameter.
 */
#include "edit_link.hpp"

#include <utility>

namespace loomcanvas::vst3 {

void EditLink::send(const bridge::Message& message) noexcept {
    const std::uint32_t i = message.index;
    if (i >= m_pending.size() && message.kind != bridge::MessageKind::Page &&
        message.kind != bridge::MessageKind::PresetLoaded) {
        return;
    }
    switch (message.kind) {
    case bridge::MessageKind::Set:
        m_sink.editor_set(i, message.value);
        break;
    case bridge::MessageKind::BeginGesture:
        m_sink.editor_begin(i);
        break;
    case bridge::MessageKind::EndGesture:
        m_sink.editor_end(i);
        break;
    case bridge::MessageKind::Page:
    case bridge::MessageKind::PresetLoaded:
        // Pages live in the editor's UI pairs, which the controller's state keeps.
        break;
    }
}

void EditLink::poll_host(bridge::HostValueFn callback) {
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        // The exchange empties the slot before the callback runs, so a value is delivered once; of
        // several set between two polls, the last one counts.
        if (const auto value = std::exchange(m_pending[i], std::nullopt)) callback(std::uint32_t(i), *value);
    }
}

}  // namespace loomcanvas::vst3
