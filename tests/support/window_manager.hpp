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
        if (m_c) xcb_disconnect(m_c);
    }

    // Maps a top-level window of `c` and waits until the window manager shows
    // it: a map request only asks the window manager, so until then the
    // window takes no input and keeps no pixels.
    static bool show(xcb_connection_t* c, xcb_window_t window) {
        xcb_map_window(c, window);
        xcb_flush(c);
        return eventually([&] { return viewable(c, window); });
    }

    // A new top-level window of `c`, shown; 0 when it is not shown.
    static xcb_window_t open_window(xcb_connection_t* c, std::uint16_t width, std::uint16_t height) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, width, height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        return show(c, window) ? window : 0;
    }

private:
    WindowManager() {
        if (!XServer::get().up() || !on_path("openbox")) return;
        m_pid = fork();
        if (m_pid == 0) {
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        m_c = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        constexpr const char* NAME = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<std::uint16_t>(std::strlen(NAME)), NAME), nullptr);
        const xcb_atom_t check = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(atom);
        const bool announced = eventually([&] {
            xcb_get_property_reply_t* p =
                xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
            const bool set = p != nullptr && xcb_get_property_value_length(p) == 4;
            std::free(p);
            return set;
        });
        // openbox announces itself some 100 ms before it handles map
        // requests, and drops those that come earlier: it is ready once it has
        // shown a window of ours. The connection stays open so that no later
        // window gets this window's id while openbox may still hold on to it.
        if (!announced || !shows_a_window(root)) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    static bool viewable(xcb_connection_t* c, xcb_window_t window) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
        const bool shown = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        return shown;
    }
    bool shows_a_window(xcb_window_t root) {
        const xcb_window_t probe = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        int polls = 0;
        const bool shown = eventually([&] {
            if (viewable(m_c, probe)) return true;
            // Asked again every 100 ms: a request of the starting phase is lost.
            if (polls++ % 20 == 0) {
                xcb_map_window(m_c, probe);
                xcb_flush(m_c);
            }
            return false;
        });
        xcb_destroy_window(m_c, probe);
        xcb_flush(m_c);
        return shown;
    }

    pid_t m_pid = -1;
    xcb_connection_t* m_c = nullptr;
};

}  // namespace
