#pragma once

// A FIFO for tests of code that must never block on one. Should the code under
// test block opening it all the same, the guard opens the other end after a
// generous wait and closes it again: a reader then sees the end of the file, a
// writer a broken pipe, and the test fails on its assertions instead of hanging.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

class FifoGuard {
public:
    explicit FifoGuard(std::filesystem::path path) : m_path(std::move(path)) {
        m_made = ::mkfifo(m_path.c_str(), 0644) == 0;
        // A writer freed by the guard must get EPIPE, not end the test program.
        ::signal(SIGPIPE, SIG_IGN);
        m_watch = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (m_cv.wait_for(lock, std::chrono::seconds(30), [this] { return m_done; })) return;
            m_unblocked = true;
            const int fd = ::open(m_path.c_str(), O_RDWR | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        });
    }
    ~FifoGuard() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_one();
        m_watch.join();
    }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    // Whether the code under test was still blocked when the guard gave up waiting.
    [[nodiscard]] bool had_to_unblock() {
        std::lock_guard lock(m_mutex);
        return m_unblocked;
    }

    [[nodiscard]] bool made() const { return m_made; }

private:
    bool m_made = false;
    std::filesystem::path m_path;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    bool m_unblocked = false;
    std::thread m_watch;
};
