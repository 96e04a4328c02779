#include <loomcanvas/host_native/file_dialog.hpp>

#include "attempt.hpp"

#include <utility>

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
                m_answer = dialog::Failed{NO_FILE_DIALOG};
                break;
            }
            AttemptState state = m_attempt->poll();
            if (std::holds_alternative<dialog::Running>(state)) return dialog::Running{};
            if (std::holds_alternative<Unavailable>(state)) {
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
};

}  // namespace

std::unique_ptr<PendingDialog> start_dialog(FileDialog dialog) {
    return std::make_unique<ChainedDialog>(std::move(dialog));
}

}  // namespace loomcanvas::host_native
