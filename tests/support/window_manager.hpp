#pragma once

// A window manager (openbox) on the process's Xvfb, for tests where input
// must pass through one as it does on every desktop.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

#include "eventually.hpp"
#include "xserver.hpp"

namespace {

// openbox on the process's Xvfb, started once and stopped (by its own pid)
// when the process ends.
class WindowManager {
public:
    static WindowManager& get() {
        static WindowManager wm;
        return wm;
    }
    [[nodiscard]] bool up() const { return m_pid > 0; }
    ~WindowManager() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    WindowManager() {
        if (!XServer::get().up() || !on_path("openbox")) return;
        m_pid = fork();
        if (m_pid == 0) {
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        // It manages windows once it announces itself on the root window.
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        constexpr const char* NAME = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(NAME)), NAME), nullptr);
        const xcb_atom_t check = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(atom);
        const bool running = eventually([&] {
            xcb_get_property_reply_t* p =
                xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
            const bool set = p != nullptr && xcb_get_property_value_length(p) == 4;
            std::free(p);
            return set;
        });
        xcb_disconnect(c);
        if (!running) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    pid_t m_pid = -1;
};

}  // namespace
