// The embedded editor on a desktop with a window manager: openbox on the
// test's own Xvfb, the host's window managed by it, real input through xdotool.

#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/host_native/window.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

#include <xcb/xcb.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "eventually.hpp"
#include "requirement.hpp"
#include "window_manager.hpp"
#include "xserver.hpp"

namespace lc = loomcanvas;
namespace hn = loomcanvas::host_native;

namespace {

std::vector<float> defaults() {
    std::vector<float> out;
    for (const auto& spec : tarvik::PARAMS) out.push_back(spec.default_value);
    return out;
}

class Desktop : public ::testing::Test {
protected:
    static constexpr std::uint32_t MAGENTA = 0xFF00FFu;

    void SetUp() override {
        if (!XServer::get().up()) TARVIK_MISSING(XServer::get().reason());
        if (!on_path("openbox")) TARVIK_MISSING("openbox (Debian package openbox)");
        if (!WindowManager::get().up()) TARVIK_MISSING("a running openbox");
        m_c = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(m_c));
        m_parent = top_level(1400, 1000);
        m_other = top_level(300, 200);
        ASSERT_TRUE(WindowManager::show(m_c, m_parent));
        ASSERT_TRUE(WindowManager::show(m_c, m_other));
        m_bridge.emplace(lc::bridge::bridge_with_frame(defaults(), 1024, 0));
        m_state.emplace(tarvik::state(std::make_unique<lc::bridge::UiLink>(std::move(m_bridge->ui))));
    }
    void TearDown() override {
        if (m_c) {
            if (m_parent) xcb_destroy_window(m_c, m_parent);
            if (m_other) xcb_destroy_window(m_c, m_other);
            xcb_flush(m_c);
            xcb_disconnect(m_c);
        }
    }

    // A host's window for the window manager to manage; magenta, so that any
    // pixel the editor leaves unpainted shows.
    xcb_window_t top_level(std::uint16_t width, std::uint16_t height) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const xcb_window_t w = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, width, height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &MAGENTA);
        return w;
    }

    hn::EmbeddedWindow open(float zoom) {
        auto window = hn::open_embedded(hn::XcbParent{m_parent}, {"Tarvik", {972.0f, 700.0f}, zoom, true}, *m_state,
                                        tarvik::faceplate::raster());
        EXPECT_TRUE(window) << (window ? "" : window.error());
        return std::move(*window);
    }

    // Runs the window as a host's timer would for a while: the drag's pace.
    static void pump(hn::EmbeddedWindow& window, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            window.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
    }

    [[nodiscard]] bool viewable(xcb_window_t window) const {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, window), nullptr);
        const bool shown = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        return shown;
    }
    [[nodiscard]] std::pair<int, int> size_of(xcb_window_t window) const {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
        if (!g) return {-1, -1};
        const std::pair<int, int> out{g->width, g->height};
        std::free(g);
        return out;
    }
    // The window's pixels as the server holds them, 0x00RRGGBB.
    [[nodiscard]] std::vector<std::uint32_t> pixels(xcb_window_t window, int width, int height) const {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            m_c,
            xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), ~0u),
            nullptr);
        std::vector<std::uint32_t> out;
        if (!image) return out;
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        out.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (std::uint32_t& p : out) p &= 0xFFFFFFu;
        std::free(image);
        return out;
    }

    static void xdotool(const std::string& args) {
        ASSERT_EQ(std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()), 0) << args;
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_parent = 0;
    xcb_window_t m_other = 0;
    std::optional<lc::bridge::Bridge> m_bridge;
    std::optional<lc::BorrowCell<lc::EditorState>> m_state;
};

// The knob and the parameter it turns.
std::pair<const lc::core::Control*, std::uint32_t> knob_of(const lc::EditorState& state) {
    for (const auto& control : tarvik::faceplate::CONTROLS) {
        if (control.kind != lc::core::ControlKind::Knob) continue;
        for (std::uint32_t p = 0; p < tarvik::PARAM_COUNT; ++p)
            for (lc::core::ControlId id : state.controls_of(p))
                if (id == control.id) return {&control, p};
    }
    return {nullptr, 0};
}

