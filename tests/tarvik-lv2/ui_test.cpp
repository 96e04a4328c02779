/*
 * Plays the part of an LV2 host for the editor's shared object: it loads the library, embeds the
 * editor in an X window, then checks what comes back through the UI interface. SetUp prepares the
 * window, the descriptor and the feature list, and open() must follow before a test uses the
 * widget, because it creates the instance and sends the starting values. Nothing here runs an
 * event loop, so tests call idle to let the editor work. The editor's calls to the host land in
 * the vectors for writes, touches and resizes, which the tests compare with window sizes and
 * pixels read over a separate X connection.
 */
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>

#include <loomcanvas/plugin/ui_pairs.hpp>
#include <tarvik/faceplate.hpp>

#include "lv2_rig.hpp"
#include "xserver.hpp"

namespace {

// A small LV2 UI host of our own on the suite's Xvfb: it embeds the editor in
// a window of its own, records what the editor writes, touches and asks to
// resize, and drives it through the idle interface.
class UiHost : public testing::Test {
protected:
    // One call of the editor's write function, with its payload copied so that it can be read
    // after the call has returned. value() gives 0 unless the payload is exactly the size of a
    // float, so an atom message of another size reads as 0.
    struct Write {
        std::uint32_t port;
        std::uint32_t format;
        std::vector<std::uint8_t> bytes;
        [[nodiscard]] float value() const {
            float v = 0.0f;
            if (bytes.size() == sizeof v) std::memcpy(&v, bytes.data(), sizeof v);
            return v;
        }
    };

    // The X server the UI and the test's own connection use.
    virtual XServer& display_server() { return XServer::get(); }

