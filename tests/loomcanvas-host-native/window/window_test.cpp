// The embedded editor window under a real X server: an Xvfb of its own, a
// parent window standing in for the host's, real input through xdotool.

#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/host_native/present.hpp>
#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/host_native/window.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

#include <xcb/xcb.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <functional>
#include <limits>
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
namespace fs = std::filesystem;

namespace {

std::vector<float> defaults() {
    std::vector<float> out;
    for (const auto& spec : tarvik::PARAMS) out.push_back(spec.default_value);
    return out;
}

std::unique_ptr<lc::core::RasterSource> raster() {
    return tarvik::faceplate::raster();
}

// A knob whose centre stays on the 1280 × 1024 screen at zoom 2.
const lc::core::Control& first_knob() {
    for (const auto& control : tarvik::faceplate::CONTROLS)
        if (control.kind == lc::core::ControlKind::Knob && control.rect.center().x * 2.0f < 1200.0f &&
            control.rect.center().y * 2.0f < 950.0f)
            return control;
    ADD_FAILURE() << "the faceplate has a knob";
    return tarvik::faceplate::CONTROLS[0];
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        XServer& server = XServer::get();
        if (!server.up()) TARVIK_MISSING(server.reason());
        if (!WindowManager::get().up()) TARVIK_MISSING("openbox (Debian package openbox)");
        m_c = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(m_c));
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_parent = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_parent, screen->root, 0, 0, 1280, 1024, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        // Shown before the editor opens in it, as a host's window is.
        ASSERT_TRUE(WindowManager::show(m_c, m_parent));

        m_bridge.emplace(lc::bridge::bridge_with_frame(defaults(), 1024, 0));
        m_state.emplace(tarvik::state(std::make_unique<lc::bridge::UiLink>(std::move(m_bridge->ui))));
    }
    void TearDown() override {
        if (m_c) {
            xcb_destroy_window(m_c, m_parent);
            xcb_flush(m_c);
            xcb_disconnect(m_c);
        }
    }

    hn::EmbeddedWindow open(float zoom) {
        auto window = hn::open_embedded(hn::XcbParent{m_parent}, {"Tarvik", {972.0f, 700.0f}, zoom, true}, *m_state,
                                        raster());
        EXPECT_TRUE(window) << (window ? "" : window.error());
        return std::move(*window);
    }


    // Whether the server shows the window, so that pointer input can reach it.
    [[nodiscard]] bool viewable(std::uint32_t window) const {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, window), nullptr);
        const bool shown = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        return shown;
    }

    [[nodiscard]] std::pair<int, int> size_of(std::uint32_t window) const {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
        if (!g) return {-1, -1};
        const std::pair<int, int> out{g->width, g->height};
        std::free(g);
        return out;
    }

    // The window's pixels as the server holds them, 0x00RRGGBB.
    [[nodiscard]] std::vector<std::uint32_t> pixels(std::uint32_t window, int width, int height) const {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            m_c,
            xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), ~0u),
            nullptr);
        if (!image) return {};
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        std::vector<std::uint32_t> out(data, data + std::size_t(width) * height);
        std::free(image);
        for (std::uint32_t& p : out) p &= 0xFFFFFFu;
        return out;
    }

    // The faceplate as a view of the same state renders it in memory.
    [[nodiscard]] lc::core::Pixmap software_frame(float scale) const {
        lc::EditorView view(*m_state, raster());
        view.set_scale(scale);
        auto frame = lc::core::Pixmap::create(view.frame_size().width, view.frame_size().height);
        (void)view.render(*frame);
        return std::move(*frame);
    }

    // How many sampled pixels the window shows otherwise than `expected`;
    // -1 when it cannot be read.
    [[nodiscard]] int differing(std::uint32_t window, const lc::core::Pixmap& expected) const {
        // Only the part on the 1280 × 1024 screen can be read back.
        const int w = std::min<int>(expected.width(), 1280), h = std::min<int>(expected.height(), 1024);
        const std::vector<std::uint32_t> shown = pixels(window, w, h);
        if (shown.size() != std::size_t(w) * h) return -1;
        int count = 0;
        for (int y = 7; y < h; y += 37)
            for (int x = 5; x < w; x += 41) count += shown[std::size_t(y) * w + x] != (expected.row(y)[x] & 0xFFFFFFu);
        return count;
    }

    // Pumps until the window shows the faceplate at `scale`.
    void expect_shows(hn::EmbeddedWindow& window, float scale) const {
        const lc::core::Pixmap expected = software_frame(scale);
        int last = -1;
        EXPECT_TRUE(tick_until(window, [&] { return (last = differing(window.window_id(), expected)) == 0; }))
            << last << " of the sampled pixels differ at scale " << scale;
    }

    void xdotool(const std::string& args) const {
        ASSERT_EQ(std::system(("xdotool " + args + " >/dev/null 2>&1").c_str()), 0) << args;
    }

    [[nodiscard]] xcb_window_t input_focus() const {
        xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr);
        const xcb_window_t f = r ? r->focus : 0;
        std::free(r);
        return f;
    }
    void give_focus(xcb_window_t to) const {
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_PARENT, to, XCB_CURRENT_TIME);
        xcb_flush(m_c);
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_parent = 0;
    std::optional<lc::bridge::Bridge> m_bridge;
    std::optional<lc::BorrowCell<lc::EditorState>> m_state;
};

