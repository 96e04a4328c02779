// Typing into the editor as the user's current keyboard layout says, on a
// real X server: key events by key code, as a keyboard sends them, while the
// layout and the key mapping change between them.

#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/request.hpp>
#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/host_native/window.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "eventually.hpp"
#include "requirement.hpp"
#include "xserver.hpp"

namespace lc = loomcanvas;
namespace hn = loomcanvas::host_native;
namespace fs = std::filesystem;

namespace {

// Key codes of the evdev keymap the X server starts with: the keys, not what they type.
constexpr std::uint8_t AC01 = 38;  // a on both layouts
constexpr std::uint8_t AD03 = 26;  // e
constexpr std::uint8_t AD06 = 29;  // y on a US keyboard, z on a German one
constexpr std::uint8_t AB01 = 52;  // z on a US keyboard, y on a German one
constexpr std::uint8_t AD11 = 34;  // [ on a US keyboard, ü on a German one
constexpr std::uint8_t AE12 = 21;  // = on a US keyboard, the dead acute on a German one
constexpr std::uint8_t RTRN = 36;
// A key code that no key of the keymap uses; the test binds it on the fly.
constexpr std::uint8_t SPARE = 8;
constexpr xcb_keysym_t NTILDE = 0xf1;

std::vector<float> defaults() {
    std::vector<float> out;
    for (const auto& spec : tarvik::PARAMS) out.push_back(spec.default_value);
    return out;
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        XServer& server = XServer::get();
        if (!server.up()) TARVIK_MISSING(server.reason());
        if (!on_path("setxkbmap")) TARVIK_MISSING("setxkbmap (Debian package x11-xkb-utils)");
        m_c = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(m_c));
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_root = screen->root;
        m_parent = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_parent, m_root, 0, 0, 1000, 720, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_c, m_parent);
        xcb_flush(m_c);
        set_layout("us");

        m_store = fs::temp_directory_path() / ("keyboard-test-" + std::to_string(::getpid()));
        fs::remove_all(m_store);
        m_bridge.emplace(lc::bridge::bridge_with_frame(defaults(), 1024, 0));
        m_state.emplace(tarvik::state(std::make_unique<lc::bridge::UiLink>(std::move(m_bridge->ui))));
        m_state->borrow_mut()->set_presets(std::make_unique<hn::DirStore>(m_store), {});
    }
    void TearDown() override {
        if (!m_c) return;
        bind(SPARE, 0);
        set_layout("us");
        xcb_destroy_window(m_c, m_parent);
        xcb_disconnect(m_c);
        fs::remove_all(m_store);
    }

    static void set_layout(const std::string& layout) {
        ASSERT_EQ(std::system(("setxkbmap " + layout + " >/dev/null 2>&1").c_str()), 0) << layout;
    }

    // Binds a key code to one keysym (0: to nothing), as input tools do for a
    // character that no key types.
    void bind(std::uint8_t code, xcb_keysym_t sym) {
        xcb_change_keyboard_mapping(m_c, 1, code, 1, &sym);
        xcb_flush(m_c);
    }

    // A press and release of a key sent to the window, as an input tool sends them.
    void key(std::uint32_t window, std::uint8_t code) {
        for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
            xcb_key_press_event_t e{};
            e.response_type = type;
            e.detail = code;
            e.root = m_root;
            e.event = window;
            e.child = XCB_NONE;
            e.same_screen = 1;
            const std::uint32_t mask = type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
            xcb_send_event(m_c, 0, window, mask, reinterpret_cast<const char*>(&e));
        }
        xcb_flush(m_c);
    }

    // Opens Save As, whose name field takes the keys with its whole name
    // selected, and waits until the editor has run the request.
    void open_save_as(hn::EmbeddedWindow& window) {
        m_state->borrow_mut()->model().requests().push_back(
            lc::EditorRequest::open_save_as(lc::EditorRequest::NO_CONTROL).encode());
        ASSERT_TRUE(tick_until(window, [&] { return m_state->borrow_mut()->model().requests().empty(); }));
    }

    std::string listing() const {
        std::string names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(m_store, error)) {
            names += entry.path().filename().string() + " ";
        }
        return names;
    }

    bool saved(const std::string& name) const { return fs::exists(m_store / (name + ".preset")); }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_parent = 0;
    fs::path m_store;
    std::optional<lc::bridge::Bridge> m_bridge;
    std::optional<lc::BorrowCell<lc::EditorState>> m_state;
};

TEST_F(Keyboard, TypesWhatTheCurrentLayoutAndMappingSay) {
    auto opened = hn::open_embedded(hn::XcbParent{m_parent}, {"Tarvik", {972.0f, 700.0f}, 1.0f, true}, *m_state,
                                    std::make_unique<lc::core::EmbeddedRaster>(tarvik::faceplate::FACEPLATE,
                                                                               lc::core::Colour{0, 0, 0, 1}));
    ASSERT_TRUE(opened) << opened.error();
    hn::EmbeddedWindow window = std::move(*opened);
    const std::uint32_t w = window.window_id();

    // The first key loads the keymap: "a" on the US layout.
    open_save_as(window);
    for (const std::uint8_t code : {AC01, AC01, RTRN}) key(w, code);
    ASSERT_TRUE(tick_until(window, [&] { return saved("aa"); })) << "saved: " << listing();

    // Another layout: the same keys now type z, ü and y; a dead acute and e type é.
    open_save_as(window);
    set_layout("de");
    for (const std::uint8_t code : {AC01, AD06, AD11, AB01, AE12, AD03}) key(w, code);
    // A character no key types, bound to a spare key code just for it.
    bind(SPARE, NTILDE);
    key(w, SPARE);
    key(w, RTRN);
    EXPECT_TRUE(tick_until(window, [&] { return saved("az\u00fcy\u00e9\u00f1"); })) << "saved: " << listing();
}

}  // namespace
