#pragma once

#include <cstdint>
#include <deque>
#include <ranges>
#include <span>

namespace loomcanvas::model {

// Who made a change: the editor's controls and presets, the host, or undo/redo.
enum class Origin : std::uint8_t { User = 0, Host = 1, Replay = 2 };

enum class EventKind : std::uint8_t { Set = 0, BeginGesture = 1, EndGesture = 2 };

// One change of the model; `value` belongs to Set.
struct ModelEvent {
    EventKind kind = EventKind::Set;
    Origin origin = Origin::User;
    std::uint32_t index = 0;
    float value = 0.0f;

    friend bool operator==(const ModelEvent&, const ModelEvent&) = default;
};

// The model's change log. Events keep absolute positions; each reader holds its
// own cursor (the position after the last event it read), and events every
// reader has read can be dropped.
class EventLog {
public:
    using Events = std::ranges::subrange<std::deque<ModelEvent>::const_iterator>;

    void push(const ModelEvent& event) { m_events.push_back(event); }

    // The events from `cursor` to the end; moves `cursor` to the end. A cursor
    // older than the first retained event starts there. The range is valid
    // until the log changes.
    Events read(std::uint64_t& cursor) const;
    // Drops the events every reader has read.
    void compact(std::span<const std::uint64_t> cursors);

    // Position of the first retained event.
    [[nodiscard]] std::uint64_t base() const noexcept { return m_base; }
    // Position after the last event.
    [[nodiscard]] std::uint64_t end() const noexcept { return m_base + m_events.size(); }
    [[nodiscard]] std::size_t size() const noexcept { return m_events.size(); }

private:
    std::deque<ModelEvent> m_events;
    std::uint64_t m_base = 0;
};

}  // namespace loomcanvas::model
