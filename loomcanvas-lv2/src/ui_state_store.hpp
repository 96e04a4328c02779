#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/urid/urid.h>

namespace loomcanvas::lv2 {

// The editor's state as the DSP object keeps it for the host: the UI pairs
// (a format version, then the binding's pair layout) and the zoom.
struct UiSnapshot {
    static constexpr std::size_t CAPACITY = 65536;
    bool present = false;
    float zoom = 0.0f;
    bool has_zoom = false;
    std::uint32_t size = 0;
    std::array<std::uint8_t, CAPACITY> bytes{};

    [[nodiscard]] std::span<const std::uint8_t> pairs() const noexcept { return {bytes.data(), size}; }
    // Copies what `other` holds (only its used bytes). Real-time safe.
    void assign(const UiSnapshot& other) noexcept;
};

// Keeps the editor's state between the editor (through the atom ports, on
// the audio thread) and the host's state calls (main thread), without a lock:
// the audio thread hands finished snapshots over through a triple buffer, and
// the state's save takes the newest one.
class UiStateStore {
public:
    // Main thread: maps the URIs it needs.
    UiStateStore(std::string_view plugin_uri, const LV2_URID_Map& map);

    // Audio thread: takes the editor's messages from `control` and answers on
    // `notify`; either may be null. Real-time safe.
    void exchange(const LV2_Atom_Sequence* control, LV2_Atom_Sequence* notify) noexcept;

    // State save (main thread, may run beside `exchange`): the newest snapshot.
    const UiSnapshot& newest() noexcept;
    // State restore (never beside `exchange`): replaces the snapshot; the
    // editor, if one listens, hears of it at the next block.
    void restore(const UiSnapshot& snapshot) noexcept;

    struct Urids {
        LV2_URID ui_state, ui_request, ui_pairs, zoom;
        LV2_URID atom_chunk, atom_float, atom_object, atom_sequence;
    };
    [[nodiscard]] const Urids& urids() const noexcept { return m_urids; }

private:
    void take(const LV2_Atom_Object* object) noexcept;
    void publish() noexcept;
    // Writes the newest snapshot as one event (pairs empty when none is kept).
    void answer() noexcept;

    static constexpr std::uint32_t FRESH = 4;

    Urids m_urids{};
    LV2_Atom_Forge m_forge{};
    // Audio thread: the newest snapshot and the slot it fills next.
    std::unique_ptr<UiSnapshot> m_latest;
    std::uint32_t m_back = 0;
    // Handed over: the slot index, with FRESH while the reader has not taken it.
    std::atomic<std::uint32_t> m_middle{1};
    // Main thread: the slot save reads.
    std::uint32_t m_front = 2;
    std::array<std::unique_ptr<UiSnapshot>, 3> m_slots;
    std::atomic<bool> m_answer{false};
};

}  // namespace loomcanvas::lv2
