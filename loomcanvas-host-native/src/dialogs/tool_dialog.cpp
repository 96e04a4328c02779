// Dialogs shown by a helper program (zenity, kdialog) that prints the chosen
// path on standard output: exit status 0 with a path, 1 for a cancel.

#include "attempt.hpp"
#include "child.hpp"

#include <charconv>
#include <chrono>
#include <string_view>
#include <utility>

namespace loomcanvas::host_native {

namespace {

// Far beyond any path; more than this is not a dialog's answer.
constexpr std::size_t OUTPUT_LIMIT = 64 * 1024;
constexpr int EXIT_CANCELLED = 1;
// A version query that takes longer than this is given up.
constexpr auto PROBE_TIMEOUT = std::chrono::seconds(10);
constexpr std::string_view NO_USABLE_PATH = "the file dialog gave no usable path";

std::string patterns(const FileFilter& filter) {
    std::string out;
    for (const std::string& extension : filter.extensions) {
        if (!out.empty()) out += ' ';
        out += "*." + extension;
    }
    return out;
}

// One absolute path on one line, as the tools print it.
std::optional<std::string> printed_path(std::string output) {
    if (output.ends_with('\n')) output.pop_back();
    if (output.empty() || output.front() != '/') return std::nullopt;
    if (output.find('\n') != std::string::npos || output.find('\0') != std::string::npos) return std::nullopt;
    return output;
}

AttemptState answer(const std::string& tool, const ChildExit& exit) {
    if (exit.overflowed) return dialog::Failed{std::string(NO_USABLE_PATH)};
    if (exit.signal) {
        return dialog::Failed{"the file dialog " + tool + " was stopped by signal " + std::to_string(*exit.signal)};
    }
    if (exit.status && *exit.status == EXIT_CANCELLED) return dialog::Chosen{std::nullopt};
    if (exit.status && *exit.status != 0) {
        return dialog::Failed{"the file dialog " + tool + " failed (exit status " + std::to_string(*exit.status) +
                              ")"};
    }
    // Exit status 0, or unknown because the host reaped the child: the output decides.
    std::optional<std::string> path = printed_path(exit.output);
    if (path) return dialog::Chosen{std::filesystem::path(std::move(*path))};
    if (!exit.status && exit.output.empty()) return dialog::Chosen{std::nullopt};
    return dialog::Failed{std::string(NO_USABLE_PATH)};
}

class ToolDialog final : public Attempt {
public:
    ToolDialog(std::string tool, std::unique_ptr<Child> child) : m_tool(std::move(tool)), m_child(std::move(child)) {}

    AttemptState poll() override {
        std::optional<ChildExit> exit = m_child->poll();
        if (!exit) return dialog::Running{};
        return answer(m_tool, *exit);
    }

private:
    std::string m_tool;
    std::unique_ptr<Child> m_child;
};

// zenity 3.90 and later (GTK 4) refuse --attach and, for a while,
// --confirm-overwrite, and confirm overwrites on their own; older ones need
// both. So zenity is asked for its version first, without waiting for it.
bool modern_zenity(const std::string& version) {
    int major = 0;
    int minor = 0;
    const char* end = version.data() + version.size();
    auto [after_major, major_error] = std::from_chars(version.data(), end, major);
    if (major_error != std::errc{}) return true;
    if (after_major != end && *after_major == '.') {
        (void)std::from_chars(after_major + 1, end, minor);
    }
    return major > 3 || (major == 3 && minor >= 90);
}

std::vector<std::string> zenity_argv(const FileDialog& dialog, bool modern) {
    std::vector<std::string> argv = {"zenity", "--file-selection", "--title=" + dialog.title};
    if (dialog.kind == DialogKind::Save) {
        argv.emplace_back("--save");
        if (!modern) argv.emplace_back("--confirm-overwrite");
    }
    if (!dialog.default_name.empty()) argv.push_back("--filename=" + dialog.default_name);
    for (const FileFilter& filter : dialog.filters) {
        argv.push_back("--file-filter=" + filter.name + " | " + patterns(filter));
    }
    if (dialog.parent != 0 && !modern) {
        argv.push_back("--attach=" + std::to_string(dialog.parent));
        argv.emplace_back("--modal");
    }
    return argv;
}

class ZenityDialog final : public Attempt {
public:
    ZenityDialog(FileDialog dialog, std::unique_ptr<Child> probe)
        : m_dialog(std::move(dialog)), m_probe(std::move(probe)),
          m_probe_deadline(std::chrono::steady_clock::now() + PROBE_TIMEOUT) {}

    AttemptState poll() override {
        if (m_probe) {
            std::optional<ChildExit> exit = m_probe->poll();
            if (!exit && std::chrono::steady_clock::now() < m_probe_deadline) return dialog::Running{};
            m_probe.reset();
            // A version that cannot be read gets the options every zenity knows.
            const bool modern = !exit || !(exit->status && *exit->status == 0) || modern_zenity(exit->output);
            std::unique_ptr<Child> child = Child::spawn(zenity_argv(m_dialog, modern), OUTPUT_LIMIT);
            if (!child) return Unavailable{};
            m_dialog_tool.emplace("zenity", std::move(child));
        }
        return m_dialog_tool->poll();
    }

private:
    FileDialog m_dialog;
    std::unique_ptr<Child> m_probe;
    std::chrono::steady_clock::time_point m_probe_deadline;
    std::optional<ToolDialog> m_dialog_tool;
};

std::string kdialog_filter(const FileDialog& dialog) {
    std::string out;
    for (const FileFilter& filter : dialog.filters) {
        if (!out.empty()) out += '\n';
        out += filter.name + " (" + patterns(filter) + ")";
    }
    return out;
}

}  // namespace

std::unique_ptr<Attempt> start_zenity(const FileDialog& dialog) {
    std::unique_ptr<Child> probe = Child::spawn({"zenity", "--version"}, OUTPUT_LIMIT);
    if (!probe) return nullptr;
    return std::make_unique<ZenityDialog>(dialog, std::move(probe));
}

std::unique_ptr<Attempt> start_kdialog(const FileDialog& dialog) {
    std::vector<std::string> argv = {"kdialog", "--title", dialog.title};
    if (dialog.parent != 0) {
        argv.emplace_back("--attach");
        argv.push_back(std::to_string(dialog.parent));
    }
    if (dialog.kind == DialogKind::Save) {
        argv.emplace_back("--getsavefilename");
        argv.push_back(dialog.default_name);
    } else {
        argv.emplace_back("--getopenfilename");
        argv.emplace_back("");
    }
    argv.push_back(kdialog_filter(dialog));
    std::unique_ptr<Child> child = Child::spawn(argv, OUTPUT_LIMIT);
    if (!child) return nullptr;
    return std::make_unique<ToolDialog>("kdialog", std::move(child));
}

}  // namespace loomcanvas::host_native
