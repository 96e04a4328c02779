/*
 * Gives a benchmark a real X11 window and a plug-in instance whose editor can be embedded in it. A
 * caller opens the window, loads the plug-in, passes the window's id to open_editor and then polls
 * a pixel until the magenta background gives way to a drawn frame. Opening and loading signal
 * failure with a null pointer and pass the error string along for the reason.
 */
#include "gui_fixture.hpp"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

#include "xserver.hpp"

namespace bench_support {

namespace {

// The host window's background: no editor frame shows this colour at its corner.
constexpr std::uint32_t BACKGROUND = 0xFF00FFu;

}  // namespace

std::string plugin_path() {
    const char* env = std::getenv("TARVIK_CLAP");
    // A variable that is set but empty still wins, because only a null result falls back to the
    // built-in path.
    return env ? env : TARVIK_CLAP_DEFAULT;
}

// xcb_connect returns an object even when it fails, and that object must be disconnected too, so
// the early return in open relies on this destructor.
struct HostWindow::Connection {
    xcb_connection_t* c = nullptr;
    ~Connection() {
        if (c) xcb_disconnect(c);
    }
};

std::unique_ptr<HostWindow> HostWindow::open(std::uint16_t width, std::uint16_t height, std::string& error) {
    XServer& server = XServer::get();
    if (!server.up()) {
        error = server.reason();
        return nullptr;
    }
    std::unique_ptr<HostWindow> window(new HostWindow());
    window->m_connection = std::make_unique<Connection>();
    xcb_connection_t* c = window->m_connection->c = xcb_connect(server.display().c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        error = "cannot connect to " + server.display();
        return nullptr;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window->m_window = xcb_generate_id(c);
    // The server paints the background wherever a closed editor uncovers the
    // window, so that the next editor's first frame can be seen arriving.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window->m_window, screen->root, 0, 0, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &BACKGROUND);
    xcb_map_window(c, window->m_window);
    // xcb buffers requests; the round trip sends them and ensures the window exists before its id
    // reaches another client.
    window->sync();
    return window;
}

HostWindow::~HostWindow() {
    // The id stays 0 when connecting failed, so no request goes out on a broken connection. This
    // body runs before m_connection is destroyed, so the link is still open here.
    if (m_connection && m_connection->c && m_window) {
        xcb_destroy_window(m_connection->c, m_window);
        xcb_flush(m_connection->c);
    }
}

void HostWindow::sync() const {
    xcb_connection_t* c = m_connection->c;
    // The server handles one connection's requests in order, so this reply proves the earlier ones
    // are done. Its content is irrelevant, and free accepts the null of a failed request.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool HostWindow::wait_until_covered(std::int16_t x, std::int16_t y) const {
    xcb_connection_t* c = m_connection->c;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < give_up) {
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, x, y, 1, 1, ~0u), nullptr);
        // A failed read, such as a pixel outside the window, ends the wait at once instead of
        // using up the five seconds.
        if (!image) return false;
        // Starting from the background makes a reply shorter than four bytes count as not yet
        // covered.
        std::uint32_t word = BACKGROUND;
        if (xcb_get_image_data_length(image) >= 4) std::memcpy(&word, xcb_get_image_data(image), 4);
        std::free(image);
        // The top byte carries no colour: 0xFFFF00FF masks to 0xFF00FF and still counts as
        // background.
        if ((word & 0xFFFFFFu) != BACKGROUND) return true;
    }
    return false;
}

std::unique_ptr<GuiPlugin> GuiPlugin::load(const test_host::Host::Offer& offer, std::string& error) {
    std::unique_ptr<GuiPlugin> self(new GuiPlugin());
    self->m_library = test_host::Library::open(plugin_path(), error);
    if (!self->m_library) return nullptr;
    self->m_host = std::make_unique<test_host::Host>(offer);
    self->m_instance = test_host::Instance::create(*self->m_library, *self->m_host, "labs.zanthe.tarvik", error);
    if (!self->m_instance) return nullptr;
    self->m_gui = self->m_instance->extension<clap_plugin_gui>(CLAP_EXT_GUI);
    self->m_timer = self->m_instance->extension<clap_plugin_timer_support>(CLAP_EXT_TIMER_SUPPORT);
    if (!self->m_gui || !self->m_timer) {
        error = "the plug-in has no gui or timer extension";
        return nullptr;
    }
    return self;
}

GuiPlugin::~GuiPlugin() {
    // The instance was created from the host and the library, so it goes first, and the library
    // holding its code goes last.
    m_instance.reset();
    m_host.reset();
    m_library.reset();
}

bool GuiPlugin::open_editor(std::uint32_t parent, float zoom) {
    const clap_plugin* p = plugin();
    if (!m_gui->create(p, CLAP_WINDOW_API_X11, false)) return false;
    if (!m_gui->set_scale(p, 1.0)) return false;
    // Rounds to the nearest pixel: at zoom 0.9, 700 gives just under 630 in floating point, which
    // plain truncation would turn into 629.
    const auto side = [zoom](double base) { return std::uint32_t(base * double(zoom) + 0.5); };
    if (!m_gui->set_size(p, side(972), side(700))) return false;
    clap_window window{CLAP_WINDOW_API_X11, {}};
    window.x11 = parent;
    return m_gui->set_parent(p, &window) && m_gui->show(p);
}

void GuiPlugin::close_editor() { m_gui->destroy(plugin()); }

void GuiPlugin::tick() {
    // Calls the first registered timer directly, so the caller sets the pace rather than a clock;
    // without timers nothing happens.
    if (!m_host->timers.empty()) m_timer->on_timer(plugin(), m_host->timers.front());
}

}  // namespace bench_support