TEST_F(Window, OpensInTheParentAtZoomTimesBaseSize) {
    for (const auto& [zoom, w, h] : {std::tuple{1.0f, 972, 700}, std::tuple{2.0f, 1944, 1400}}) {
        SCOPED_TRACE(zoom);
        hn::EmbeddedWindow window = open(zoom);
        ASSERT_TRUE(window.is_open());
        EXPECT_EQ(size_of(window.window_id()), (std::pair{w, h}));
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, window.window_id()), nullptr);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->parent, m_parent);
        std::free(tree);
    }
}

TEST_F(Window, ARedrawPresentsTheFaceplate) {
    hn::EmbeddedWindow window = open(1.0f);
    expect_shows(window, 1.0f);
}

// Only the exposures of the first map are left to the first frame: a window
// that another one covered and uncovered draws the part it lost again.
TEST_F(Window, AnUncoveredWindowIsRedrawn) {
    hn::EmbeddedWindow window = open(1.0f);
    expect_shows(window, 1.0f);
    const xcb_window_t cover = xcb_generate_id(m_c);
    const std::uint32_t red = 0xFF0000u;
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, cover, m_parent, 100, 100, 400, 300, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &red);
    xcb_map_window(m_c, cover);
    std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    xcb_destroy_window(m_c, cover);
    std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    expect_shows(window, 1.0f);
}

