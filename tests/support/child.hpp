#pragma once

// A program started by a test with its standard input and output as pipes,
// for hosts and servers the test talks to or reads.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Stopped (by its own pid) when dropped.
class Child {
public:
    // `env` adds to or replaces the test's own environment; `dir`, when
    // given, is the program's working folder.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir = {}) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(in[1]);
            close(out[0]);
            if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
            for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = out[0];
        fcntl(m_out, F_SETFL, O_NONBLOCK);
    }
    ~Child() {
        if (m_in >= 0) close(m_in);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) close(m_out);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void send(const std::string& line) { (void)!write(m_in, line.data(), line.size()); }
    // Reads until `done` holds for what was read since `from`; false on a
    // generous timeout or when the program ended.
    bool read_until(const std::function<bool(const std::string&)>& done, std::size_t from = 0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done(output.substr(std::min(from, output.size())))) {
            if (std::chrono::steady_clock::now() > until) return false;
            if (!read_some(100)) return done(output.substr(std::min(from, output.size())));
        }
        return true;
    }
    // Takes what the program printed so far, waiting at most `ms` for some;
    // false once its output has ended.
    bool read_some(int ms = 0) {
        pollfd p{m_out, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return true;
        char buffer[4096];
        const ssize_t n = read(m_out, buffer, sizeof buffer);
        if (n == 0) return false;
        if (n > 0) output.append(buffer, std::size_t(n));
        return true;
    }
    // Whether it ended already (then its exit is collected).
    bool ended() {
        if (m_pid <= 0) return true;
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return true;
        }
        return false;
    }

    std::string output;

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

}  // namespace
