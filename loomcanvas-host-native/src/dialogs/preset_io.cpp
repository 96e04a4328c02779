#include <loomcanvas/host_native/preset_io.hpp>

#include "preset_files.hpp"

#include <loomcanvas/model/text_file.hpp>
#include <loomcanvas/model/unicode.hpp>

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

// Where an export goes and the name of the preset inside. A name typed
// without an extension gets the request's; the dialog asked about replacing
// the name as typed, not that one, so an existing file of that name is kept.
struct ExportTarget {
    std::filesystem::path path;
    std::string name;
    Replace replace = Replace::Allowed;
};

ExportTarget export_target(const std::filesystem::path& chosen, const std::string& extension) {
    const std::string file = shown_file_name(chosen);
    const std::string_view typed = extension_of(file);
    if (typed.empty()) {
        std::filesystem::path extended = chosen;
        extended += "." + extension;
        return {std::move(extended), file, Replace::Never};
    }
    std::string name = file;
    if (model::unicode::ascii_iequal(typed, extension)) name.resize(file.size() - typed.size() - 1);
    return {chosen, std::move(name), Replace::Allowed};
}

IoEvent message(std::string_view prefix, std::string_view reason) {
    return IoEvent{IoEvent::Message{std::string(prefix) + std::string(reason)}};
}

}  // namespace

NativePresetIo::NativePresetIo(DialogParent window, DialogTimes times) : m_window(std::move(window)), m_times(times) {}

// An open dialog is closed with the service: its outcome is never reported.
NativePresetIo::~NativePresetIo() = default;

void NativePresetIo::detach() {
    m_pending.reset();
    m_window.top_level = nullptr;
}

void NativePresetIo::export_text(std::string_view default_name, ExportText text) {
    const bool library = extension_of(default_name) == LIBRARY_EXTENSION;
    FileDialog dialog;
    dialog.kind = DialogKind::Save;
    dialog.title = library ? "Export User Presets" : "Export Preset";
    dialog.default_name = std::string(default_name);
    dialog.filters = {library ? FileFilter{"Preset library", {"presetbank"}} : FileFilter{"Preset", {"preset"}}};
    start(std::move(dialog), std::move(text), library ? "presetbank" : "preset");
}

void NativePresetIo::import() {
    FileDialog dialog;
    dialog.kind = DialogKind::Open;
    dialog.title = "Import Presets";
    dialog.filters = {FileFilter{"Preset or library", {"preset", "presetbank"}}};
    start(std::move(dialog), nullptr, {});
}

void NativePresetIo::start(FileDialog dialog, ExportText text, std::string extension) {
    // One dialog at a time. The open one may be hidden behind the host, so
    // the user is told rather than left wondering.
    if (m_pending) {
        m_events.push_back(IoEvent{IoEvent::Message{std::string(ALREADY_OPEN)}});
        return;
    }
    // The host's top-level window, as it is now: the host may have moved the
    // editor into another window since it opened.
    dialog.parent = m_window.x11_window;
    if (m_window.top_level) {
        if (const std::uint32_t top = m_window.top_level(); top != 0) dialog.parent = top;
    }
    dialog.times = m_times;
    m_pending = Pending{start_dialog(std::move(dialog)), std::move(text), std::move(extension), std::nullopt};
}

void NativePresetIo::notice_waiting(Pending& pending, const dialog::Running& running) {
    if (!running.waiting) {
        pending.next_notice.reset();
        return;
    }
    // Repeated while the wait lasts, as a flash text is shown only for a moment.
    const auto now = std::chrono::steady_clock::now();
    if (pending.next_notice && now < *pending.next_notice) return;
    pending.next_notice = now + m_times.notice;
    m_events.push_back(IoEvent{IoEvent::Message{std::string(WAITING)}});
}

std::optional<IoEvent> NativePresetIo::take_event() {
    if (m_pending) {
        DialogState state = m_pending->dialog->poll();
        if (const auto* running = std::get_if<dialog::Running>(&state)) {
            notice_waiting(*m_pending, *running);
        } else {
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
    const bool importing = !pending.export_text;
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
    const ExportTarget target = export_target(*chosen.path, pending.extension);
    // The sound as it is now that the user has confirmed, named after the file.
    model::Result<std::string> text = pending.export_text(target.name);
    if (!text) {
        m_events.push_back(message(prefix, text.error()));
        return;
    }
    model::Status written = write_export_file(target.path, *text, target.replace);
    if (!written) {
        m_events.push_back(message(prefix, written.error()));
    } else {
        m_events.push_back(IoEvent{IoEvent::Exported{shown_file_name(target.path)}});
    }
}

}  // namespace loomcanvas::host_native
