/*
 * Carries editor state between the atom ports and the host's state calls. Messages on the control
 * port update m_latest, and publish copies it into a spare slot and swaps that slot with the
 * middle one; newest swaps the middle slot with the reader's. The three slot indices therefore
 * always stay distinct, and neither side waits for the other. A request or a restore raises
 * m_answer, which exchange turns into one event on the notify port once the buffer is large
 * enough.
 */
#include "ui_state_store.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <lv2/atom/util.h>

#include <loomcanvas/lv2/uris.hpp>
#include <loomcanvas/model/zoom.hpp>

namespace loomcanvas::lv2 {

// The size of `other` must be within CAPACITY. Bytes past `size` keep their old content, so
// readers must stop there.
void UiSnapshot::assign(const UiSnapshot& other) noexcept {
    present = other.present;
    zoom = other.zoom;
    has_zoom = other.has_zoom;
    size = other.size;
    std::memcpy(bytes.data(), other.bytes.data(), other.size);
}

UiStateStore::UiStateStore(std::string_view plugin_uri, const LV2_URID_Map& map)
    : m_latest(std::make_unique<UiSnapshot>()) {
    auto urid = [&](const std::string& uri) { return map.map(map.handle, uri.c_str()); };
    m_urids = Urids{
        urid(uris::ui_state(plugin_uri)), urid(uris::ui_request(plugin_uri)),
        urid(uris::ui_pairs(plugin_uri)), urid(uris::zoom(plugin_uri)),
        urid(LV2_ATOM__Chunk),            urid(LV2_ATOM__Float),
        urid(LV2_ATOM__Object),           urid(LV2_ATOM__Sequence),
    };
    lv2_atom_forge_init(&m_forge, const_cast<LV2_URID_Map*>(&map));
    for (auto& slot : m_slots) slot = std::make_unique<UiSnapshot>();
}

void UiStateStore::publish() noexcept {
    m_slots[m_back]->assign(*m_latest);
    // From the initial back 0, middle 1, front 2, the first publish leaves middle 4 (slot 0 with
    // FRESH) and back 1. A second publish before any read takes slot 0 back and reuses it, so the
    // reader skips the older snapshot.
    const std::uint32_t old = m_middle.exchange(m_back | FRESH, std::memory_order_acq_rel);
    m_back = old & ~FRESH;
}

const UiSnapshot& UiStateStore::newest() noexcept {
    // Without FRESH the middle slot holds nothing newer, and swapping would bring back an older
    // snapshot.
    if (m_middle.load(std::memory_order_acquire) & FRESH) {
        const std::uint32_t old = m_middle.exchange(m_front, std::memory_order_acq_rel);
        m_front = old & ~FRESH;
    }
    return *m_slots[m_front];
}

void UiStateStore::restore(const UiSnapshot& snapshot) noexcept {
    // This writes m_latest and, through publish, m_back, both of which belong to the audio thread;
    // hence the rule against running beside exchange.
    m_latest->assign(snapshot);
    publish();
    m_answer.store(true, std::memory_order_release);
}

void UiStateStore::take(const LV2_Atom_Object* object) noexcept {
    if (object->body.otype == m_urids.ui_request) {
        m_answer.store(true, std::memory_order_relaxed);
        return;
    }
    if (object->body.otype != m_urids.ui_state) return;
    const LV2_Atom* pairs = nullptr;
    const LV2_Atom* zoom = nullptr;
    lv2_atom_object_get(object, m_urids.ui_pairs, &pairs, m_urids.zoom, &zoom, 0);
    // A message that does not fit is refused whole rather than kept in part.
    if (pairs && (pairs->type != m_urids.atom_chunk || pairs->size > UiSnapshot::CAPACITY)) return;
    UiSnapshot& latest = *m_latest;
    // Absent parts keep their earlier value: a message with only a zoom leaves the pairs alone,
    // and an unusable zoom does not stop the pairs from being published.
    latest.present = true;
    if (pairs) {
        latest.size = pairs->size;
        std::memcpy(latest.bytes.data(), LV2_ATOM_BODY_CONST(pairs), pairs->size);
    }
    if (zoom && zoom->type == m_urids.atom_float && zoom->size >= sizeof(float)) {
        const float z = reinterpret_cast<const LV2_Atom_Float*>(zoom)->body;
        if (std::isfinite(z)) {
            latest.zoom = model::nearest_zoom(z);
            latest.has_zoom = true;
        }
    }
    publish();
}

void UiStateStore::answer() noexcept {
    const UiSnapshot& latest = *m_latest;
    LV2_Atom_Forge_Frame frame;
    if (!lv2_atom_forge_frame_time(&m_forge, 0)) return;
    if (!lv2_atom_forge_object(&m_forge, &frame, 0, m_urids.ui_state)) return;
    lv2_atom_forge_key(&m_forge, m_urids.ui_pairs);
    lv2_atom_forge_atom(&m_forge, latest.size, m_urids.atom_chunk);
    lv2_atom_forge_write(&m_forge, latest.bytes.data(), latest.size);
    if (latest.has_zoom) {
        lv2_atom_forge_key(&m_forge, m_urids.zoom);
        lv2_atom_forge_float(&m_forge, latest.zoom);
    }
    lv2_atom_forge_pop(&m_forge, &frame);
}

void UiStateStore::exchange(const LV2_Atom_Sequence* control, LV2_Atom_Sequence* notify) noexcept {
    if (control && control->atom.type == m_urids.atom_sequence) {
        LV2_ATOM_SEQUENCE_FOREACH(control, event) {
            if (event->body.type == m_urids.atom_object) {
                take(reinterpret_cast<const LV2_Atom_Object*>(&event->body));
            }
        }
    }
    if (!notify) return;
    // The host gives the buffer's capacity as the sequence's size.
    const std::uint32_t capacity = notify->atom.size;
    // The capacity had to be read before this point, because writing the sequence head replaces
    // atom.size.
    lv2_atom_forge_set_buffer(&m_forge, reinterpret_cast<std::uint8_t*>(notify), capacity);
    LV2_Atom_Forge_Frame sequence;
    if (!lv2_atom_forge_sequence_head(&m_forge, &sequence, 0)) return;
    // An answer the buffer cannot hold waits for a larger one.
    const std::uint32_t needed = 128 + m_latest->size;
    // Headers and zoom take 80 bytes and padding the pairs up to 7 more, so 128 covers them; 1000
    // bytes of pairs need a capacity of 1128. Testing the capacity first keeps m_answer set when
    // the answer does not fit.
    if (capacity >= needed && m_answer.exchange(false, std::memory_order_acq_rel)) answer();
    lv2_atom_forge_pop(&m_forge, &sequence);
}

}  // namespace loomcanvas::lv2
