/*
 * Implements the host's save and load calls for plug-in state. Saving borrows the editor, encodes
 * its values, its interface state and the zoom, and writes the blob to the stream. Loading reads
 * the stream to its end and decodes it before touching the editor, then hands the values over and
 * tells the host to reread them. Failures are logged and returned as false, and exceptions stop at
 * the callbacks.
 */
#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

#include <loomcanvas/controls/controller.hpp>
#include <loomcanvas/plugin/state.hpp>

#include "instance.hpp"

namespace loomcanvas::clap {
namespace {

constexpr std::string_view BUSY = "editor state is busy";
constexpr std::string_view WRITE_FAILED = "could not write state";
constexpr std::string_view READ_FAILED = "could not read state";
constexpr std::string_view INVALID = "invalid state (details on stderr)";

// A stream may take less than it is offered: of 100 bytes it may accept 60, and the next call
// offers the other 40.
bool write_all(const clap_ostream* stream, const std::vector<std::uint8_t>& bytes) {
    if (!stream || !stream->write) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::int64_t n = stream->write(stream, bytes.data() + done, bytes.size() - done);
        // A stream that takes nothing (or more than it was given) can never finish.
        if (n <= 0 || std::uint64_t(n) > bytes.size() - done) return false;
        done += std::size_t(n);
    }
    return true;
}

bool read_all(const clap_istream* stream, std::vector<std::uint8_t>& bytes) {
    if (!stream || !stream->read) return false;
    std::uint8_t chunk[4096];
    for (;;) {
        const std::int64_t n = stream->read(stream, chunk, sizeof chunk);
        // A count above the chunk size would make the insert below read past the array.
        if (n < 0 || std::uint64_t(n) > sizeof chunk) return false;
        // Zero marks the end of the stream, so an empty stream is a successful read of no bytes.
        if (n == 0) return true;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

bool CLAP_ABI state_save(const clap_plugin* plugin, const clap_ostream* stream) noexcept {
    Instance* self = Instance::usable(plugin, "state.save");
    if (!self) return false;
    try {
        // If the editor is already borrowed, the call fails at once instead of waiting.
        auto editor = self->main->editor.try_borrow_mut();
        if (!editor) {
            self->log.error(BUSY);
            return false;
        }
        (*editor)->pump();
        // The whole blob is built before the first write, so a failure in encoding leaves the
        // stream untouched.
        const auto blob = plugin::state::encode(self->table(), (*editor)->values(), (*editor)->ui_state(),
                                                self->main->zoom);
        if (!write_all(stream, blob)) {
            self->log.error(WRITE_FAILED);
            return false;
        }
        return true;
    } catch (...) {
        self->log.error(WRITE_FAILED);
        return false;
    }
}

bool CLAP_ABI state_load(const clap_plugin* plugin, const clap_istream* stream) noexcept {
    Instance* self = Instance::usable(plugin, "state.load");
    if (!self) return false;
    try {
        std::vector<std::uint8_t> bytes;
        if (!read_all(stream, bytes)) {
            self->log.error(READ_FAILED);
            return false;
        }
        auto decoded = plugin::state::decode(bytes, self->shared->ids);
        if (const auto* error = std::get_if<plugin::state::DecodeError>(&decoded)) {
            // The specific reason goes to the detail log, and the error is a fixed text that
            // points there.
            self->log.detail(error->text());
            self->log.error(INVALID);
            return false;
        }
        auto& loaded = std::get<plugin::state::Decoded>(decoded);
        {
            // The inner block ends the borrow before the host is called below. A host that answers
            // the rescan by calling back into the plug-in would otherwise find the editor busy.
            auto editor = self->main->editor.try_borrow_mut();
            if (!editor) {
                self->log.error(BUSY);
                return false;
            }
            (*editor)->pump();
            // All loaded values travel in one change rather than one change per parameter.
            controls::HostState complete;
            for (auto [index, value] : loaded.values) complete.pairs.push_back({index, value});
            (*editor)->handle_host(controls::HostChange{std::move(complete)});
            (*editor)->restore_ui_state(loaded.ui);
        }
        // The params extension is optional on the host's side, so both the table and the function
        // are checked.
        if (self->host_ext.params && self->host_ext.params->rescan) {
            self->host_ext.params->rescan(self->host, CLAP_PARAM_RESCAN_VALUES);
        }
        // State may carry no zoom, in which case the present one stays; an equal zoom causes no
        // call.
        if (loaded.zoom && *loaded.zoom != self->main->zoom) self->set_zoom(*loaded.zoom);
        self->request_flush_if_needed();
        return true;
    } catch (...) {
        self->log.error(READ_FAILED);
        return false;
    }
}

constexpr clap_plugin_state STATE{&state_save, &state_load};

}  // namespace

// The table is a constant with static storage, so the caller must not free it.
const clap_plugin_state* state_extension() noexcept { return &STATE; }

}  // namespace loomcanvas::clap