TEST_F(Window, SetZoomResizesAndRedrawsAtTheNewScale) {
    hn::EmbeddedWindow window = open(1.0f);
    expect_shows(window, 1.0f);
    window.set_zoom(1.5f);
    EXPECT_TRUE(tick_until(window, [&] { return size_of(window.window_id()) == std::pair{1458, 1050}; }));
    EXPECT_EQ(window.zoom(), 1.5f);
    expect_shows(window, 1.5f);

    // Refused at once: no resize is asked for, so there is nothing to wait for.
    window.set_zoom(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(window.zoom(), 1.5f);
    window.tick();
    EXPECT_EQ(size_of(window.window_id()), (std::pair{1458, 1050}));
}

TEST_F(Window, DraggingAKnobWithTheMouseChangesItsParameter) {
    const lc::core::Control& knob = first_knob();
    // The knob's own parameter comes first; later ones only dim it.
    std::uint32_t param = tarvik::PARAM_COUNT;
    for (std::uint32_t p = tarvik::PARAM_COUNT; p-- > 0;)
        for (lc::core::ControlId id : m_state->borrow()->controls_of(p))
            if (id == knob.id) param = p;
    ASSERT_LT(param, tarvik::PARAM_COUNT);
    const float before = m_state->borrow()->values()[param];

    hn::EmbeddedWindow window = open(2.0f);
    ASSERT_TRUE(tick_until(window, [&] { return viewable(window.window_id()); }));
    const std::string w = std::to_string(window.window_id());
    const int x = static_cast<int>(knob.rect.center().x * 2.0f), y = static_cast<int>(knob.rect.center().y * 2.0f);
    xdotool("mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y));
    ASSERT_TRUE(tick_until(window, [&] { return m_state->borrow()->pointer_inside; }));
    const auto move_up = [&](int step) {
        xdotool("mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y - 20 * step));
    };
    xdotool("mousedown 1");
    move_up(1);
    ASSERT_TRUE(tick_until(window, [&] { return m_state->borrow()->model().any_gesture_open(); }))
        << "pressing and moving on the knob opened no gesture";
    // Keys go to the host while no text field has focus; they must not disturb the drag.
    xdotool("key --window " + w + " Escape a");
    for (int step = 2; step <= 6; ++step) move_up(step);
    // The first key event loads the keymap; on a busy machine the drag's
    // events may take a while after it.
    ASSERT_TRUE(tick_until(window, [&] { return m_state->borrow()->values()[param] > before; }))
        << "the drag did not raise the parameter";
    xdotool("mouseup 1");
    EXPECT_TRUE(tick_until(window, [&] { return !m_state->borrow()->model().any_gesture_open(); }))
        << "the release did not end the gesture";
}

// Hosts often embed the editor before they show their window; under a window
// manager the window is shown some time later. The editor then draws itself
// whole and takes the pointer.
TEST_F(Window, AnEditorOpenedBeforeTheHostShowsItsWindowDrawsAndTakesInputOnceShown) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    const xcb_window_t late = xcb_generate_id(m_c);
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, late, screen->root, 0, 0, 1000, 800, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    // A round trip: the editor's own connection must find the window there.
    std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    auto opened = hn::open_embedded(hn::XcbParent{late}, {"Tarvik", {972.0f, 700.0f}, 1.0f, true}, *m_state, raster());
    ASSERT_TRUE(opened) << opened.error();
    hn::EmbeddedWindow window = std::move(*opened);
    window.tick();
    ASSERT_TRUE(WindowManager::show(m_c, late));
    expect_shows(window, 1.0f);

    const lc::core::Control& knob = first_knob();
    const std::string w = std::to_string(window.window_id());
    const int x = static_cast<int>(knob.rect.center().x), y = static_cast<int>(knob.rect.center().y);
    xdotool("mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1");
    xdotool("mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y - 30));
    EXPECT_TRUE(tick_until(window, [&] { return m_state->borrow()->model().any_gesture_open(); }))
        << "the press and move opened no gesture";
    xdotool("mouseup 1");
    EXPECT_TRUE(tick_until(window, [&] { return !m_state->borrow()->model().any_gesture_open(); }));
    window.close();
    xcb_destroy_window(m_c, late);
    xcb_flush(m_c);
}

// A panel that takes text (here the control menu) asks for the keyboard
// focus, so hosts that keep the keys otherwise pass them on; closing it gives
// the focus back to where it was.
TEST_F(Window, APanelThatTakesTextTakesTheKeyboardFocusAndGivesItBack) {
    const lc::core::Control& knob = first_knob();
    hn::EmbeddedWindow window = open(1.0f);
    ASSERT_TRUE(tick_until(window, [&] { return viewable(window.window_id()); }));
    xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_PARENT, m_parent, XCB_CURRENT_TIME);
    xcb_flush(m_c);
    const auto focus = [&] {
        xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr);
        const xcb_window_t f = r ? r->focus : 0;
        std::free(r);
        return f;
    };
    ASSERT_TRUE(tick_until(window, [&] { return focus() == m_parent; }));
    const std::string w = std::to_string(window.window_id());
    const int x = static_cast<int>(knob.rect.center().x), y = static_cast<int>(knob.rect.center().y);
    xdotool("mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y));
    ASSERT_TRUE(tick_until(window, [&] { return m_state->borrow()->pointer_inside; }));
    xdotool("click 3");
    EXPECT_TRUE(tick_until(window, [&] { return focus() == window.window_id(); }));
    xdotool("key Escape");
    EXPECT_TRUE(tick_until(window, [&] { return focus() == m_parent; }));
}

TEST_F(Window, ClosingInTheMiddleOfADragEndsTheGestureAndTheWindow) {
    const lc::core::Control& knob = first_knob();
    hn::EmbeddedWindow window = open(1.0f);
    ASSERT_TRUE(tick_until(window, [&] { return viewable(window.window_id()); }));
    const std::string w = std::to_string(window.window_id());
    const int x = static_cast<int>(knob.rect.center().x), y = static_cast<int>(knob.rect.center().y);
    xdotool("mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y));
    ASSERT_TRUE(tick_until(window, [&] { return m_state->borrow()->pointer_inside; }));
    xdotool("mousedown 1");
    xdotool("mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y - 40));
    // The drag is under way once a gesture is open.
    ASSERT_TRUE(tick_until(window, [&] { return m_state->borrow()->model().any_gesture_open(); }));

    const std::uint32_t id = window.window_id();
    window.close();
    xdotool("mouseup 1");
    EXPECT_FALSE(window.is_open());
    EXPECT_FALSE(m_state->borrow()->model().any_gesture_open());
    EXPECT_FALSE((*m_state).busy());
    EXPECT_EQ(size_of(id), (std::pair{-1, -1}));
    window.tick();  // harmless once closed
}

// The host's window takes the focus for itself right after the click that
// opened a panel taking text (Ardour's plug-in window does, under a window
// manager): the panel takes it back once, and does not fight a host that
// takes it again.
TEST_F(Window, APanelThatTakesTextTakesTheFocusBackOnceFromTheHostWindow) {
    const lc::core::Control& knob = first_knob();
    hn::EmbeddedWindow window = open(1.0f);
    ASSERT_TRUE(tick_until(window, [&] { return viewable(window.window_id()); }));
    give_focus(m_parent);
    ASSERT_TRUE(tick_until(window, [&] { return input_focus() == m_parent; }));
    const std::string w = std::to_string(window.window_id());
    const int x = static_cast<int>(knob.rect.center().x), y = static_cast<int>(knob.rect.center().y);
    xdotool("mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y));
    ASSERT_TRUE(tick_until(window, [&] { return m_state->borrow()->pointer_inside; }));
    xdotool("click 3");
    ASSERT_TRUE(tick_until(window, [&] { return input_focus() == window.window_id(); }));

    give_focus(m_parent);
    EXPECT_TRUE(tick_until(window, [&] { return input_focus() == window.window_id(); }))
        << "the host's window kept the focus the open panel asked for";
    give_focus(m_parent);
    // A pointer move queued behind the focus change: once the window has seen
    // it, it has answered the focus change too.
    xdotool("mousemove --window " + w + " " + std::to_string(x + 3) + " " + std::to_string(y));
    ASSERT_TRUE(tick_until(window, [&] { return m_state->borrow()->pointer.x > static_cast<float>(x) + 1.0f; }));
    EXPECT_EQ(input_focus(), m_parent) << "the panel fought the host for the focus";
}

// XEMBED's REQUEST_FOCUS goes only to an embedder that announced itself with
// EMBEDDED_NOTIFY; a parent that is no embedder (suil's GtkPlug) gets none.
TEST_F(Window, OnlyAnAnnouncedEmbedderIsAskedForTheFocus) {
    const lc::core::Control& knob = first_knob();
    hn::EmbeddedWindow window = open(1.0f);
    ASSERT_TRUE(tick_until(window, [&] { return viewable(window.window_id()); }));
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, 7, "_XEMBED"), nullptr);
    ASSERT_NE(atom, nullptr);
    const xcb_atom_t xembed = atom->atom;
    std::free(atom);
    give_focus(m_parent);
    const std::string w = std::to_string(window.window_id());
    const int x = static_cast<int>(knob.rect.center().x), y = static_cast<int>(knob.rect.center().y);
    xdotool("mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y));
    ASSERT_TRUE(tick_until(window, [&] { return m_state->borrow()->pointer_inside; }));
    // Opens the control menu (it takes text) and closes it; the focus given
    // back comes after any message the opening sent, so all have arrived.
    const auto focus_requests = [&] {
        xdotool("click 3");
        EXPECT_TRUE(tick_until(window, [&] { return input_focus() == window.window_id(); }));
        xdotool("key Escape");
        EXPECT_TRUE(tick_until(window, [&] { return input_focus() == m_parent; }));
        int requests = 0;
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
            const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
            constexpr std::uint32_t REQUEST_FOCUS = 3;
            if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE && m->type == xembed && m->window == m_parent &&
                m->data.data32[1] == REQUEST_FOCUS) {
                ++requests;
            }
            std::free(e);
        }
        return requests;
    };
    EXPECT_EQ(focus_requests(), 0) << "a parent that is no embedder was sent XEMBED messages";

    xcb_client_message_event_t notify{};
    notify.response_type = XCB_CLIENT_MESSAGE;
    notify.format = 32;
    notify.window = window.window_id();
    notify.type = xembed;
    notify.data.data32[3] = m_parent;  // EMBEDDED_NOTIFY (0) from the embedder m_parent
    xcb_send_event(m_c, 0, window.window_id(), XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(m_c);
    EXPECT_EQ(focus_requests(), 1) << "the announced embedder was not asked for the focus";
}

// A drag source of our own, speaking XDND version 5 on a connection of its
// own as a file manager does: it offers text/uri-list, moves over the target,
// drops, and hands over the list when the target asks for it.
class XdndSource {
public:
    explicit XdndSource(std::string uri_list) : m_uris(std::move(uri_list)) {
        m_c = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_root = screen->root;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          screen->root_visual, 0, nullptr);
        for (auto [atom, name] : {std::pair{&m_enter, "XdndEnter"}, {&m_position, "XdndPosition"},
                                  {&m_status, "XdndStatus"}, {&m_drop, "XdndDrop"}, {&m_finished, "XdndFinished"},
                                  {&m_selection, "XdndSelection"}, {&m_copy, "XdndActionCopy"},
                                  {&m_uri_list, "text/uri-list"}}) {
            xcb_intern_atom_reply_t* reply =
                xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
            *atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
            std::free(reply);
        }
    }
    XdndSource(const XdndSource&) = delete;
    XdndSource& operator=(const XdndSource&) = delete;
    ~XdndSource() {
        xcb_destroy_window(m_c, m_window);
        xcb_disconnect(m_c);
    }

    // Drags onto `target` at (x, y) of its own and drops there, calling
    // `pump` while the target has to answer. Whether the target took the
    // drop, as its XdndFinished says; false when a step never came.
    bool drop(xcb_window_t target, int x, int y, const std::function<void()>& pump) {
        xcb_set_selection_owner(m_c, m_window, m_selection, XCB_CURRENT_TIME);
        send(target, m_enter, {m_window, 5u << 24, m_uri_list, 0, 0});
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            m_c, xcb_translate_coordinates(m_c, target, m_root, std::int16_t(x), std::int16_t(y)), nullptr);
        if (at == nullptr) return false;
        const std::uint32_t root_xy = (std::uint32_t(std::uint16_t(at->dst_x)) << 16) | std::uint16_t(at->dst_y);
        std::free(at);
        send(target, m_position, {m_window, 0, root_xy, XCB_CURRENT_TIME, m_copy});
        std::optional<std::uint32_t> status = await(m_status, pump);
        if (!status || (*status & 1u) == 0) return false;
        send(target, m_drop, {m_window, 0, XCB_CURRENT_TIME, 0, 0});
        std::optional<std::uint32_t> finished = await(m_finished, pump);
        return finished && (*finished & 1u) != 0;
    }

private:
    void send(xcb_window_t target, xcb_atom_t type, std::array<std::uint32_t, 5> data) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = target;
        event.type = type;
        std::copy(data.begin(), data.end(), event.data.data32);
        xcb_send_event(m_c, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(m_c);
    }

    // Pumps until the target sends a message of `type`, answering its
    // request for the dropped data meanwhile; the message's second word.
    std::optional<std::uint32_t> await(xcb_atom_t type, const std::function<void()>& pump) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            pump();
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
                std::optional<std::uint32_t> found;
                const std::uint8_t kind = event->response_type & 0x7F;
                if (kind == XCB_SELECTION_REQUEST) {
                    hand_over(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                } else if (kind == XCB_CLIENT_MESSAGE) {
                    const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                    if (message->type == type) found = message->data.data32[1];
                }
                std::free(event);
                if (found) return found;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return std::nullopt;
    }

    void hand_over(const xcb_selection_request_event_t& request) {
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.time = request.time;
        notify.property = XCB_ATOM_NONE;
        if (request.target == m_uri_list) {
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, m_uri_list, 8,
                                std::uint32_t(m_uris.size()), m_uris.data());
            notify.property = request.property;
        }
        xcb_send_event(m_c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        xcb_flush(m_c);
    }

    std::string m_uris;
    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
    xcb_atom_t m_enter = 0, m_position = 0, m_status = 0, m_drop = 0, m_finished = 0, m_selection = 0, m_copy = 0,
               m_uri_list = 0;
};

TEST_F(Window, PresetAndBankFilesDroppedByAnXdndSourceAreLoadedAndImported) {
    char pattern[] = "/tmp/tarvik-drop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    fs::create_directory(dir / "presets");
    m_state->borrow_mut()->set_presets(std::make_unique<hn::DirStore>(dir / "presets"), {});
    std::ofstream(dir / "Lead.preset") << "# loomcanvas preset\nformat = 1\nproduct = Tarvik\nversion = 0.2.0\n"
                                          "name = Lead\np1 = 3.5\n";
    std::ofstream(dir / "Mine.presetbank") << "# loomcanvas preset library\nlibrary = 1\nproduct = Tarvik\n"
                                              "version = 0.2.0\n[Pads/Soft]\nname = Soft\np1 = 2\n";

    hn::EmbeddedWindow window = open(1.0f);
    const auto pump = [&] { window.tick(); };
    const auto dropped = [&](const std::string& file) {
        XdndSource source("file://" + (dir / file).string() + "\r\n");
        return source.drop(window.window_id(), 400, 300, pump);
    };
    ASSERT_TRUE(dropped("Lead.preset"));
    EXPECT_EQ(m_state->borrow()->session().flash, std::optional<std::string>("Imported \u201CLead\u201D"));
    EXPECT_EQ(m_state->borrow()->session().name, std::optional<std::string>("Lead"));
    EXPECT_FLOAT_EQ(m_state->borrow()->values()[0], 3.5f);

    // The bank is imported on the store's worker; the window's ticks collect it.
    ASSERT_TRUE(dropped("Mine.presetbank"));
    EXPECT_TRUE(eventually([&] {
        window.tick();
        return m_state->borrow()->session().store->exists(lc::PresetPath("Pads", "Soft"));
    }));
    fs::remove_all(dir);
}

TEST_F(Window, ParentsThatAreNotX11WindowsAreRefused) {
    const std::pair<hn::ParentWindow, std::string> cases[] = {
        {hn::OtherParent{"win32"}, "Invalid parent window handle: win32 windows are not supported"},
        {hn::XlibParent{0}, "Invalid parent window handle: Xlib window id 0 is not a window"},
        {hn::XlibParent{0x1'0000'0000ul}, "Invalid parent window handle: Xlib window id 4294967296 is not a window"},
    };
    for (const auto& [parent, text] : cases) {
        auto window = hn::open_embedded(parent, {"Tarvik", {972.0f, 700.0f}, 1.0f, true}, *m_state, raster());
        ASSERT_FALSE(window);
        EXPECT_EQ(window.error(), text);
    }
    auto gone = hn::open_embedded(hn::XcbParent{0x7FFFFFF0u}, {"Tarvik", {972.0f, 700.0f}, 1.0f, true}, *m_state,
                                  raster());
    EXPECT_FALSE(gone);
}

// How many sampled pixels of the window differ from the frame's.
int differing_pixels(xcb_connection_t* c, xcb_window_t window, const lc::core::Pixmap& frame) {
    const std::uint32_t w = frame.width(), h = frame.height();
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, std::uint16_t(w), std::uint16_t(h), ~0u),
        nullptr);
    if (!image) return -1;
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
    int differing = 0;
    for (std::uint32_t y = 0; y < h; y += 7)
        for (std::uint32_t x = 0; x < w; x += 13)
            differing += (data[y * w + x] & 0xFFFFFFu) != (frame.row(y)[x] & 0xFFFFFFu);
    // The edges of the damage below, which the sampling grid above may miss.
    for (std::uint32_t x = 100; x < 400; ++x) {
        differing += (data[250 * w + x] & 0xFFFFFFu) != (frame.row(250)[x] & 0xFFFFFFu);
        differing += (data[549 * w + x] & 0xFFFFFFu) != (frame.row(549)[x] & 0xFFFFFFu);
    }
    std::free(image);
    return differing;
}