    // A failed ASSERT or a skip here keeps the test body from running, but TearDown still runs, so
    // each handle stays null until it is really obtained.
    void SetUp() override {
        XServer& server = display_server();
        if (!server.up()) GTEST_SKIP() << server.reason();
        m_x = xcb_connect(server.display().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(m_x), 0);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        m_parent = xcb_generate_id(m_x);
        xcb_create_window(m_x, XCB_COPY_FROM_PARENT, m_parent, screen->root, 0, 0, 1400, 1100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_x, m_parent);
        // xcb queues requests on the client side. The round trip makes the server create the
        // window before the editor is given its id as parent.
        sync();

        // The file name is appended directly, so the bundle path has to end in a slash. RTLD_NOW
        // resolves functions at load time, so a missing symbol fails here with the dlerror text
        // and not in the middle of a test.
        m_so = dlopen((std::string(TARVIK_LV2_BUNDLE) + "TarvikUI.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_so, nullptr) << dlerror();
        const auto entry = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(m_so, "lv2ui_descriptor"));
        ASSERT_NE(entry, nullptr);
        m_ui = entry(0);
        ASSERT_NE(m_ui, nullptr);
        // A null descriptor ends the enumeration, so this holds the library to exactly one UI.
        EXPECT_EQ(entry(1), nullptr);
        m_idle = static_cast<const LV2UI_Idle_Interface*>(m_ui->extension_data(LV2_UI__idleInterface));
        m_ui_resize = static_cast<const LV2UI_Resize*>(m_ui->extension_data(LV2_UI__resize));
        ASSERT_TRUE(m_idle && m_ui_resize);

        // Lambdas without captures convert to the plain C function pointers LV2 expects; the
        // fixture travels in the handle and is cast back inside.
        m_touch = {this, [](LV2UI_Feature_Handle h, std::uint32_t port, bool grabbed) {
                       static_cast<UiHost*>(h)->touches.emplace_back(port, grabbed);
                   }};
        m_resize = {this, [](LV2UI_Feature_Handle h, int w, int height) {
                        static_cast<UiHost*>(h)->resizes.emplace_back(w, height);
                        return 0;
                    }};
        m_scale = 1.0f;
        m_options[0] = {LV2_OPTIONS_INSTANCE, 0, urids.map()->map(urids.map()->handle, LV2_UI__scaleFactor),
                        sizeof m_scale, urids.map()->map(urids.map()->handle, LV2_ATOM__Float), &m_scale};
        // The zeroed entry ends the option list. The scale option holds a pointer to m_scale,
        // which is a member so that it outlives SetUp.
        m_options[1] = {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr};
        const LV2_Feature* const* base = urids.features();
        // The parent feature carries the window id itself in the data pointer, not the address of
        // a variable. The vector is filled in one go because m_features keeps pointers to its
        // elements, and growing it later would leave them dangling.
        m_features_storage = {
            {LV2_UI__parent, reinterpret_cast<void*>(std::uintptr_t(m_parent))},
            {LV2_UI__touch, &m_touch},
            {LV2_UI__resize, &m_resize},
            {LV2_OPTIONS__options, m_options},
        };
        m_features = {base[0], base[1]};
        for (auto& f : m_features_storage) m_features.push_back(&f);
        // LV2 feature arrays have no length; a null pointer marks the end.
        m_features.push_back(nullptr);
    }
    // The order matters: cleanup is code inside the library, so it runs before dlclose, and the
    // parent window lasts until the connection closes at the end.
    void TearDown() override {
        if (m_handle) m_ui->cleanup(m_handle);
        if (m_so) dlclose(m_so);
        if (m_x) xcb_disconnect(m_x);
    }

    // Its ASSERT only leaves this function, so tests wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    void open() {
        auto write = [](LV2UI_Controller c, std::uint32_t port, std::uint32_t size, std::uint32_t format,
                        const void* buffer) {
            const auto* bytes = static_cast<const std::uint8_t*>(buffer);
            static_cast<UiHost*>(const_cast<void*>(c))->writes.push_back({port, format, {bytes, bytes + size}});
        };
        m_handle = m_ui->instantiate(m_ui, TARVIK_URI, TARVIK_LV2_BUNDLE, write, this, &m_widget, m_features.data());
        ASSERT_NE(m_handle, nullptr);
        // A host tells a new UI every control's value.
        for (std::uint32_t i = 0; i < 38; ++i) set_port(i, tarvik::PARAMS[i].default_value);
        idle(5);
    }
    // Takes a parameter index, not a port number. Format 0 is LV2's plain float transfer, so the
    // size has to be that of one float.
    void set_port(std::uint32_t index, float value) {
        m_ui->port_event(m_handle, FIRST_PARAM_PORT + index, sizeof value, 0, &value);
    }
    void idle(int n) {
        for (int i = 0; i < n; ++i) {
            m_idle->idle(m_handle);
            usleep(5000);
        }
    }
    // The condition is tested before the clock and before any idle call, so something already true
    // returns at once. It gives up after about ten seconds, which only a failing test spends.
    bool idle_until(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            idle(1);
        }
        return true;
    }
    // The server answers requests in order, so this reply means that everything sent earlier on
    // m_x has been processed.
    void sync() { std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr)); }
    std::pair<int, int> widget_size() {
        const auto window = xcb_window_t(reinterpret_cast<std::uintptr_t>(m_widget));
        auto* g = xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, window), nullptr);
        if (!g) return {0, 0};
        const std::pair<int, int> size{g->width, g->height};
        std::free(g);
        return size;
    }
    // Reads one 32-bit word per pixel, with rows packed without gaps. The top byte is masked off
    // because it carries no colour, so two pictures compare by colour alone. No reply gives an
    // empty vector.
    std::vector<std::uint32_t> pixels(const loomcanvas::core::Rect& r) {
        const auto window = xcb_window_t(reinterpret_cast<std::uintptr_t>(m_widget));
        auto* image = xcb_get_image_reply(
            m_x,
            xcb_get_image(m_x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(r.x), std::int16_t(r.y),
                          std::uint16_t(r.width), std::uint16_t(r.height), ~0u),
            nullptr);
        std::vector<std::uint32_t> out;
        if (!image) return out;
        const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        out.assign(data, data + std::size_t(r.width) * std::size_t(r.height));
        for (auto& p : out) p &= 0xFFFFFFu;
        std::free(image);
        return out;
    }
    static const loomcanvas::core::Control& control(std::string_view name) {
        for (const auto& c : tarvik::faceplate::CONTROLS)
            if (c.name == name) return c;
        throw std::runtime_error("no control " + std::string(name));
    }
    [[nodiscard]] std::size_t writes_to(std::uint32_t port) const {
        std::size_t n = 0;
        for (const auto& w : writes) n += w.port == port;
        return n;
    }

    UridMap urids;
    std::vector<Write> writes;
    std::vector<std::pair<std::uint32_t, bool>> touches;
    std::vector<std::pair<int, int>> resizes;
    const LV2UI_Descriptor* m_ui = nullptr;
    const LV2UI_Idle_Interface* m_idle = nullptr;
    const LV2UI_Resize* m_ui_resize = nullptr;
    LV2UI_Handle m_handle = nullptr;
    LV2UI_Widget m_widget = nullptr;
    xcb_connection_t* m_x = nullptr;
    xcb_window_t m_parent = 0;

