#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <clap/events.h>

namespace test_host {

// An input event list the host fills before a process call.
class InputEvents {
public:
    InputEvents();
    InputEvents(const InputEvents&) = delete;
    InputEvents& operator=(const InputEvents&) = delete;

    void param_value(std::uint32_t time, std::uint32_t param_id, double value);
    // Any event record; the bytes are copied.
    void push(const clap_event_header& event);
    void clear() { m_events.clear(); }
    [[nodiscard]] std::size_t size() const { return m_events.size(); }
    [[nodiscard]] const clap_input_events* list() const { return &m_list; }

private:
    static std::uint32_t CLAP_ABI size_of(const clap_input_events* list);
    static const clap_event_header* CLAP_ABI get(const clap_input_events* list, std::uint32_t index);

    std::vector<std::unique_ptr<std::uint64_t[]>> m_events;
    clap_input_events m_list;
};

// An output event list that keeps every event the plug-in pushes.
class OutputEvents {
public:
    OutputEvents();
    OutputEvents(const OutputEvents&) = delete;
    OutputEvents& operator=(const OutputEvents&) = delete;

    struct Event {
        std::uint16_t type;
        std::uint32_t param_id;
        double value;  // value events only
        std::uint32_t size;
    };
    [[nodiscard]] const std::vector<Event>& events() const { return m_events; }
    void clear() { m_events.clear(); }
    // When set, every push is refused.
    bool refuse = false;
    [[nodiscard]] const clap_output_events* list() const { return &m_list; }

private:
    static bool CLAP_ABI try_push(const clap_output_events* list, const clap_event_header* event);

    std::vector<Event> m_events;
    clap_output_events m_list;
};

}  // namespace test_host
