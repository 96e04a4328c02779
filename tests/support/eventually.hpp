#pragma once

#include <chrono>
#include <thread>

namespace {

// Waits for `done` on progress, giving up after a generous time.
template <class Done>
bool eventually(Done done, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Runs `window` as a host's timer would until `done` holds.
template <class Window, class Done>
bool tick_until(Window& window, Done done, std::chrono::seconds limit = std::chrono::seconds(30)) {
    return eventually(
        [&] {
            window.tick();
            return done();
        },
        limit);
}

}  // namespace