// A whole frame, then two damaged rectangles, then the whole frame again on an
// exposed window: each time the window shows the frame's pixels, whether they
// travel as plain images in bands that fit the request limit, or (with shared
// memory) whole frames on memory not written yet as plain images and damage
// through the shared segment.
void presents_the_frame(XServer& server, bool shared) {
    xcb_connection_t* c = xcb_connect(server.display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, 24, window, screen->root, 0, 0, 1200, 1000, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    ASSERT_TRUE(WindowManager::show(c, window));
    {
        auto presenter = hn::Presenter::create(c, window);
        ASSERT_TRUE(presenter) << presenter.error();
        EXPECT_EQ(presenter->uses_shared_memory(), shared);
        ASSERT_TRUE(presenter->resize(1200, 1000));
        auto frame = lc::core::Pixmap::create(1200, 1000);
        const auto paint = [&](std::uint32_t x0, std::uint32_t y0, std::uint32_t w, std::uint32_t h, std::uint8_t k) {
            for (std::uint32_t y = y0; y < y0 + h; ++y)
                for (std::uint32_t x = x0; x < x0 + w; ++x)
                    frame->set_pixel(x, y, {std::uint8_t(x + k), std::uint8_t(y ^ k), std::uint8_t(x ^ y), 0xFF});
        };
        paint(0, 0, 1200, 1000, 0);
        auto shown = presenter->present(*frame, {}, true, false);
        ASSERT_TRUE(shown) << shown.error();
        EXPECT_TRUE(*shown);
        EXPECT_EQ(differing_pixels(c, window, *frame), 0);

        paint(100, 250, 300, 300, 0x5A);
        paint(1150, 990, 50, 10, 0xA5);
        const std::vector<hn::DamageRect> damage{{100, 250, 300, 300}, {1150, 990, 50, 10}};
        shown = presenter->present(*frame, damage, false, false);
        ASSERT_TRUE(shown) << shown.error();
        EXPECT_FALSE(*shown);
        EXPECT_EQ(differing_pixels(c, window, *frame), 0);

        paint(0, 0, 1200, 1000, 0x33);
        shown = presenter->present(*frame, damage, false, true);
        ASSERT_TRUE(shown) << shown.error();
        EXPECT_TRUE(*shown);
        EXPECT_EQ(differing_pixels(c, window, *frame), 0);
    }
    xcb_disconnect(c);
}

TEST(PresenterOnX, PlainImagesWithoutSharedMemory) {
    XServer& server = XServer::without_shared_memory();
    if (!server.up()) TARVIK_MISSING(server.reason());
    presents_the_frame(server, false);
}

TEST(PresenterOnX, PlainImagesAndSharedMemoryWithIt) {
    XServer& server = XServer::get();
    if (!server.up()) TARVIK_MISSING(server.reason());
    presents_the_frame(server, true);
}

// The frame memory files this process holds open.
int frame_memory_files() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path(), error);
        n += !error && target.string().find("memfd:loomcanvas-frame") != std::string::npos;
    }
    return n;
}

