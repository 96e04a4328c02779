#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include <xcb/xcb.h>

#include <tarvik/faceplate.hpp>

#include "requirement.hpp"
#include "vst3_rig.hpp"
#include "xserver.hpp"

namespace {

// The editor as a VST3 host shows it: a view in a host window on the suite's
// Xvfb, ticked by the host's run loop, driven with the real pointer.
class View : public Vst3Rig {
protected:
    void SetUp() override {
        XServer& server = XServer::get();
        if (!server.up()) TARVIK_MISSING(server.reason());
        Vst3Rig::SetUp();
        m_connection = xcb_connect(server.display().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(m_connection), 0);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_parent = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_parent, screen->root, 0, 0, 1200, 1000, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_connection, m_parent);
        xcb_flush(m_connection);
        m_view = controller().create_view(plugin->controller(), "editor");
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override {
        if (m_view) view().removed(m_view);
        if (m_view) test_host::vst3::table<v3_plugin_view_cpp>(m_view).unref(m_view);
        Vst3Rig::TearDown();
        if (m_connection) xcb_disconnect(m_connection);
    }

    const v3_plugin_view& view() const { return test_host::vst3::table<v3_plugin_view_cpp>(m_view).view; }
    bool run_until(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            m_frame.run_once();
        }
        return true;
    }
    // The editor window inside the host window, or 0.
    xcb_window_t child(std::uint16_t* width, std::uint16_t* height) {
        auto* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_parent), nullptr);
        xcb_window_t found = 0;
        if (tree && xcb_query_tree_children_length(tree) > 0) found = xcb_query_tree_children(tree)[0];
        std::free(tree);
        if (found) {
            auto* geometry = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, found), nullptr);
            *width = geometry->width;
            *height = geometry->height;
            std::free(geometry);
        }
        return found;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_parent = 0;
    v3_plugin_view** m_view = nullptr;
    test_host::vst3::Frame m_frame;
};

TEST_F(View, OpensAt972By700AndADragReachesTheHostAsOneEdit) {
    EXPECT_EQ(view().is_platform_type_supported(m_view, V3_VIEW_PLATFORM_TYPE_X11), V3_OK);
    EXPECT_NE(view().is_platform_type_supported(m_view, "HWND"), V3_OK);
    void* scale = nullptr;
    ASSERT_EQ(test_host::vst3::table<v3_funknown>(m_view).query_interface(m_view, v3_plugin_view_content_scale_iid,
                                                                          &scale),
              V3_OK);
    test_host::vst3::table<v3_funknown>(scale).unref(scale);
    ASSERT_EQ(view().set_frame(m_view, m_frame.get()), V3_OK);
    v3_view_rect rect{};
    ASSERT_EQ(view().get_size(m_view, &rect), V3_OK);
    EXPECT_EQ(rect.right - rect.left, 972);
    EXPECT_EQ(rect.bottom - rect.top, 700);

    ASSERT_EQ(view().attached(m_view, reinterpret_cast<void*>(std::uintptr_t(m_parent)), V3_VIEW_PLATFORM_TYPE_X11),
              V3_OK);
    ASSERT_EQ(m_frame.timers.size(), 1u);
    EXPECT_EQ(m_frame.timers[0].ms, 16u);
    EXPECT_EQ(m_frame.watches.size(), 1u);
    std::uint16_t width = 0, height = 0;
    xcb_window_t editor = 0;
    ASSERT_TRUE(run_until([&] { return (editor = child(&width, &height)) != 0; }));
    EXPECT_EQ(width, 972);
    EXPECT_EQ(height, 700);

    // Drag the Mid Bit Depth knob upwards with the real pointer.
    const loomcanvas::core::Control* knob = nullptr;
    for (const auto& control : tarvik::faceplate::CONTROLS)
        if (control.name == "mid_bit_depth") knob = &control;
    ASSERT_NE(knob, nullptr);
    const std::uint32_t id = tarvik::PARAMS[14].id;
    const double before = normalized(id);
    m_frame.run_once();
    const std::string command = "DISPLAY=" + XServer::get().display() + " xdotool mousemove --window " +
                                std::to_string(editor) + " " + std::to_string(int(knob->rect.center().x)) + " " +
                                std::to_string(int(knob->rect.center().y)) +
                                " mousedown 1 mousemove_relative --sync 0 -30 mousemove_relative --sync 0 -30 mouseup 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto& edits = plugin->handler.edits;
    ASSERT_TRUE(run_until([&] { return !edits.empty() && edits.back().kind == 'e'; }));
    ASSERT_GE(edits.size(), 3u);
    EXPECT_EQ(edits.front().kind, 'b');
    for (const auto& edit : edits) EXPECT_EQ(edit.id, id);
    EXPECT_EQ(edits[1].kind, 'p');
    EXPECT_GT(normalized(id), before);
    EXPECT_EQ(edits[edits.size() - 2].value, normalized(id));

    // A host's size snaps to a zoom step of the same shape, and the window follows.
    v3_view_rect wide{0, 0, 1500, 900};
    ASSERT_EQ(view().check_size_constraint(m_view, &wide), V3_OK);
    EXPECT_EQ((wide.right * 700 + 486) / 972, wide.bottom);
    ASSERT_EQ(view().on_size(m_view, &wide), V3_OK);
    ASSERT_TRUE(run_until([&] { return child(&width, &height) && width == wide.right && height == wide.bottom; }));

    ASSERT_EQ(view().removed(m_view), V3_OK);
    EXPECT_TRUE(m_frame.timers.empty());
    EXPECT_TRUE(m_frame.watches.empty());
}

}  // namespace
