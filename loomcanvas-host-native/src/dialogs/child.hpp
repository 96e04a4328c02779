#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace loomcanvas::host_native {

// How a child ended.
struct ChildExit {
    // The exit status, or none when the child was killed by a signal or was
    // reaped by someone else (a host that reaps every child).
    std::optional<int> status;
    std::optional<int> signal;
    std::string output;      // what it wrote to standard output
    bool overflowed = false;  // it wrote more than the output limit and was killed
};

// A program run without a shell, its standard output read through a
// non-blocking pipe. Main thread only. Destroying a child that still runs
// kills it (with anything it started) and reaps it.
class Child {
public:
    // Looks the program up on PATH; nothing when it cannot be started.
    static std::unique_ptr<Child> spawn(const std::vector<std::string>& argv, std::size_t output_limit);
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    // Reads what is waiting and checks once whether the child has ended;
    // never waits. Gives the same exit again once it has ended.
    [[nodiscard]] std::optional<ChildExit> poll();

private:
    Child(pid_t pid, int out, std::size_t output_limit) : m_pid(pid), m_out(out), m_limit(output_limit) {}
    void drain();
    void kill_and_reap();

    pid_t m_pid;
    int m_out;
    std::size_t m_limit;
    std::string m_output;
    bool m_overflowed = false;
    std::optional<ChildExit> m_exit;
};

}  // namespace loomcanvas::host_native
