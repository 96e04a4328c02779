#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <loomcanvas/bridge/link.hpp>

namespace loomcanvas::vst3 {

// Where the editor's edits go: the controller, which tells the host.
class EditSink {
public:
    virtual void editor_begin(std::uint32_t index) noexcept = 0;
    virtual void editor_set(std::uint32_t index, float value) noexcept = 0;
    virtual void editor_end(std::uint32_t index) noexcept = 0;
    // A whole set of values, such as a preset, as one change.
    virtual void editor_load(std::span<const float> values) noexcept = 0;
    // The edits between these two are one change for the host's undo.
    virtual void editor_group(bool open) noexcept = 0;

protected:
    ~EditSink() = default;
};

// The editor's link in a VST3 controller: edits and gestures become the
// host's beginEdit/performEdit/endEdit, and the values the host gives the
// controller come back as host values. Main thread only; no telemetry.
class EditLink final : public bridge::EngineLink {
public:
    EditLink(EditSink& sink, std::size_t count) : m_sink(sink), m_pending(count) {}

    void send(const bridge::Message& message) noexcept override;
    void poll_host(bridge::HostValueFn callback) override;
    void load(std::span<const float> values) noexcept override { m_sink.editor_load(values); }
    bridge::TelemetryReader* telemetry() noexcept override { return nullptr; }
    void begin_group() noexcept override { m_sink.editor_group(true); }
    void end_group() noexcept override { m_sink.editor_group(false); }

    // A value the host set, for the editor's next poll.
    void host_value(std::uint32_t index, float value) noexcept {
        if (index < m_pending.size()) m_pending[index] = value;
    }

private:
    EditSink& m_sink;
    std::vector<std::optional<float>> m_pending;
};

}  // namespace loomcanvas::vst3
