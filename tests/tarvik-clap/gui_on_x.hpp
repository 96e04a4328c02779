#pragma once

// The built plug-in's editor embedded in a host window on the suite's Xvfb,
// which a window manager manages as on a desktop, with the host's side of
// timers and descriptors run by the test.

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "plugin_fixture.hpp"
#include "requirement.hpp"
#include "eventually.hpp"
#include "window_manager.hpp"
#include "xserver.hpp"

// In each test file's own namespace, as the X server fixture it uses is.
namespace {

inline const clap_plugin_gui* gui_of(const test_host::Instance& instance) {
    return instance.extension<clap_plugin_gui>(CLAP_EXT_GUI);
}

class GuiOnX : public PluginFixture {
protected:
    // What the host window shows where the editor has not drawn.
    static constexpr std::uint32_t HOST_BACKGROUND = 0xFF00FF;

    void SetUp() override {
        XServer& server = XServer::get();
        if (!server.up()) TARVIK_MISSING(server.reason());
        if (!WindowManager::get().up()) TARVIK_MISSING("openbox (Debian package openbox)");
        PluginFixture::SetUp();
        m_connection = xcb_connect(server.display().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(m_connection), 0);
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        make_parent(1200, 1000);
    }
    void TearDown() override {
        PluginFixture::TearDown();
        if (m_connection) {
            set_xft_dpi(std::nullopt);
            xcb_disconnect(m_connection);
        }
    }

    // A new host window of the given size, replacing the last one.
    void make_parent(std::uint16_t width, std::uint16_t height) {
        if (m_parent) xcb_destroy_window(m_connection, m_parent);
        m_parent = xcb_generate_id(m_connection);
        const std::uint32_t background = HOST_BACKGROUND;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_parent, m_screen->root, 0, 0, width, height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual, XCB_CW_BACK_PIXEL, &background);
        ASSERT_TRUE(WindowManager::show(m_connection, m_parent));
    }
    // The desktop's Xft.dpi as the X server's resource database holds it;
    // none removes the database.
    void set_xft_dpi(std::optional<int> dpi) {
        if (dpi) {
            const std::string resources = "Xft.antialias:\t1\nXft.dpi:\t" + std::to_string(*dpi) + "\n";
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_screen->root, XCB_ATOM_RESOURCE_MANAGER,
                                XCB_ATOM_STRING, 8, std::uint32_t(resources.size()), resources.data());
        } else {
            xcb_delete_property(m_connection, m_screen->root, XCB_ATOM_RESOURCE_MANAGER);
        }
        sync();
    }
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    // gui.create, set_parent into the host window and show.
    void open_editor() {
        const clap_plugin_gui* gui = gui_of(*instance);
        ASSERT_TRUE(gui->create(plugin, CLAP_WINDOW_API_X11, false));
        clap_window parent{CLAP_WINDOW_API_X11, {}};
        parent.x11 = m_parent;
        ASSERT_TRUE(gui->set_parent(plugin, &parent)) << (host->logs.empty() ? "" : host->logs.back().text);
        ASSERT_TRUE(gui->show(plugin));
    }

    // The editor window inside the host window, or 0.
    xcb_window_t child(std::uint16_t* width = nullptr, std::uint16_t* height = nullptr) {
        auto* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_parent), nullptr);
        xcb_window_t found = 0;
        if (tree && xcb_query_tree_children_length(tree) > 0) found = xcb_query_tree_children(tree)[0];
        std::free(tree);
        if (found && width && height) {
            auto* geometry = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, found), nullptr);
            *width = geometry->width;
            *height = geometry->height;
            std::free(geometry);
        }
        return found;
    }
    // One pixel of a window as 0xRRGGBB; nothing while the server cannot show
    // it (a window not yet shown, or off the screen).
    std::optional<std::uint32_t> pixel(xcb_window_t window, int x, int y) {
        auto* image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(x), std::int16_t(y), 1, 1,
                          ~0u),
            nullptr);
        std::optional<std::uint32_t> word;
        if (image && xcb_get_image_data_length(image) >= 4) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, xcb_get_image_data(image), 4);
            word = bits & 0xFFFFFFu;
        }
        std::free(image);
        return word;
    }

    // Whether the editor has drawn over the host window's background there.
    bool painted(xcb_window_t window, int x, int y) {
        const std::optional<std::uint32_t> p = pixel(window, x, y);
        return p && *p != HOST_BACKGROUND;
    }

    // The host's side for one round: waits up to 16 ms for a registered
    // descriptor and hands the readable ones to on_fd, then fires the timer
    // when one is registered and `use_timer` is set.
    void host_round(bool use_timer = true) {
        std::vector<pollfd> watched;
        for (const auto& fd : host->fds) watched.push_back({fd.fd, POLLIN, 0});
        if (watched.empty()) {
            usleep(16000);
        } else if (poll(watched.data(), watched.size(), 16) > 0) {
            const auto* fds = instance->extension<clap_plugin_posix_fd_support>(CLAP_EXT_POSIX_FD_SUPPORT);
            for (const pollfd& p : watched)
                if (p.revents & POLLIN) fds->on_fd(plugin, p.fd, CLAP_POSIX_FD_READ);
        }
        if (use_timer && !host->timers.empty() && host->unregistered.size() < host->timers.size()) {
            instance->extension<clap_plugin_timer_support>(CLAP_EXT_TIMER_SUPPORT)->on_timer(plugin, 1);
        }
    }
    void xdotool(const std::string& args) {
        const std::string command = "DISPLAY=" + XServer::get().display() + " xdotool " + args + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << args;
    }
    // Runs host rounds until `done` holds; false after a generous timeout.
    template <class Done>
    bool run_until(Done done, bool use_timer = true) {
        return eventually([&] {
            if (done()) return true;
            host_round(use_timer);
            return false;
        });
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) host_round();
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_screen_t* m_screen = nullptr;
    xcb_window_t m_parent = 0;
};

}  // namespace
