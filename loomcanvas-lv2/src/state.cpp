/*
 * Saves and restores the editor's pairs and zoom through the LV2 state interface, working on
 * snapshots from the instance's UiStateStore. Saving stores the newest snapshot if one is present.
 * Restoring lays the accepted values over a copy of that snapshot and hands the result back in one
 * call at the end, so a failure on the way leaves the kept state as it was. Without a store, both
 * report success and do nothing.
 */
#include <cmath>
#include <cstring>
#include <string>

#include <lv2/atom/atom.h>
#include <lv2/state/state.h>

#include <loomcanvas/plugin/ui_pairs.hpp>
#include <loomcanvas/model/zoom.hpp>
#include <loomcanvas/lv2/plugin.hpp>

#include "instance.hpp"

// The parameters live in the control ports, which hosts save themselves; the
// state keeps what the editor adds: its UI pairs and its zoom.
namespace loomcanvas::lv2 {
namespace {

LV2_State_Status save(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state, std::uint32_t,
                      const LV2_Feature* const*) noexcept {
    if (!handle || !store) return LV2_STATE_ERR_UNKNOWN;
    auto& self = *static_cast<Instance*>(handle);
    if (!self.ui_state) return LV2_STATE_SUCCESS;
    // The reference stays valid through both store calls: an audio thread publishing meanwhile
    // never writes the slot held here.
    const UiSnapshot& snapshot = self.ui_state->newest();
    if (!snapshot.present) return LV2_STATE_SUCCESS;
    const auto& u = self.ui_state->urids();
    const std::uint32_t flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
    LV2_State_Status status = store(state, u.ui_pairs, snapshot.bytes.data(), snapshot.size, u.atom_chunk, flags);
    if (status == LV2_STATE_SUCCESS && snapshot.has_zoom) {
        status = store(state, u.zoom, &snapshot.zoom, sizeof snapshot.zoom, u.atom_float, flags);
    }
    return status;
}

LV2_State_Status restore(LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle state,
                         std::uint32_t, const LV2_Feature* const*) noexcept {
    if (!handle || !retrieve) return LV2_STATE_ERR_UNKNOWN;
    auto& self = *static_cast<Instance*>(handle);
    if (!self.ui_state) return LV2_STATE_SUCCESS;
    const auto& u = self.ui_state->urids();
    try {
        // A value that is missing, damaged or foreign leaves what it would replace.
        auto snapshot = std::make_unique<UiSnapshot>();
        // Starting from the newest snapshot lets a state that holds only a zoom keep the current
        // pairs, and the reverse.
        snapshot->assign(self.ui_state->newest());
        bool restored = false;
        std::size_t size = 0;
        std::uint32_t type = 0;
        std::uint32_t flags = 0;
        const void* pairs = retrieve(state, u.ui_pairs, &size, &type, &flags);
        // The format word takes the first four bytes, so a shorter value cannot be read; the upper
        // limit keeps the memcpy below inside the buffer.
        if (pairs && type == u.atom_chunk && size >= 4 && size <= UiSnapshot::CAPACITY) {
            const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(pairs), size);
            const std::uint32_t format = plugin::get_u32(bytes, 0);
            if (format > plugin::UI_FORMAT) {
                self.log.error("state version " + std::to_string(format) +
                               " is newer than this build supports (" + std::to_string(plugin::UI_FORMAT) + ")");
                // Leaving here drops the working copy, so a zoom stored beside newer pairs is not
                // applied either.
                return LV2_STATE_ERR_UNKNOWN;
            }
            // Pairs that do not read back are ignored; the zoom still comes back.
            if (format == plugin::UI_FORMAT && plugin::decode_ui_pairs(bytes, 4)) {
                // The format word is copied along with the pairs, so a later save writes the same
                // layout back.
                std::memcpy(snapshot->bytes.data(), pairs, size);
                snapshot->size = std::uint32_t(size);
                restored = true;
            }
        }
        const void* zoom = retrieve(state, u.zoom, &size, &type, &flags);
        if (zoom && type == u.atom_float && size == sizeof(float)) {
            float z = 0.0f;
            // memcpy reads the float without relying on the alignment of the host's pointer.
            std::memcpy(&z, zoom, sizeof z);
            // A zoom off the steps (1e30, 1e-30) is snapped, never kept.
            if (std::isfinite(z) && z > 0.0f) {
                snapshot->zoom = model::nearest_zoom(z);
                snapshot->has_zoom = true;
                restored = true;
            }
        }
        // When nothing was accepted, the store is not called and no answer to the editor is
        // raised.
        if (restored) {
            snapshot->present = true;
            self.ui_state->restore(*snapshot);
        }
        return LV2_STATE_SUCCESS;
    } catch (...) {
        // Allocating the snapshot or building the message can throw, and an exception leaving this
        // noexcept function would end the process.
        self.log.error("could not read state");
        return LV2_STATE_ERR_UNKNOWN;
    }
}

constexpr LV2_State_Interface STATE{&save, &restore};

}  // namespace

const void* state_interface() noexcept { return &STATE; }

}  // namespace loomcanvas::lv2