TEST_F(Window, PresentsThroughSharedMemoryWhenTheServerOffersIt) {
    {
        auto presenter = hn::Presenter::create(m_c, m_parent);
        ASSERT_TRUE(presenter) << presenter.error();
        EXPECT_TRUE(presenter->uses_shared_memory());
        ASSERT_TRUE(presenter->resize(64, 64));
        EXPECT_TRUE(presenter->uses_shared_memory());
        EXPECT_EQ(frame_memory_files(), 1);
    }
    // The next window takes the memory the last one left, mapped as it is.
    EXPECT_EQ(frame_memory_files(), 1);
    auto again = hn::Presenter::create(m_c, m_parent);
    ASSERT_TRUE(again) << again.error();
    ASSERT_TRUE(again->resize(32, 32));
    EXPECT_EQ(frame_memory_files(), 1);
    lc::core::Pixmap frame = *lc::core::Pixmap::create(32, 32);
    frame.fill({0x12, 0x34, 0x56, 0xFF});
    ASSERT_TRUE(again->present(frame, {}, true, false));
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_parent, 31, 31, 1, 1, ~0u), nullptr);
    ASSERT_NE(image, nullptr);
    std::uint32_t word = 0;
    std::memcpy(&word, xcb_get_image_data(image), 4);
    std::free(image);
    EXPECT_EQ(word & 0xFFFFFFu, 0x123456u);
}

}  // namespace