private:
    void* m_so = nullptr;
    LV2UI_Touch m_touch{};
    LV2UI_Resize m_resize{};
    float m_scale = 1.0f;
    LV2_Options_Option m_options[2]{};
    std::vector<LV2_Feature> m_features_storage;
    std::vector<const LV2_Feature*> m_features;
};

TEST_F(UiHost, DragsWriteThePortWithinATouchAndHostValuesMoveTheKnob) {
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(widget_size(), (std::pair<int, int>{972, 700}));
    // The editor asks the DSP object for its UI state through the atom port at once.
    ASSERT_GE(writes_to(CONTROL_PORT), 1u);
    EXPECT_EQ(writes.front().format, urids.map()->map(urids.map()->handle, LV2_ATOM__eventTransfer));

    // A real pointer drag on Mid Bit Depth (parameter index 14).
    const std::uint32_t port = FIRST_PARAM_PORT + 14;
    // The coordinates are relative to the editor's window. Screen y grows downwards, so the two
    // moves of -30 drag 60 pixels up, which should raise the value.
    const auto& knob = control("mid_bit_depth");
    const std::string command = "DISPLAY=" + XServer::get().display() + " xdotool mousemove --window " +
                                std::to_string(reinterpret_cast<std::uintptr_t>(m_widget)) + " " +
                                std::to_string(int(knob.rect.center().x)) + " " +
                                std::to_string(int(knob.rect.center().y)) +
                                " mousedown 1 mousemove_relative --sync 0 -30 mousemove_relative --sync 0 -30 mouseup 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // std::system returns only after xdotool has finished, so the host calls idle for the drag
    // from here on. The release of the touch is the last thing expected, and the checks below wait
    // for it.
    ASSERT_TRUE(idle_until([&] {
        return std::count(touches.begin(), touches.end(), std::pair<std::uint32_t, bool>{port, false}) > 0;
    })) << "no touch end";
    ASSERT_GE(touches.size(), 2u);
    EXPECT_EQ(touches.front(), (std::pair<std::uint32_t, bool>{port, true}));
    EXPECT_EQ(touches.back(), (std::pair<std::uint32_t, bool>{port, false}));
    // Starting from 0 makes a drag that wrote nothing fail the check below as well.
    float last = 0.0f;
    for (const auto& w : writes)
        if (w.port == port && w.format == 0) last = w.value();
    EXPECT_GT(last, 4.0f) << "the drag wrote no higher bit depth";

    // The host moves Low Gain: its knob is drawn anew, and drawn as before once it returns.
    const auto& gain = control("low_gain");
    // Drawn with the default sent by open(). The return to 0 must reproduce it pixel for pixel, so
    // this relies on parameter 0 having 0 as its default.
    const auto before = pixels(gain.rect);
    set_port(0, 20.0f);
    ASSERT_TRUE(idle_until([&] { return pixels(gain.rect) != before; })) << "the knob did not move";
    set_port(0, 0.0f);
    ASSERT_TRUE(idle_until([&] { return pixels(gain.rect) == before; })) << "the knob did not come back";
    // Host values are not echoed back to the host.
    EXPECT_EQ(writes_to(FIRST_PARAM_PORT + 0), 0u);
}

