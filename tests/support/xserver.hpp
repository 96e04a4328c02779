#pragma once

// A private Xvfb for tests that need a real X server, on the first free display
// from :90 up. The shared-memory server also becomes DISPLAY for the process.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

bool on_path(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// One Xvfb for the whole suite, on the first free display from :90 up.
class XServer {
public:
    static XServer& get() {
        static XServer server(true);
        return server;
    }
    // A second server without the shared-memory extension.
    static XServer& without_shared_memory() {
        static XServer server(false);
        return server;
    }
    [[nodiscard]] const std::string& display() const { return m_display; }
    [[nodiscard]] bool up() const { return m_pid > 0; }
    [[nodiscard]] const std::string& reason() const { return m_reason; }
    ~XServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    explicit XServer(bool shared_memory) {
        if (!on_path("Xvfb") || !on_path("xdotool")) {
            m_reason = "Xvfb or xdotool is not installed";
            return;
        }
        for (int n = 90; n < 200 && m_pid <= 0; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
            const std::string display = ":" + std::to_string(n);
            const pid_t pid = fork();
            if (pid == 0) {
                if (shared_memory) {
                    execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "2560x1600x24", "-nolisten", "tcp",
                           "-noreset", static_cast<char*>(nullptr));
                } else {
                    execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "2560x1600x24", "-nolisten", "tcp",
                           "-noreset", "-extension", "MIT-SHM", static_cast<char*>(nullptr));
                }
                _exit(127);
            }
            // Another test process may take the same display at the same time;
            // then our server exits and the next number is tried.
            bool exited = false;
            for (int i = 0; i < 200 && !exited && !std::filesystem::exists(socket); ++i) {
                exited = waitpid(pid, nullptr, WNOHANG) == pid;
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            exited = exited || waitpid(pid, nullptr, WNOHANG) == pid;
            if (exited || !std::filesystem::exists(socket)) {
                if (!exited) {
                    kill(pid, SIGTERM);
                    waitpid(pid, nullptr, 0);
                }
                continue;
            }
            m_pid = pid;
            m_display = display;
            if (shared_memory) setenv("DISPLAY", display.c_str(), 1);
        }
        if (m_pid <= 0) m_reason = "no Xvfb display could be started";
    }

    pid_t m_pid = -1;
    std::string m_display;
    std::string m_reason;
};

}  // namespace
