#pragma once

// A program started by a test with its standard input and output as pipes,
// for hosts and servers the test talks to or reads.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Its output is read all the time, so a chatty program (jackd under load)
// never blocks on a full pipe. Stopped (by its own pid) when dropped.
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
        m_reader = std::thread([this, fd = out[0]] {
            char buffer[4096];
            for (;;) {
                const ssize_t n = read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                const std::lock_guard lock(m_mutex);
                if (n <= 0) {
                    m_closed = true;
                    m_changed.notify_all();
                    break;
                }
                m_output.append(buffer, std::size_t(n));
                m_changed.notify_all();
            }
            close(fd);
        });
    }
    ~Child() {
        if (m_in >= 0) close(m_in);
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            // One that hangs on its way out is not the test's concern.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > until) {
                    kill(m_pid, SIGKILL);
                    waitpid(m_pid, nullptr, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        // Its output ends with it (or with any program it left running).
        if (m_reader.joinable()) m_reader.join();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void send(const std::string& line) { (void)!write(m_in, line.data(), line.size()); }
    // Waits until `done` holds for what was read since `from`; false on a
    // generous timeout or when the program ended.
    bool read_until(const std::function<bool(const std::string&)>& done, std::size_t from = 0) {
        std::unique_lock lock(m_mutex);
        const auto since = [&] { return m_output.substr(std::min(from, m_output.size())); };
        // Generous: a host starting on a loaded machine is slow, not stuck.
        const bool held = m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_closed || done(since()); });
        return held && done(since());
    }
    // What it printed so far.
    std::string output() const {
        const std::lock_guard lock(m_mutex);
        return m_output;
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

private:
    pid_t m_pid = -1;
    int m_in = -1;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_output;
    bool m_closed = false;
    std::thread m_reader;
};

}  // namespace