TEST_F(UiHost, ResizesSnapToZoomStepsAndTheKeptStateBringsItsZoom) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Drops what open() may have recorded, so the whole list can be compared with a single answer.
    resizes.clear();
    // The host proposes 1200 × 800: the nearest step is 1.25, answered as 1215 × 875.
    EXPECT_EQ(m_ui_resize->ui_resize(m_handle, 1200, 800), 0);
    // Checked before any idle call: the editor has to answer within ui_resize itself, while the
    // window gets a few idle rounds to follow.
    EXPECT_EQ(resizes, (std::vector<std::pair<int, int>>{{1215, 875}}));
    idle(3);
    EXPECT_EQ(widget_size(), (std::pair<int, int>{1215, 875}));

    // The DSP object answers with a kept UI state: zoom 1.5 and a page.
    std::vector<std::uint8_t> chunk;
    loomcanvas::plugin::put_u32(chunk, 1);
    loomcanvas::plugin::append_ui_pairs(chunk, std::vector<loomcanvas::plugin::UiPair>{{"page.view", "1"}});
    std::vector<std::uint8_t> buffer(4096);
    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, urids.map());
    lv2_atom_forge_set_buffer(&forge, buffer.data(), buffer.size());
    auto urid = [&](const std::string& uri) { return urids.map()->map(urids.map()->handle, uri.c_str()); };
    LV2_Atom_Forge_Frame frame;
    lv2_atom_forge_object(&forge, &frame, 0, urid(std::string(TARVIK_URI) + "#UiState"));
    lv2_atom_forge_key(&forge, urid(std::string(TARVIK_URI) + "#uiPairs"));
    // This writes only the atom's header; the next call adds the body, which must have the size
    // announced here, and pads it so that the following key is aligned.
    lv2_atom_forge_atom(&forge, std::uint32_t(chunk.size()), urid(LV2_ATOM__Chunk));
    lv2_atom_forge_write(&forge, chunk.data(), std::uint32_t(chunk.size()));
    lv2_atom_forge_key(&forge, urid(std::string(TARVIK_URI) + "#zoom"));
    lv2_atom_forge_float(&forge, 1.5f);
    lv2_atom_forge_pop(&forge, &frame);
    const auto* atom = reinterpret_cast<const LV2_Atom*>(buffer.data());
    // The size counts the atom's header as well as its body, and the format marks the buffer as an
    // atom, unlike the floats of set_port.
    m_ui->port_event(m_handle, NOTIFY_PORT, std::uint32_t(lv2_atom_total_size(atom)), urid(LV2_ATOM__eventTransfer),
                     atom);
    idle(3);
    // 972 × 1.5 = 1458 and 700 × 1.5 = 1050. Only the last entry is compared because the earlier
    // 1215 × 875 is still in the list.
    EXPECT_EQ(resizes.back(), (std::pair<int, int>{1458, 1050}));
    EXPECT_EQ(widget_size(), (std::pair<int, int>{1458, 1050}));

    // Once in step with the DSP object, the editor sends its own state back when it changes.
    const std::size_t before = writes_to(CONTROL_PORT);
    // 972 × 700 is zoom 1, a real change from the 1.5 just restored.
    EXPECT_EQ(m_ui_resize->ui_resize(m_handle, 972, 700), 0);
    ASSERT_TRUE(idle_until([&] { return writes_to(CONTROL_PORT) > before; })) << "the new zoom was not sent";
}

// A UI whose X server goes away while the host still runs.
class UiHostLosingItsServer : public UiHost {
protected:
    // Stopping the server from get() would take it away from the other tests too, so this fixture
    // uses one that may be stopped.
    XServer& display_server() override { return XServer::stoppable(); }
};

TEST_F(UiHostLosingItsServer, IdleReportsTheUiClosedAndCleanupSurvives) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Zero while the server runs shows that the later non-zero result comes from the stop.
    EXPECT_EQ(m_idle->idle(m_handle), 0);
    XServer::stoppable().stop();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int closed = 0;
    // Calls the interface directly because the idle() helper drops the result. Losing the server
    // may take several rounds to show, so it polls for up to 30 seconds.
    while (closed == 0 && std::chrono::steady_clock::now() < until) {
        closed = m_idle->idle(m_handle);
        usleep(5000);
    }
    EXPECT_NE(closed, 0) << "idle went on as if the editor were still shown";
    // A host may still send values and clean up after that.
    set_port(0, 1.0f);
    // The closed state has to last, even after a new value has arrived. The cleanup half of the
    // test is TearDown, which runs with the server already gone.
    EXPECT_NE(m_idle->idle(m_handle), 0);
}

}  // namespace
