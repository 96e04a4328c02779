#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The native file-dialog service: save and open dialogs for one file, shown by
// the desktop's file chooser portal, else by zenity, else by kdialog. A dialog
// runs outside the calling thread; its answer is polled without waiting.
namespace loomcanvas::host_native {

// A display name and extensions written without the dot.
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
};

enum class DialogKind : std::uint8_t { Save, Open };

// How long a dialog service may take to say that it shows the dialog: after
// `notice` the dialog counts as waited for, after `give_up` the service as
// not answering.
struct DialogTimes {
    std::chrono::milliseconds notice{2000};
    std::chrono::milliseconds give_up{25000};
};

struct FileDialog {
    DialogKind kind = DialogKind::Open;
    std::string title;
    // The X11 window the dialog belongs to; 0 for none.
    std::uint32_t parent = 0;
    // Offered as the file's name in a save dialog; empty for none.
    std::string default_name;
    std::vector<FileFilter> filters;
    DialogTimes times{};
};

namespace dialog {
struct Running {
    // The service has not yet said that it shows the dialog, for longer than
    // the dialog's notice time.
    bool waiting = false;
};
// The user's answer: a path exactly as the dialog gave it, or none when the
// user cancelled.
struct Chosen {
    std::optional<std::filesystem::path> path;
};
// The dialog could not be shown or gave no usable answer; `reason` is a short
// text for the user.
struct Failed {
    std::string reason;
};
}  // namespace dialog

using DialogState = std::variant<dialog::Running, dialog::Chosen, dialog::Failed>;

// An open dialog. Destroying it while it runs abandons it: the dialog is
// closed, no child process is left behind and no bus match stays registered.
class PendingDialog {
public:
    virtual ~PendingDialog() = default;
    // Checks once whether the dialog has finished; never waits. Once finished
    // the same answer is given again.
    [[nodiscard]] virtual DialogState poll() = 0;
};

// Shows `dialog` with the first service that answers. Returns at once; a
// machine without any dialog service reports that through poll().
[[nodiscard]] std::unique_ptr<PendingDialog> start_dialog(FileDialog dialog);

// The reason given when no dialog service is available.
inline constexpr const char* NO_FILE_DIALOG = "no file dialog is available (install xdg-desktop-portal or zenity)";
// The reason given when the desktop's portal took a request but never showed a dialog.
inline constexpr const char* DIALOG_SILENT = "the desktop's file dialog did not answer";

// Whether this computer plainly has a dialog service: a session bus (where the
// portal may be) or zenity or kdialog on PATH. Looks at the environment and
// the file system only; never waits.
[[nodiscard]] bool file_dialogs_available();

}  // namespace loomcanvas::host_native
