#pragma once

// A private Xvfb for tests that need a real X server, on a free display that
// Xvfb picks. The shared-memory server also becomes DISPLAY for the process.

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

bool on_path(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// One Xvfb for each test process, on a display of its own.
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
    // A server of its own for the tests that stop it.
    static XServer& stoppable() {
        static XServer server(true);
        return server;
    }
    [[nodiscard]] const std::string& display() const { return m_display; }
    [[nodiscard]] bool up() const { return m_pid > 0; }
    [[nodiscard]] const std::string& reason() const { return m_reason; }
    ~XServer() { stop(); }
    // Ends the server; its clients see their connections drop.
    void stop() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    explicit XServer(bool shared_memory) {
        if (!on_path("Xvfb") || !on_path("xdotool")) {
            m_reason = "Xvfb or xdotool (Debian packages xvfb and xdotool)";
            return;
        }
        // Xvfb picks a free display itself and writes its number to the pipe
        // once it takes connections, so test processes started together never
        // end up sharing one server.
        int fds[2];
        if (pipe(fds) != 0) {
            m_reason = "no pipe for Xvfb";
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            if (shared_memory) {
                execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2560x1600x24", "-nolisten", "tcp",
                       "-noreset", static_cast<char*>(nullptr));
            } else {
                execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2560x1600x24", "-nolisten", "tcp",
                       "-noreset", "-extension", "MIT-SHM", static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char buffer[32];
        while (pid > 0 && number.find('\n') == std::string::npos && poll(&ready, 1, 30000) == 1) {
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0) break;
            number.append(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        if (pid <= 0 || number.find('\n') == std::string::npos) {
            if (pid > 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
            m_reason = "no Xvfb display could be started";
            return;
        }
        m_pid = pid;
        m_display = ":" + number.substr(0, number.find('\n'));
        if (shared_memory) setenv("DISPLAY", m_display.c_str(), 1);
    }

    pid_t m_pid = -1;
    std::string m_display;
    std::string m_reason;
};

}  // namespace
