#pragma once

#include <loomcanvas/host_native/file_dialog.hpp>
#include <loomcanvas/presets/preset_io.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace loomcanvas::host_native {

// The editor window that native dialogs belong to.
struct DialogParent {
    explicit DialogParent(std::uint32_t window, std::function<std::uint32_t()> find_top_level = nullptr)
        : x11_window(window), top_level(std::move(find_top_level)) {}

    std::uint32_t x11_window = 0;
    // Finds the host's top-level window that holds the editor, asked at each
    // request so that the dialog stays above the host; none, or an answer of
    // 0, parents the dialog to the editor window itself.
    std::function<std::uint32_t()> top_level;
};

// Preset import and export through the native file dialogs. One dialog at a
// time: a request made while one is open is answered with a message saying
// so. Outcomes are collected by take_event, which the editor calls on every
// tick and which never waits. Main thread only. Destroying the service, or
// detaching it from its closed window, closes an open dialog.
class NativePresetIo final : public PresetIo {
public:
    explicit NativePresetIo(DialogParent window, DialogTimes times = {});
    NativePresetIo(const NativePresetIo&) = delete;
    NativePresetIo& operator=(const NativePresetIo&) = delete;
    ~NativePresetIo() override;

    void export_text(std::string_view default_name, ExportText text) override;
    void import() override;
    std::optional<IoEvent> take_event() override;

    // The editor window closed: an open dialog is closed (its outcome is never
    // reported) and no later dialog looks for the window's top level.
    void detach();

    [[nodiscard]] const DialogParent& window() const { return m_window; }
    [[nodiscard]] bool dialog_open() const { return m_pending.has_value(); }

    static constexpr std::string_view ALREADY_OPEN = "A file dialog is already open";
    static constexpr std::string_view WAITING = "Waiting for the file dialog\u2026";

private:
    struct Pending {
        std::unique_ptr<PendingDialog> dialog;
        // What an export writes; none for an import.
        ExportText export_text;
        // The extension a chosen name without one gets.
        std::string extension;
        // When the user is next told that the dialog is being waited for.
        std::optional<std::chrono::steady_clock::time_point> next_notice;
    };
    void start(FileDialog dialog, ExportText text, std::string extension);
    void finish(Pending pending, const DialogState& state);
    void notice_waiting(Pending& pending, const dialog::Running& running);

    DialogParent m_window;
    DialogTimes m_times;
    std::optional<Pending> m_pending;
    std::deque<IoEvent> m_events;
};

}  // namespace loomcanvas::host_native
