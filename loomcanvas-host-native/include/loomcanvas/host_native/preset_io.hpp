#pragma once

#include <loomcanvas/host_native/file_dialog.hpp>
#include <loomcanvas/presets/preset_io.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace loomcanvas::host_native {

// The editor window that native dialogs are parented to.
struct DialogParent {
    std::uint32_t x11_window = 0;
};

// Preset import and export through the native file dialogs. One dialog at a
// time: a request made while one is open is dropped. Outcomes are collected
// by take_event, which the editor calls on every tick and which never waits.
// Main thread only. Destroying the service abandons an open dialog.
class NativePresetIo final : public PresetIo {
public:
    explicit NativePresetIo(DialogParent window);
    NativePresetIo(const NativePresetIo&) = delete;
    NativePresetIo& operator=(const NativePresetIo&) = delete;
    ~NativePresetIo() override;

    void export_text(std::string_view default_name, std::string_view text) override;
    void import() override;
    std::optional<IoEvent> take_event() override;

    [[nodiscard]] const DialogParent& window() const { return m_window; }
    [[nodiscard]] bool dialog_open() const { return m_pending.has_value(); }

private:
    struct Pending {
        std::unique_ptr<PendingDialog> dialog;
        // The text to write for an export; none for an import.
        std::optional<std::string> export_text;
    };
    void start(FileDialog dialog, std::optional<std::string> text);
    void finish(Pending pending, const DialogState& state);

    DialogParent m_window;
    std::optional<Pending> m_pending;
    std::deque<IoEvent> m_events;
};

}  // namespace loomcanvas::host_native
