// The editor through the plug-in's clap.gui and timer extensions, embedded in a
// parent window on a private X server, driven by real pointer input.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include <loomcanvas/editor/flash_message.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <test_host/streams.hpp>

#include "faceplate_pixels.hpp"
#include "gui_on_x.hpp"
#include "slow_drag.hpp"

namespace {

using Gui = PluginFixture;

TEST_F(Gui, AnswersSizesFromTheZoomAndTheHostScale) {
    const clap_plugin_gui* gui = gui_of(*instance);
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(plugin->get_extension(plugin, CLAP_EXT_TIMER_SUPPORT), nullptr);
    EXPECT_TRUE(gui->is_api_supported(plugin, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE(gui->is_api_supported(plugin, CLAP_WINDOW_API_X11, true));
    EXPECT_FALSE(gui->is_api_supported(plugin, CLAP_WINDOW_API_WIN32, false));
    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE(gui->get_preferred_api(plugin, &api, &floating));
    EXPECT_STREQ(api, "x11");
    EXPECT_FALSE(floating);
    ASSERT_TRUE(gui->create(plugin, CLAP_WINDOW_API_X11, false));

    std::uint32_t w = 0, h = 0;
    ASSERT_TRUE(gui->set_scale(plugin, 2.0));
    ASSERT_TRUE(gui->get_size(plugin, &w, &h));
    EXPECT_EQ(w, 1944u);
    EXPECT_EQ(h, 1400u);
    ASSERT_TRUE(gui->set_scale(plugin, 1.0));
    w = 1200, h = 800;
    ASSERT_TRUE(gui->adjust_size(plugin, &w, &h));
    EXPECT_EQ(w, 1215u);
    EXPECT_EQ(h, 875u);
    clap_gui_resize_hints hints{};
    ASSERT_TRUE(gui->get_resize_hints(plugin, &hints));
    EXPECT_TRUE(hints.preserve_aspect_ratio);
    EXPECT_EQ(hints.aspect_ratio_width, 972u);
    EXPECT_EQ(hints.aspect_ratio_height, 700u);
    ASSERT_TRUE(gui->set_size(plugin, 700, 510));
    ASSERT_TRUE(gui->get_size(plugin, &w, &h));
    EXPECT_EQ(w, 729u);  // snapped to 75 %
    EXPECT_EQ(h, 525u);

    clap_window other{CLAP_WINDOW_API_WIN32, {}};
    other.win32 = nullptr;
    EXPECT_FALSE(gui->set_parent(plugin, &other));
    EXPECT_TRUE(host->logged("host window has no usable handle"));
    gui->destroy(plugin);
}

TEST_F(GuiOnX, OpensInTheHostWindowAndSendsKnobDragsToTheHost) {
    const clap_plugin_gui* gui = gui_of(*instance);
    ASSERT_NO_FATAL_FAILURE(open_editor());
    EXPECT_EQ(host->timers.size(), 1u);
    ticks(5);
    std::uint16_t w = 0, h = 0;
    const xcb_window_t editor = child(&w, &h);
    ASSERT_NE(editor, 0u);
    EXPECT_EQ(w, 972);
    EXPECT_EQ(h, 700);

    // Drag the Mid Bit Depth knob upwards with the real pointer.
    const loomcanvas::core::Control* knob = nullptr;
    for (const auto& control : tarvik::faceplate::CONTROLS)
        if (control.name == "mid_bit_depth") knob = &control;
    ASSERT_NE(knob, nullptr);
    const int x = int(knob->rect.center().x), y = int(knob->rect.center().y);
    const std::string command = "DISPLAY=" + XServer::get().display() + " xdotool mousemove --window " +
                                std::to_string(editor) + " " + std::to_string(x) + " " + std::to_string(y) +
                                " mousedown 1 mousemove_relative --sync 0 -30 mousemove_relative --sync 0 -30 mouseup 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    host->flush_requests = 0;
    // The host flushes when asked, as a host does, until the gesture has ended.
    std::vector<test_host::OutputEvents::Event> events;
    EXPECT_TRUE(run_until([&] {
        if (host->flush_requests == 0) return false;
        test_host::InputEvents in;
        test_host::OutputEvents out;
        instance->params()->flush(plugin, in.list(), out.list());
        events.insert(events.end(), out.events().begin(), out.events().end());
        return !events.empty() && events.back().type == CLAP_EVENT_PARAM_GESTURE_END;
    }));
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front().type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ(events.front().param_id, 15u);
    EXPECT_EQ(events.back().type, CLAP_EVENT_PARAM_GESTURE_END);
    EXPECT_GT(*instance->value(15), 4.0);

    // A loaded state with another zoom asks the host to resize, then resizes.
    test_host::OutStream saved;
    ASSERT_TRUE(instance->state()->save(plugin, saved.stream()));
    const std::size_t zoom_at = 12 + 8 * 38;
    const std::uint32_t bits = 0x40000000;  // 2.0f
    for (int k = 0; k < 4; ++k) saved.bytes[zoom_at + k] = std::uint8_t(bits >> (8 * k));
    test_host::InStream in_state(saved.bytes);
    ASSERT_TRUE(instance->state()->load(plugin, in_state.stream()));
    EXPECT_EQ(host->resize_requests, 1);
    EXPECT_EQ(host->last_resize_width, 1944u);
    EXPECT_TRUE(run_until([&] {
        child(&w, &h);
        return w == 1944 && h == 1400;
    })) << w << " x " << h;

    // A host that refuses the new size keeps the zoom as it was.
    host->accept_resize = false;
    for (int k = 0; k < 4; ++k) saved.bytes[zoom_at + k] = std::uint8_t(0x3F800000u >> (8 * k));  // 1.0f
    test_host::InStream refused(saved.bytes);
    ASSERT_TRUE(instance->state()->load(plugin, refused.stream()));
    EXPECT_EQ(host->resize_requests, 2);
    std::uint32_t sw = 0, sh = 0;
    ASSERT_TRUE(gui->get_size(plugin, &sw, &sh));
    EXPECT_EQ(sw, 1944u);
    EXPECT_EQ(sh, 1400u);

    // A second parent replaces the window and keeps the one timer.
    clap_window parent{CLAP_WINDOW_API_X11, {}};
    parent.x11 = m_parent;
    ASSERT_TRUE(gui->set_parent(plugin, &parent));
    ticks(2);
    EXPECT_EQ(host->timers.size(), 1u);
    child(&w, &h);
    EXPECT_EQ(w, 1944);

    gui->destroy(plugin);
    EXPECT_EQ(host->unregistered.size(), 1u);
    EXPECT_EQ(child(), 0u);
}

// Slow drags as a hand makes them, under a window manager: press, rest, then
// 5 px steps every 50 ms, while the keyboard focus goes to another window and
// back as hosts and window managers move it. Each drag reaches the host as
// one gesture, and the knob on screen shows the value the host got.
TEST_F(GuiOnX, SlowDragsUnderAWindowManagerTurnTheKnobOnScreenAndInTheHost) {
    constexpr std::size_t ROW = 14;  // Mid Bit Depth
    const std::uint32_t id = tarvik::PARAMS[ROW].id;
    const loomcanvas::core::Control* knob = faceplate_control("mid_bit_depth");
    ASSERT_NE(knob, nullptr);
    const xcb_window_t other = WindowManager::open_window(m_connection, 300, 200);
    ASSERT_NE(other, 0u);
    ASSERT_NO_FATAL_FAILURE(open_editor());
    const xcb_window_t editor = child();
    ASSERT_NE(editor, 0u);

    // The host flushes when asked, as a host does, and keeps what it received.
    std::vector<test_host::OutputEvents::Event> received;
    int flushed = 0;
    const auto host_flushes = [&] {
        if (host->flush_requests == flushed) return;
        flushed = host->flush_requests;
        test_host::InputEvents in;
        test_host::OutputEvents out;
        instance->params()->flush(plugin, in.list(), out.list());
        received.insert(received.end(), out.events().begin(), out.events().end());
    };
    const auto pace = [&](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            host_round();
            host_flushes();
        }
    };
    const int x = int(knob->rect.center().x), y = int(knob->rect.center().y);
    for (int drag = 0; drag < 3; ++drag) {
        SCOPED_TRACE(drag);
        const double before = *instance->value(id);
        // Up raises, down lowers: turns taken in both ways keep the knob off its ends.
        const int direction = drag % 2 == 0 ? -1 : 1;
        received.clear();
        slow_drag({editor, m_parent, other, x, y, direction, 486, 300},
                  [&](const std::string& args) { xdotool(args); }, pace);
        ASSERT_TRUE(run_until([&] {
            host_flushes();
            return !received.empty() && received.back().type == CLAP_EVENT_PARAM_GESTURE_END;
        })) << "the drag never ended in the host";
        ASSERT_GE(received.size(), 3u);
        EXPECT_EQ(received.front().type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
        for (const auto& event : received) EXPECT_EQ(event.param_id, id);
        const double after = *instance->value(id);
        EXPECT_EQ(received[received.size() - 2].type, CLAP_EVENT_PARAM_VALUE);
        EXPECT_EQ(received[received.size() - 2].value, after);
        EXPECT_EQ(after > before, direction < 0) << before << " -> " << after;
        EXPECT_NE(after, before);

        const std::vector<std::uint32_t> expected = faceplate_drawn_at(ROW, float(after), knob->rect);
        EXPECT_TRUE(run_until([&] { return pixels_of(m_connection, editor, knob->rect) == expected; }))
            << "the knob on screen does not show " << after;
    }
    gui_of(*instance)->destroy(plugin);
    xcb_destroy_window(m_connection, other);
}

// The editor's menus with the real pointer and keyboard: the editor menu of a
// right click on the faceplate reaches the browser and Save As, whose save is
// told in the flash message; the control menu's typed value reaches the host
// as one gesture.
class MenusOnX : public GuiOnX {
protected:
    void SetUp() override {
        GuiOnX::SetUp();
        if (IsSkipped()) return;
        char pattern[] = "/tmp/tarvik-menus-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_data = pattern;
        // The user store is found at init, so the instance is made again.
        if (const char* kept = std::getenv("XDG_DATA_HOME")) m_kept_data_home = kept;
        ::setenv("XDG_DATA_HOME", m_data.c_str(), 1);
        open(test_host::Host::Offer{});
    }
    void TearDown() override {
        GuiOnX::TearDown();
        if (m_data.empty()) return;
        std::filesystem::remove_all(m_data);
        if (m_kept_data_home) {
            ::setenv("XDG_DATA_HOME", m_kept_data_home->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }

    void click_at(loomcanvas::core::Point p, int button) {
        xdotool("mousemove --window " + std::to_string(m_editor) + " " + std::to_string(int(p.x)) + " " +
                std::to_string(int(p.y)) + " click " + std::to_string(button));
    }
    // Drives the host timer until `done` holds; false after ten seconds.
    bool tick_until(const std::function<bool()>& done) {
        return eventually([&] {
            ticks(1);
            return done();
        });
    }
    // The share of the editor's pixels in `r` drawn in the panel background colour.
    double panel_share(const loomcanvas::core::Rect& r) {
        auto* image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_editor, std::int16_t(r.x), std::int16_t(r.y),
                          std::uint16_t(r.width), std::uint16_t(r.height), ~0u),
            nullptr);
        if (image == nullptr) return 0.0;
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        const std::size_t n = std::size_t(r.width) * std::size_t(r.height);
        std::size_t hits = 0;
        for (std::size_t i = 0; i < n; ++i) hits += (data[i] & 0xFFFFFFu) == 0x18181Bu;
        std::free(image);
        return double(hits) / double(n);
    }
    bool shows_panel(const loomcanvas::core::Rect& r) { return panel_share(r) > 0.3; }

    std::filesystem::path m_data;
    std::optional<std::string> m_kept_data_home;
    xcb_window_t m_editor = 0;
};

TEST_F(MenusOnX, RightClicksReachATypedValueTheBrowserAndSaveAs) {
    namespace lc = loomcanvas::core;
    const clap_plugin_gui* gui = gui_of(*instance);
    ASSERT_TRUE(gui->create(plugin, CLAP_WINDOW_API_X11, false));
    clap_window parent{CLAP_WINDOW_API_X11, {}};
    parent.x11 = m_parent;
    ASSERT_TRUE(gui->set_parent(plugin, &parent));
    ASSERT_TRUE(gui->show(plugin));
    ticks(5);
    m_editor = child();
    ASSERT_NE(m_editor, 0u);

    // The editor menu opens at the pointer; its rows are 18 high below a 3-unit edge.
    const lc::Point empty{486.0f, 300.0f};
    const auto row = [&](float top, int i) { return lc::Point{empty.x + 30.0f, top + 3.0f + 18.0f * float(i) + 9.0f}; };
    const lc::Rect menu{empty.x + 4.0f, empty.y + 4.0f, 100.0f, 150.0f};

    // Mid Bit Depth's control menu: "Type a Value…", 6.5, Enter.
    const lc::Point knob = tarvik::faceplate::CONTROLS[21].rect.center();
    const lc::Rect control_menu{knob.x + 4.0f, knob.y + 4.0f, 100.0f, 30.0f};
    click_at(knob, 3);
    ASSERT_TRUE(tick_until([&] { return shows_panel(control_menu); })) << "no control menu";
    host->flush_requests = 0;
    click_at(row(knob.y, 1), 1);
    ASSERT_TRUE(tick_until([&] { return !shows_panel(control_menu); }));
    xdotool("type --window " + std::to_string(m_editor) + " 6.5");
    xdotool("key --window " + std::to_string(m_editor) + " Return");
    ASSERT_TRUE(tick_until([&] { return host->flush_requests > 0; })) << "the value never reached the host";

    test_host::InputEvents in;
    test_host::OutputEvents out;
    instance->params()->flush(plugin, in.list(), out.list());
    ASSERT_EQ(out.events().size(), 3u);
    EXPECT_EQ(out.events()[0].type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ(out.events()[1].type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_EQ(out.events()[1].value, 6.5);
    EXPECT_EQ(out.events()[2].type, CLAP_EVENT_PARAM_GESTURE_END);
    for (const auto& event : out.events()) EXPECT_EQ(event.param_id, 15u);
    EXPECT_EQ(*instance->value(15), 6.5);

    // "Presets…" opens the browser.
    const lc::Rect browser{226.0f, 190.0f, 520.0f, 320.0f};
    ASSERT_FALSE(shows_panel(browser));
    click_at(empty, 3);
    ASSERT_TRUE(tick_until([&] { return shows_panel(menu); })) << "no editor menu";
    click_at(row(empty.y, 0), 1);
    ASSERT_TRUE(tick_until([&] { return shows_panel(browser); })) << "no browser";
    xdotool("key --window " + std::to_string(m_editor) + " Escape");
    ASSERT_TRUE(tick_until([&] { return !shows_panel(browser); }));

    // "Save Preset As…" opens the dialog; a typed name and Enter save it, and
    // the flash message tells so.
    const lc::Rect dialog{346.0f, 285.0f, 280.0f, 130.0f};
    const loomcanvas::Tip flash = loomcanvas::FlashMessage::make("Saved \u201cMenu Made\u201d", {972.0f, 700.0f}, 1.0f,
                                                                 loomcanvas::Lettering::shared());
    const lc::Rect inside{flash.rect().x + 3.0f, flash.rect().y + 3.0f, flash.rect().width - 6.0f, 4.0f};
    ASSERT_FALSE(shows_panel(inside));
    click_at(empty, 3);
    ASSERT_TRUE(tick_until([&] { return shows_panel(menu); }));
    click_at(row(empty.y, 2), 1);
    ASSERT_TRUE(tick_until([&] { return shows_panel(dialog); })) << "no Save As dialog";
    xdotool("type --window " + std::to_string(m_editor) + " 'Menu Made'");
    xdotool("key --window " + std::to_string(m_editor) + " Return");
    const std::filesystem::path saved = m_data / "Tarvik" / "presets" / "Menu Made.preset";
    ASSERT_TRUE(tick_until([&] { return std::filesystem::exists(saved); })) << saved;
    EXPECT_TRUE(tick_until([&] { return shows_panel(inside); })) << "no flash message";

    gui->destroy(plugin);
}

// "Zoom ›" in the editor menu, chosen with the real pointer: the host is asked
// for the step's size and resizes its window, the editor window follows, and
// the state the host saves keeps the zoom.
TEST_F(MenusOnX, TheZoomMenuResizesTheHostsWindowAndTheSavedStateKeepsIt) {
    namespace lc = loomcanvas::core;
    host->on_request_resize = [&](std::uint32_t width, std::uint32_t height) {
        const std::uint32_t size[] = {width, height};
        xcb_configure_window(m_connection, m_parent, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_flush(m_connection);
    };
    ASSERT_NO_FATAL_FAILURE(open_editor());
    m_editor = child();
    ASSERT_NE(m_editor, 0u);

    // "Zoom ›" is the tenth row of the editor menu; its menu opens in its place, "150%" the fourth row.
    const lc::Point empty{486.0f, 300.0f};
    const auto row = [&](int i) { return lc::Point{empty.x + 30.0f, empty.y + 3.0f + 18.0f * float(i) + 9.0f}; };
    const lc::Rect zoom_menu{empty.x + 4.0f, empty.y + 4.0f, 100.0f, 80.0f};
    const lc::Rect lower_rows{empty.x + 4.0f, empty.y + 3.0f + 18.0f * 7.0f, 100.0f, 40.0f};
    click_at(empty, 3);
    ASSERT_TRUE(tick_until([&] { return shows_panel(lower_rows); })) << "no editor menu";
    click_at(row(9), 1);
    ASSERT_TRUE(tick_until([&] { return !shows_panel(lower_rows) && shows_panel(zoom_menu); })) << "no zoom menu";
    click_at(row(3), 1);
    ASSERT_TRUE(tick_until([&] { return host->resize_requests > 0; })) << "the host was never asked for a size";
    EXPECT_EQ(host->resize_requests, 1);
    EXPECT_EQ(host->last_resize_width, 1458u);
    EXPECT_EQ(host->last_resize_height, 1050u);
    const auto size_of = [&](xcb_window_t window) {
        auto* g = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const std::pair<int, int> size = g ? std::pair<int, int>{g->width, g->height} : std::pair{-1, -1};
        std::free(g);
        return size;
    };
    EXPECT_TRUE(tick_until([&] {
        return size_of(m_parent) == std::pair{1458, 1050} && size_of(m_editor) == std::pair{1458, 1050};
    })) << "host window " << size_of(m_parent).first << " x " << size_of(m_parent).second << ", editor "
        << size_of(m_editor).first << " x " << size_of(m_editor).second;
    // The whole window is drawn at the new zoom: its far corner too.
    EXPECT_TRUE(tick_until([&] { return painted(m_editor, 1456, 1048); }));

    test_host::OutStream saved;
    ASSERT_TRUE(instance->state()->save(plugin, saved.stream()));
    const std::size_t zoom_at = 12 + 8 * 38;
    ASSERT_GE(saved.bytes.size(), zoom_at + 4);
    float zoom = 0.0f;
    std::memcpy(&zoom, saved.bytes.data() + zoom_at, 4);
    EXPECT_EQ(zoom, 1.5f);
    gui_of(*instance)->destroy(plugin);
}

}  // namespace
