#pragma once

#include <loomcanvas/host_native/file_dialog.hpp>

#include <memory>
#include <string>
#include <variant>

namespace loomcanvas::host_native {

// One dialog service's try at showing a dialog. A service that turns out to be
// missing only after it was asked (a bus without the portal) answers
// Unavailable, and the next service is tried. A service that is there but
// never answered says so in `reason`, which is given when no service is left.
struct Unavailable {
    std::string reason;
};
using AttemptState = std::variant<dialog::Running, dialog::Chosen, dialog::Failed, Unavailable>;

class Attempt {
public:
    virtual ~Attempt() = default;
    [[nodiscard]] virtual AttemptState poll() = 0;
};

// Each gives nothing when its service is plainly absent.
[[nodiscard]] std::unique_ptr<Attempt> start_portal(const FileDialog& dialog);
[[nodiscard]] std::unique_ptr<Attempt> start_zenity(const FileDialog& dialog);
[[nodiscard]] std::unique_ptr<Attempt> start_kdialog(const FileDialog& dialog);

}  // namespace loomcanvas::host_native