// A slow drag: press, rest, then small steps; meanwhile the focus moves to
// another window and back, as window managers and hosts move it while a
// button is held. The editor window itself never had the focus, so the drag
// goes on.
TEST_F(Desktop, SlowDragsTurnTheKnobWhileTheFocusMovesElsewhere) {
    const auto [knob, param] = knob_of(*m_state->borrow());
    ASSERT_NE(knob, nullptr);
    hn::EmbeddedWindow window = open(1.0f);
    ASSERT_TRUE(tick_until(window, [&] { return viewable(window.window_id()); }));
    const std::string w = std::to_string(window.window_id());
    const int x = static_cast<int>(knob->rect.center().x), y = static_cast<int>(knob->rect.center().y);
    for (int drag = 0; drag < 3; ++drag) {
        SCOPED_TRACE(drag);
        const float before = m_state->borrow()->values()[param];
        const int direction = before > 0.5f * (tarvik::PARAMS[param].min + tarvik::PARAMS[param].max) ? 1 : -1;
        xdotool("mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y));
        ASSERT_TRUE(tick_until(window, [&] { return m_state->borrow()->pointer_inside; }));
        xdotool("mousedown 1");
        pump(window, 200);
        xdotool("windowfocus --sync " + std::to_string(m_other));
        pump(window, 50);
        xdotool("windowfocus --sync " + std::to_string(m_parent));
        for (int step = 1; step <= 8; ++step) {
            xdotool("mousemove --window " + w + " " + std::to_string(x) + " " +
                    std::to_string(y + direction * 5 * step));
            pump(window, 50);
        }
        xdotool("mouseup 1");
        EXPECT_TRUE(tick_until(window, [&] {
            auto state = m_state->borrow();
            return state->values()[param] != before && !state->model().any_gesture_open();
        })) << "the knob did not turn";
    }
}

// A host that resizes the editor's window without asking (suil, Ardour) gets
// the largest zoom that fits, and the rest of the window in the faceplate's
// edge colour.
TEST_F(Desktop, AHostResizeFitsTheZoomAndLeavesNoPixelUnpainted) {
    hn::EmbeddedWindow window = open(1.0f);
    ASSERT_TRUE(tick_until(window, [&] { return viewable(window.window_id()); }));
    const std::uint32_t size[] = {1300, 950};
    xcb_configure_window(m_c, window.window_id(), XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(m_c);
    EXPECT_TRUE(tick_until(window, [&] { return window.zoom() == 1.25f; })) << window.zoom();
    EXPECT_EQ(m_state->borrow()->zoom, 1.25f);
    std::vector<std::uint32_t> shown;
    const bool painted = tick_until(window, [&] {
        shown = pixels(window.window_id(), 1300, 950);
        if (shown.empty()) return false;
        for (std::uint32_t p : shown)
            if (p == MAGENTA) return false;
        return true;
    });
    EXPECT_TRUE(painted) << "pixels of the host's window show through";
    ASSERT_EQ(shown.size(), 1300u * 950u);
    // Beyond the 1215 × 875 frame: one colour.
    std::set<std::uint32_t> beyond;
    for (int yy = 0; yy < 950; ++yy)
        for (int xx = 0; xx < 1300; ++xx)
            if (xx >= 1215 || yy >= 875) beyond.insert(shown[static_cast<std::size_t>(yy) * 1300 + xx]);
    EXPECT_EQ(beyond.size(), 1u);

    // Smaller than the smallest step: the frame is cut, the zoom stays 75 %.
    const std::uint32_t small[] = {500, 400};
    xcb_configure_window(m_c, window.window_id(), XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, small);
    xcb_flush(m_c);
    EXPECT_TRUE(tick_until(window, [&] { return window.zoom() == 0.75f; })) << window.zoom();
    // The editor's own zoom change still sizes the window exactly.
    window.set_zoom(1.5f);
    EXPECT_TRUE(tick_until(window, [&] { return size_of(window.window_id()) == std::pair{1458, 1050}; }));
    EXPECT_EQ(window.zoom(), 1.5f);
}

// A host that never shrinks its window (suil under GTK) puts its size back
// after the editor made itself smaller: the chosen zoom holds, drawn
// top-left with the rest in one colour, until the host's size really
// changes; a new size fits the zoom again, and that ends the hold.
TEST_F(Desktop, AZoomTheEditorChoseHoldsWhenTheHostPutsItsSizeBack) {
    hn::EmbeddedWindow window = open(1.25f);
    ASSERT_TRUE(tick_until(window, [&] { return viewable(window.window_id()); }));
    const auto host_resize = [&](std::uint32_t width, std::uint32_t height) {
        const std::uint32_t size[] = {width, height};
        xcb_configure_window(m_c, window.window_id(), XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_flush(m_c);
    };
    // Whether the window shows the frame at `zoom` and one other colour beyond it.
    const auto letterboxed = [&](int width, int height, float zoom) {
        const int frame_w = static_cast<int>(std::lround(972.0f * zoom));
        const int frame_h = static_cast<int>(std::lround(700.0f * zoom));
        const std::vector<std::uint32_t> shown = pixels(window.window_id(), width, height);
        if (shown.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return false;
        std::set<std::uint32_t> beyond, inside;
        for (int yy = 0; yy < height; ++yy)
            for (int xx = 0; xx < width; ++xx)
                (xx >= frame_w || yy >= frame_h ? beyond : inside).insert(shown[static_cast<std::size_t>(yy) * width + xx]);
        return beyond.size() == 1 && !beyond.contains(MAGENTA) && !inside.contains(MAGENTA) && inside.size() > 8;
    };

    window.set_zoom(0.75f);
    ASSERT_TRUE(tick_until(window, [&] { return size_of(window.window_id()) == std::pair{729, 525}; }));
    host_resize(1215, 875);
    EXPECT_TRUE(tick_until(window, [&] {
        return size_of(window.window_id()) == std::pair{1215, 875} && window.zoom() == 0.75f &&
               letterboxed(1215, 875, 0.75f);
    })) << "zoom " << window.zoom();
    EXPECT_EQ(m_state->borrow()->zoom, 0.75f);

    // The user makes the host's window smaller: the largest step that fits.
    host_resize(1100, 800);
    EXPECT_TRUE(tick_until(window, [&] { return window.zoom() == 1.0f && letterboxed(1100, 800, 1.0f); }))
        << "zoom " << window.zoom();
    // The old size again is a new size now.
    host_resize(1215, 875);
    EXPECT_TRUE(tick_until(window, [&] { return window.zoom() == 1.25f; })) << "zoom " << window.zoom();
    EXPECT_EQ(m_state->borrow()->zoom, 1.25f);
}

}  // namespace
