/*
 * Feeds a plug-in prepared CLAP events and records the ones it sends back. Each list is a C struct
 * whose ctx points to its owner, so the owner must keep its address while the list is in use.
 * Input events are returned in push order, unsorted, so push them by ascending time.
 */
#include <test_host/events.hpp>

#include <cstring>

namespace test_host {

InputEvents::InputEvents() : m_list{this, &InputEvents::size_of, &InputEvents::get} {}

void InputEvents::push(const clap_event_header& event) {
    // Rounds up to whole 8-byte words, which keeps each copied event aligned: 20 bytes give 27 / 8
    // = 3 words.
    const std::size_t words = (event.size + 7) / 8;
    auto storage = std::make_unique<std::uint64_t[]>(words == 0 ? 1 : words);
    // Reads event.size bytes from the header's address, so the header must be the front of the
    // complete event.
    std::memcpy(storage.get(), &event, event.size);
    m_events.push_back(std::move(storage));
}

void InputEvents::param_value(std::uint32_t time, std::uint32_t param_id, double value) {
    clap_event_param_value e{};
    e.header.size = sizeof e;
    e.header.time = time;
    e.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    e.header.type = CLAP_EVENT_PARAM_VALUE;
    e.param_id = param_id;
    e.note_id = -1;
    e.port_index = -1;
    e.channel = -1;
    e.key = -1;
    e.value = value;
    push(e.header);
}

std::uint32_t InputEvents::size_of(const clap_input_events* list) {
    return std::uint32_t(static_cast<const InputEvents*>(list->ctx)->m_events.size());
}

const clap_event_header* InputEvents::get(const clap_input_events* list, std::uint32_t index) {
    const auto* self = static_cast<const InputEvents*>(list->ctx);
    if (index >= self->m_events.size()) return nullptr;
    return reinterpret_cast<const clap_event_header*>(self->m_events[index].get());
}

OutputEvents::OutputEvents() : m_list{this, &OutputEvents::try_push} {}

bool OutputEvents::try_push(const clap_output_events* list, const clap_event_header* event) {
    auto* self = static_cast<OutputEvents*>(const_cast<void*>(list->ctx));
    if (self->refuse || !event) return false;
    // A gesture carries no value and keeps 0.0; types not handled below keep param_id 0 as well.
    Event out{event->type, 0, 0.0, event->size};
    if (event->type == CLAP_EVENT_PARAM_VALUE) {
        const auto* v = reinterpret_cast<const clap_event_param_value*>(event);
        out.param_id = v->param_id;
        out.value = v->value;
    } else if (event->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || event->type == CLAP_EVENT_PARAM_GESTURE_END) {
        out.param_id = reinterpret_cast<const clap_event_param_gesture*>(event)->param_id;
    }
    self->m_events.push_back(out);
    return true;
}

}  // namespace test_host
