#include <loomcanvas/host_native/file_dialog.hpp>

#include "attempt.hpp"

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

namespace loomcanvas::host_native {

namespace {

using Starter = std::unique_ptr<Attempt> (*)(const FileDialog&);
// The desktop's own chooser first; the tools for desktops without a portal.
constexpr Starter SERVICES[] = {start_portal, start_zenity, start_kdialog};
constexpr std::size_t SERVICE_COUNT = sizeof SERVICES / sizeof SERVICES[0];

class ChainedDialog final : public PendingDialog {
public:
    explicit ChainedDialog(FileDialog dialog) : m_dialog(std::move(dialog)) { start_next(); }

    DialogState poll() override {
        while (!m_answer) {
            if (!m_attempt) {
                m_answer = dialog::Failed{m_silent.empty() ? std::string(NO_FILE_DIALOG) : m_silent};
                break;
            }
            AttemptState state = m_attempt->poll();
            if (const auto* running = std::get_if<dialog::Running>(&state)) return *running;
            if (auto* unavailable = std::get_if<Unavailable>(&state)) {
                if (!unavailable->reason.empty()) m_silent = std::move(unavailable->reason);
                start_next();
                continue;
            }
            // The finished attempt goes now: its child is reaped, its bus closed.
            m_attempt.reset();
            if (auto* chosen = std::get_if<dialog::Chosen>(&state)) {
                m_answer = std::move(*chosen);
            } else {
                m_answer = std::get<dialog::Failed>(std::move(state));
            }
        }
        return *m_answer;
    }

private:
    void start_next() {
        m_attempt.reset();
        while (m_next < SERVICE_COUNT && !m_attempt) m_attempt = SERVICES[m_next++](m_dialog);
    }

    FileDialog m_dialog;
    std::unique_ptr<Attempt> m_attempt;
    std::size_t m_next = 0;
    std::optional<DialogState> m_answer;
    // Why a service that is there gave up, told when no other service shows the dialog.
    std::string m_silent;
};

bool executable_on_path(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view folders = path;
    while (true) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty entry is the current folder, which is no place to look for a dialog.
        if (!folder.empty()) {
            const std::string candidate = std::string(folder) + "/" + std::string(name);
            if (::access(candidate.c_str(), X_OK) == 0) return true;
        }
        if (colon == std::string_view::npos) return false;
        folders.remove_prefix(colon + 1);
    }
}

}  // namespace

bool file_dialogs_available() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus != nullptr && *bus != '\0') return true;
    return executable_on_path("zenity") || executable_on_path("kdialog");
}

std::unique_ptr<PendingDialog> start_dialog(FileDialog dialog) {
    return std::make_unique<ChainedDialog>(std::move(dialog));
}

}  // namespace loomcanvas::host_native
