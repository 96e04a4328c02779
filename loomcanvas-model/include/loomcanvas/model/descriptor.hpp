#pragma once

#include <unistd.h>

#include <utility>

namespace loomcanvas::model {

// Owns one open file descriptor (or none, below 0) and closes it with itself.
struct Descriptor {
    int fd = -1;

    explicit Descriptor(int opened) noexcept : fd(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }

    // Closes now and returns what close returns: some file systems report a
    // late write error only here.
    int close() noexcept { return ::close(std::exchange(fd, -1)); }
};

}  // namespace loomcanvas::model
