#pragma once

// What the dialog tests share: a temporary folder whose bin/ is all of PATH,
// stand-in zenity and kdialog scripts there, and on demand a private session
// bus with a stand-in FileChooser portal.

#include <loomcanvas/host_native/preset_io.hpp>

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "private_bus.hpp"

namespace {

namespace fs = std::filesystem;
namespace hn = loomcanvas::host_native;
using loomcanvas::IoEvent;


inline constexpr std::uint32_t EDITOR_WINDOW = 42;

inline IoEvent imported(std::string text) { return IoEvent{IoEvent::Imported{std::move(text)}}; }
inline IoEvent exported(std::string name) { return IoEvent{IoEvent::Exported{std::move(name)}}; }
inline IoEvent message(std::string text) { return IoEvent{IoEvent::Message{std::move(text)}}; }

// An export of a text that does not depend on the chosen name.
inline loomcanvas::ExportText fixed(std::string text) {
    return [text = std::move(text)](std::string_view) -> loomcanvas::model::Result<std::string> { return text; };
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::string> lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A helper program that answers as the first line of DIR/{name}-answer says:
// "path P", "cancel", "fail", "garbage", "killed", "wait P" (until DIR/release
// exists) or "hold". Its arguments of each call go to DIR/{name}-args, one per
// line after a "call" line; its process id to DIR/{name}-pid.
inline std::string tool_script(const fs::path& dir, const std::string& name, const std::string& version) {
    const std::string d = dir.string();
    return "#!/bin/sh\n"
           "if [ \"$1\" = --version ]; then echo " + version + "; exit 0; fi\n"
           "printf '%s\\n' call \"$@\" >> " + d + "/" + name + "-args\n"
           "echo $$ > " + d + "/" + name + "-pid\n"
           "read -r how what < " + d + "/" + name + "-answer\n"
           "case $how in\n"
           "  path) printf '%s\\n' \"$what\"; exit 0 ;;\n"
           "  cancel) exit 1 ;;\n"
           "  fail) exit 255 ;;\n"
           "  garbage) printf 'not a path\\n'; exit 0 ;;\n"
           "  killed) kill -9 $$ ;;\n"
           "  wait) while [ ! -e " + d + "/release ]; do /bin/sleep 0.02; done; printf '%s\\n' \"$what\"; exit 0 ;;\n"
           "  hold) exec /bin/sleep 600 ;;\n"
           "esac\n";
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarvik-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        bin = dir / "bin";
        fs::create_directory(bin);
        daemon = program_on_path("dbus-daemon");
        // Only our stand-ins can be found, and there is no bus until a test starts one.
        const char* path = std::getenv("PATH");
        saved_path = path != nullptr ? path : "";
        setenv("PATH", bin.c_str(), 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    void TearDown() override {
        stop_process(portal_pid);
        bus.reset();
        setenv("PATH", saved_path.c_str(), 1);
        fs::remove_all(dir);
    }

    void tool(const std::string& name, const std::string& answer, const std::string& version = "3.44.0") {
        const fs::path script = bin / name;
        write_file(script, tool_script(dir, name, version));
        fs::permissions(script, fs::perms::owner_all);
        write_file(dir / (name + "-answer"), answer + "\n");
    }
    std::vector<std::string> tool_args(const std::string& name) const { return lines(dir / (name + "-args")); }

    void start_bus() {
        bus.emplace(daemon, dir);
        ASSERT_TRUE(bus->up()) << "dbus-daemon did not start";
        setenv("DBUS_SESSION_BUS_ADDRESS", bus->address().c_str(), 1);
    }
    void start_portal(const std::string& answer) {
        start_bus();
        portal_answer(answer);
        int out = -1;
        portal_pid = spawn_with_output({FAKE_PORTAL, dir.string()}, out);
        ASSERT_GT(portal_pid, 0);
        close(out);
        ASSERT_TRUE(eventually([&] { return !portal_log().empty(); })) << "the portal stand-in did not start";
        ASSERT_EQ(portal_log().front(), "ready");
    }
    void portal_answer(const std::string& answer) { write_file(dir / "portal-answer", answer + "\n"); }
    std::vector<std::string> portal_log() const { return lines(dir / "portal.log"); }
    std::string file_uri(const std::string& name) const { return "file://" + (dir / name).string(); }

    // Ticks the service as the editor does until its dialog has finished, then
    // collects what it queued.
    static std::vector<IoEvent> finish(hn::NativePresetIo& io) {
        std::vector<IoEvent> events;
        const bool done = eventually([&] {
            while (std::optional<IoEvent> event = io.take_event()) events.push_back(std::move(*event));
            return !io.dialog_open();
        });
        EXPECT_TRUE(done) << "the dialog never finished";
        while (std::optional<IoEvent> event = io.take_event()) events.push_back(std::move(*event));
        return events;
    }

    fs::path dir;
    fs::path bin;
    std::string daemon;
    std::string saved_path;
    std::optional<PrivateBus> bus;
    pid_t portal_pid = -1;
    hn::NativePresetIo io{hn::DialogParent{EDITOR_WINDOW}};
};

}  // namespace
