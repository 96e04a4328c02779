#include "child.hpp"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace loomcanvas::host_native {

namespace {

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

std::unique_ptr<Child> Child::spawn(const std::vector<std::string>& argv, std::size_t output_limit) {
    if (argv.empty()) return nullptr;
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return nullptr;
    // Only our end is non-blocking; the child writes as it always does.
    ::fcntl(pipe_fds[0], F_SETFL, ::fcntl(pipe_fds[0], F_GETFL) | O_NONBLOCK);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    // Toolkit warnings are no business of the host's log.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A group of its own, so that an abandoned dialog goes with all it started;
    // default signal handling, whatever the host set up.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGCHLD);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipe_fds[1]);
    if (failed != 0) {
        ::close(pipe_fds[0]);
        return nullptr;
    }
    return std::unique_ptr<Child>(new Child(pid, pipe_fds[0], output_limit));
}

Child::~Child() {
    if (!m_exit) kill_and_reap();
    close_fd(m_out);
}

void Child::drain() {
    char buffer[4096];
    while (m_out >= 0) {
        const ssize_t got = ::read(m_out, buffer, sizeof buffer);
        if (got > 0) {
            if (m_output.size() + static_cast<std::size_t>(got) > m_limit) {
                m_overflowed = true;
                close_fd(m_out);
                return;
            }
            m_output.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // End of output: the child and whatever inherited its output are done writing.
        if (got == 0) close_fd(m_out);
        return;
    }
}

void Child::kill_and_reap() {
    // The child is not reaped yet, so its id still names its own group.
    ::kill(-m_pid, SIGKILL);
    ::kill(m_pid, SIGKILL);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
}

std::optional<ChildExit> Child::poll() {
    if (m_exit) return m_exit;
    drain();
    if (m_overflowed) {
        kill_and_reap();
        m_exit = ChildExit{std::nullopt, SIGKILL, std::move(m_output), true};
        return m_exit;
    }
    int status = 0;
    pid_t reaped = 0;
    do {
        reaped = ::waitpid(m_pid, &status, WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == 0) return std::nullopt;
    ChildExit exit;
    if (reaped == m_pid) {
        if (WIFEXITED(status)) exit.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) exit.signal = WTERMSIG(status);
    }
    // What it wrote before it ended is in the pipe now.
    drain();
    close_fd(m_out);
    exit.output = std::move(m_output);
    exit.overflowed = m_overflowed;
    m_exit = std::move(exit);
    return m_exit;
}

}  // namespace loomcanvas::host_native
