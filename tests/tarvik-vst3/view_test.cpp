#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

#include <tarvik/faceplate.hpp>

#include "faceplate_pixels.hpp"
#include "requirement.hpp"
#include "slow_drag.hpp"
#include "vst3_rig.hpp"
#include "window_manager.hpp"
#include "xserver.hpp"

namespace {

// The editor as a VST3 host shows it: a view in a host window on the suite's
// Xvfb under a window manager, ticked by the host's run loop, driven with the
// real pointer.
class View : public Vst3Rig {
protected:
    void SetUp() override {
        XServer& server = XServer::get();
        if (!server.up()) TARVIK_MISSING(server.reason());
        if (!WindowManager::get().up()) TARVIK_MISSING("openbox (Debian package openbox)");
        Vst3Rig::SetUp();
        m_connection = xcb_connect(server.display().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(m_connection), 0);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_parent = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_parent, screen->root, 0, 0, 1200, 1000, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        ASSERT_TRUE(WindowManager::show(m_connection, m_parent));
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

    // The view attached in the host window with the frame's run loop, and its window.
    void open_editor(xcb_window_t* editor) {
        ASSERT_EQ(view().set_frame(m_view, m_frame.get()), V3_OK);
        ASSERT_EQ(view().attached(m_view, reinterpret_cast<void*>(std::uintptr_t(m_parent)),
                                  V3_VIEW_PLATFORM_TYPE_X11),
                  V3_OK);
        std::uint16_t width = 0, height = 0;
        ASSERT_TRUE(run_until([&] { return (*editor = child(&width, &height)) != 0; }));
    }
    // Whether the menu panel's background covers most of `r` in the editor window.
    bool shows_panel(xcb_window_t editor, const loomcanvas::core::Rect& r) {
        auto* image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, editor, std::int16_t(r.x), std::int16_t(r.y),
                          std::uint16_t(r.width), std::uint16_t(r.height), ~0u),
            nullptr);
        if (image == nullptr) return false;
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        const std::size_t n = std::size_t(r.width) * std::size_t(r.height);
        std::size_t hits = 0;
        for (std::size_t i = 0; i < n; ++i) hits += (data[i] & 0xFFFFFFu) == 0x18181Bu;
        std::free(image);
        return double(hits) / double(n) > 0.3;
    }
    void xdotool(const std::string& args) {
        const std::string command = "DISPLAY=" + XServer::get().display() + " xdotool " + args + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << args;
    }
    void click_at(xcb_window_t editor, loomcanvas::core::Point p, int button) {
        xdotool("mousemove --window " + std::to_string(editor) + " " + std::to_string(int(p.x)) + " " +
                std::to_string(int(p.y)) + " click " + std::to_string(button));
    }
    std::pair<int, int> size_of(xcb_window_t window) {
        auto* g = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const std::pair<int, int> size = g ? std::pair<int, int>{g->width, g->height} : std::pair{-1, -1};
        std::free(g);
        return size;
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

// Slow drags as a hand makes them, under a window manager: press, rest, then
// 5 px steps every 50 ms, while the keyboard focus goes to another window and
// back. Each drag reaches the host as one edit, and the knob on screen shows
// the value the host got.
TEST_F(View, SlowDragsUnderAWindowManagerTurnTheKnobOnScreenAndInTheHost) {
    constexpr std::size_t ROW = 14;  // Mid Bit Depth
    const std::uint32_t id = tarvik::PARAMS[ROW].id;
    const loomcanvas::core::Control* knob = faceplate_control("mid_bit_depth");
    ASSERT_NE(knob, nullptr);
    const xcb_window_t other = WindowManager::open_window(m_connection, 300, 200);
    ASSERT_NE(other, 0u);
    xcb_window_t editor = 0;
    ASSERT_NO_FATAL_FAILURE(open_editor(&editor));
    const auto pace = [&](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) m_frame.run_once();
    };
    auto& edits = plugin->handler.edits;
    const int x = int(knob->rect.center().x), y = int(knob->rect.center().y);
    for (int drag = 0; drag < 3; ++drag) {
        SCOPED_TRACE(drag);
        const double before = normalized(id);
        // Up raises, down lowers: turns taken in both ways keep the knob off its ends.
        const int direction = drag % 2 == 0 ? -1 : 1;
        edits.clear();
        slow_drag({editor, m_parent, other, x, y, direction, 486, 300},
                  [&](const std::string& args) { xdotool(args); }, pace);
        ASSERT_TRUE(run_until([&] { return !edits.empty() && edits.back().kind == 'e'; }))
            << "the drag never ended in the host";
        ASSERT_GE(edits.size(), 3u);
        EXPECT_EQ(edits.front().kind, 'b');
        for (const auto& edit : edits) EXPECT_EQ(edit.id, id);
        const double after = normalized(id);
        EXPECT_EQ(edits[edits.size() - 2].kind, 'p');
        EXPECT_EQ(edits[edits.size() - 2].value, after);
        EXPECT_EQ(after > before, direction < 0) << before << " -> " << after;
        EXPECT_NE(after, before);

        const std::vector<std::uint32_t> expected = faceplate_drawn_at(ROW, float(plain(id, after)), knob->rect);
        EXPECT_TRUE(run_until([&] { return pixels_of(m_connection, editor, knob->rect) == expected; }))
            << "the knob on screen does not show " << plain(id, after);
    }
    xcb_destroy_window(m_connection, other);
}

// A preset loaded in the editor moves many values; the host keeps it as one
// undo step because the edits come inside one group edit.
TEST_F(View, APresetLoadedInTheEditorReachesTheHostAsOneGroup) {
    xcb_window_t editor = 0;
    ASSERT_NO_FATAL_FAILURE(open_editor(&editor));

    // The editor menu at an empty place; its rows are 18 high below a 3-unit edge, "Random" the seventh.
    const loomcanvas::core::Point empty{486.0f, 300.0f};
    const loomcanvas::core::Rect menu{empty.x + 4.0f, empty.y + 4.0f, 100.0f, 150.0f};
    click_at(editor, empty, 3);
    ASSERT_TRUE(run_until([&] { return shows_panel(editor, menu); })) << "no editor menu";
    click_at(editor, {empty.x + 30.0f, empty.y + 3.0f + 18.0f * 6.0f + 9.0f}, 1);
    const auto& edits = plugin->handler.edits;
    ASSERT_TRUE(run_until([&] { return !edits.empty() && edits.back().kind == 'f'; })) << "no group reached the host";

    ASSERT_EQ(edits.front().kind, 's');
    std::size_t groups = 0, performs = 0;
    for (const auto& edit : edits) {
        groups += edit.kind == 's';
        performs += edit.kind == 'p';
        if (edit.kind == 'p') {
            EXPECT_EQ(edit.value, normalized(edit.id));
        }
    }
    EXPECT_EQ(groups, 1u);
    EXPECT_GT(performs, 1u);
}

// The zoom chosen in the editor's menu asks the host for the size, and the
// controller's state keeps it; a state loaded while the window is open asks too.
TEST_F(View, AZoomFromTheMenuOrALoadedStateAsksTheHostForTheSize) {
    // The host resizes its window and tells the view at once, inside resizeView.
    m_frame.on_resize = [&](v3_plugin_view** view, const v3_view_rect& rect) {
        const std::uint32_t size[] = {std::uint32_t(rect.right - rect.left), std::uint32_t(rect.bottom - rect.top)};
        xcb_configure_window(m_connection, m_parent, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_flush(m_connection);
        v3_view_rect given = rect;
        EXPECT_EQ(test_host::vst3::table<v3_plugin_view_cpp>(view).view.on_size(view, &given), V3_OK);
    };
    xcb_window_t editor = 0;
    ASSERT_NO_FATAL_FAILURE(open_editor(&editor));

    // "Zoom ›" is the tenth row of the editor menu; its menu opens in its place, "150%" the fourth row.
    const loomcanvas::core::Point empty{486.0f, 300.0f};
    const auto row = [&](int i) {
        return loomcanvas::core::Point{empty.x + 30.0f, empty.y + 3.0f + 18.0f * float(i) + 9.0f};
    };
    const loomcanvas::core::Rect menu{empty.x + 4.0f, empty.y + 4.0f, 100.0f, 80.0f};
    const loomcanvas::core::Rect lower_rows{empty.x + 4.0f, empty.y + 3.0f + 18.0f * 7.0f, 100.0f, 40.0f};
    click_at(editor, empty, 3);
    ASSERT_TRUE(run_until([&] { return shows_panel(editor, lower_rows); })) << "no editor menu";
    click_at(editor, row(9), 1);
    ASSERT_TRUE(run_until([&] { return !shows_panel(editor, lower_rows) && shows_panel(editor, menu); }))
        << "no zoom menu";
    click_at(editor, row(3), 1);
    ASSERT_TRUE(run_until([&] { return !m_frame.resizes.empty(); })) << "the host was never asked for a size";
    EXPECT_EQ(m_frame.resizes.back().right - m_frame.resizes.back().left, 1458);
    EXPECT_EQ(m_frame.resizes.back().bottom - m_frame.resizes.back().top, 1050);
    EXPECT_TRUE(run_until([&] {
        return size_of(m_parent) == std::pair{1458, 1050} && size_of(editor) == std::pair{1458, 1050};
    })) << "host window " << size_of(m_parent).first << " x " << size_of(m_parent).second << ", editor "
        << size_of(editor).first << " x " << size_of(editor).second;

    test_host::vst3::Stream saved;
    ASSERT_EQ(controller().get_state(plugin->controller(), saved.get()), V3_OK);
    ASSERT_GE(saved.bytes.size(), 4u);
    float zoom = 0.0f;
    std::memcpy(&zoom, saved.bytes.data() + saved.bytes.size() - 4, 4);
    EXPECT_EQ(zoom, 1.5f);

    // A state loaded while the window is open asks for its zoom's size too.
    saved.bytes.resize(saved.bytes.size() - 4);
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(1e30f);
    for (int shift = 0; shift < 32; shift += 8) saved.bytes.push_back(std::uint8_t(bits >> shift));
    test_host::vst3::Stream loaded(saved.bytes);
    ASSERT_EQ(controller().set_state(plugin->controller(), loaded.get()), V3_OK);
    EXPECT_EQ(m_frame.resizes.back().right - m_frame.resizes.back().left, 1944);
    EXPECT_EQ(m_frame.resizes.back().bottom - m_frame.resizes.back().top, 1400);
}

}  // namespace
