/*
 * Carries what the editor sends over the bridge to the host's output events and, if there is one,
 * to the engine. ui_to_host() deals with bulk changes first by re-reading the whole shared store,
 * then handles queued messages in order, and last closes gestures a bulk change would leave open.
 * The link's value array is updated along the way, and its gesture marks keep the begin and end
 * events sent to the host in pairs.
 */
#include <loomcanvas/clap/link.hpp>

namespace loomcanvas::clap {

// The size is read from m_end, as the parameter has been moved from by then. This needs m_end to
// be declared before m_gestures.
Link::Link(bridge::EngineEnd engine_end)
    : m_end(std::move(engine_end)), m_gestures(m_end.values().size(), 0) {}

void push_param_value(const clap_output_events* out, std::uint32_t param_id, float value) noexcept {
    if (!out || !out->try_push) return;
    clap_event_param_value event{};
    event.header.size = sizeof event;
    event.header.time = 0;
    event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    event.header.type = CLAP_EVENT_PARAM_VALUE;
    event.header.flags = 0;
    event.param_id = param_id;
    event.cookie = nullptr;
    // In CLAP -1 is the wildcard: the value belongs to the parameter as a whole, not to one note,
    // port, channel or key.
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = double(value);
    out->try_push(out, &event.header);
}

void push_gesture(const clap_output_events* out, std::uint16_t type, std::uint32_t param_id) noexcept {
    if (!out || !out->try_push) return;
    clap_event_param_gesture event{};
    event.header.size = sizeof event;
    event.header.time = 0;
    event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    event.header.type = type;
    event.header.flags = 0;
    event.param_id = param_id;
    out->try_push(out, &event.header);
}

void Link::take_whole_store(std::span<const model::ParamSpec> table, const clap_output_events* out,
                            bridge::Engine* engine, bool announce) noexcept {
    m_end.drain();
    const auto values = m_end.values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = m_end.shared().store_value(i);
        // The engine is null while the plug-in is inactive; the value array is filled all the
        // same.
        if (engine) engine->set_param(std::uint32_t(i), values[i]);
        // Only an index within the table has an id to announce.
        if (announce && i < table.size()) push_param_value(out, table[i].id, values[i]);
    }
}

void Link::ui_to_host(std::span<const model::ParamSpec> table, const clap_output_events* out,
                      bridge::Engine* engine) noexcept {
    const bool loaded = m_end.take_load();
    // A load is passed on without events, whereas a resync sends the host every value that has a
    // table entry.
    if (loaded) take_whole_store(table, out, engine, false);
    const bool resynced = m_end.take_resync();
    if (resynced) take_whole_store(table, out, engine, true);

    const auto values = m_end.values();
    while (const auto message = m_end.pop()) {
        const std::uint32_t i = message->index;
        switch (message->kind) {
        case bridge::MessageKind::Set:
            // The value array and the table are both indexed below, so a record outside either is
            // dropped.
            if (i >= values.size() || i >= table.size()) break;
            values[i] = message->value;
            if (engine) engine->set_param(i, message->value);
            push_param_value(out, table[i].id, message->value);
            break;
        case bridge::MessageKind::BeginGesture:
            // Only a change from 0 to 1 is reported. Begin, Begin, End for one parameter thus
            // sends one begin and one end, and an End without a Begin sends nothing.
            if (i < m_gestures.size() && i < table.size() && m_gestures[i] == 0) {
                m_gestures[i] = 1;
                push_gesture(out, CLAP_EVENT_PARAM_GESTURE_BEGIN, table[i].id);
            }
            break;
        case bridge::MessageKind::EndGesture:
            if (i < m_gestures.size() && i < table.size() && m_gestures[i] == 1) {
                m_gestures[i] = 0;
                push_gesture(out, CLAP_EVENT_PARAM_GESTURE_END, table[i].id);
            }
            break;
        case bridge::MessageKind::Page:
            if (message->group < PAGE_SLOTS) m_pages[message->group] = message->page;
            break;
        case bridge::MessageKind::PresetLoaded:
            break;
        }
    }

    // No host gesture may stay open across a bulk change.
    if (loaded || resynced) {
        // Runs after the queue is empty, so gestures begun by messages just handled are closed
        // too. An End that arrives later finds 0 and sends nothing.
        for (std::size_t i = 0; i < m_gestures.size() && i < table.size(); ++i) {
            if (m_gestures[i] != 0) {
                m_gestures[i] = 0;
                push_gesture(out, CLAP_EVENT_PARAM_GESTURE_END, table[i].id);
            }
        }
    }
}

}  // namespace loomcanvas::clap
