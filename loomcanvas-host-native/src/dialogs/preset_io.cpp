#include <loomcanvas/host_native/preset_io.hpp>

#include "preset_files.hpp"

#include <loomcanvas/model/text_file.hpp>

#include <utility>

namespace loomcanvas::host_native {

namespace {

constexpr std::string_view LIBRARY_EXTENSION = "presetbank";
constexpr std::string_view COULDNT_IMPORT = "Couldn't import: ";
constexpr std::string_view COULDNT_EXPORT = "Couldn't export: ";

// The text after the last dot of the name's last component, as for a path.
std::string_view extension_of(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

IoEvent message(std::string_view prefix, std::string_view reason) {
    return IoEvent{IoEvent::Message{std::string(prefix) + std::string(reason)}};
}

}  // namespace

NativePresetIo::NativePresetIo(DialogParent window) : m_window(window) {}

// An open dialog is abandoned with the service: its outcome is never reported.
NativePresetIo::~NativePresetIo() = default;

void NativePresetIo::export_text(std::string_view default_name, std::string_view text) {
    const bool library = extension_of(default_name) == LIBRARY_EXTENSION;
    FileDialog dialog;
    dialog.kind = DialogKind::Save;
    dialog.title = library ? "Export User Presets" : "Export Preset";
    dialog.parent = m_window.x11_window;
    dialog.default_name = std::string(default_name);
    dialog.filters = {library ? FileFilter{"Preset library", {"presetbank"}} : FileFilter{"Preset", {"preset"}}};
    start(std::move(dialog), std::string(text));
}

void NativePresetIo::import() {
    FileDialog dialog;
    dialog.kind = DialogKind::Open;
    dialog.title = "Import Presets";
    dialog.parent = m_window.x11_window;
    dialog.filters = {FileFilter{"Preset or library", {"preset", "presetbank"}}};
    start(std::move(dialog), std::nullopt);
}

void NativePresetIo::start(FileDialog dialog, std::optional<std::string> text) {
    // One dialog at a time; a request made meanwhile is dropped.
    if (m_pending) return;
    m_pending = Pending{start_dialog(std::move(dialog)), std::move(text)};
}

std::optional<IoEvent> NativePresetIo::take_event() {
    if (m_pending) {
        DialogState state = m_pending->dialog->poll();
        if (!std::holds_alternative<dialog::Running>(state)) {
            Pending finished = std::move(*m_pending);
            m_pending.reset();
            finish(std::move(finished), state);
        }
    }
    if (m_events.empty()) return std::nullopt;
    IoEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

void NativePresetIo::finish(Pending pending, const DialogState& state) {
    const bool importing = !pending.export_text.has_value();
    const std::string_view prefix = importing ? COULDNT_IMPORT : COULDNT_EXPORT;
    if (const auto* failed = std::get_if<dialog::Failed>(&state)) {
        m_events.push_back(message(prefix, failed->reason));
        return;
    }
    const auto& chosen = std::get<dialog::Chosen>(state);
    // A cancelled dialog reports nothing.
    if (!chosen.path) return;
    if (importing) {
        model::Result<std::string> text = model::read_text_file(*chosen.path);
        if (!text) {
            m_events.push_back(message(prefix, text.error()));
        } else {
            m_events.push_back(IoEvent{IoEvent::Imported{std::move(*text)}});
        }
        return;
    }
    model::Status written = write_export_file(*chosen.path, *pending.export_text);
    if (!written) {
        m_events.push_back(message(prefix, written.error()));
    } else {
        m_events.push_back(IoEvent{IoEvent::Exported{shown_file_name(*chosen.path)}});
    }
}

}  // namespace loomcanvas::host_native
