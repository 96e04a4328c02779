/*
 * Runs the editor in a child window of the host's window, over an X connection of its own. Opening
 * creates the window first and the handler last; from then on pump() reads server events,
 * dispatch() turns them into shell events for the handler, and a due timer and a requested draw
 * follow. Size and scale changes made by the host bypass the event queue and reach the handler
 * directly. Focus and drag-and-drop span several messages, so their progress is kept in members
 * between events. Requests are buffered by xcb, which is why methods that must take effect at once
 * end in a flush or a round trip.
 */
#include "x11_shell.hpp"

#include "x11_keyboard.hpp"

#include <loomcanvas/host_native/focus.hpp>
#include <loomcanvas/host_native/window.hpp>

#include <xcb/xcb.h>
#include <xcb/xcb_cursor.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace loomcanvas::host_native {

namespace {

// Announced in the window's XdndAware property. It is a 32-bit object because the property call
// takes its address.
constexpr std::uint32_t XDND_VERSION = 5;

// The system scale from the Xft.dpi resource, as desktops set it.
double system_scale(xcb_connection_t* c, xcb_window_t root) {
    // The length is counted in 32-bit units, so this reads up to 64 KiB of resource text. A failed
    // request gives a null reply and leaves the scale at 1.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 16384), nullptr);
    double scale = 1.0;
    if (reply) {
        // Property data has no terminating null, so the length from the reply bounds every step.
        // The view points into the reply, which is freed after the parsing.
        const std::string_view text(static_cast<const char*>(xcb_get_property_value(reply)),
                                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        constexpr std::string_view key = "Xft.dpi:";
        if (const std::size_t at = text.find(key); at != std::string_view::npos) {
            std::size_t i = at + key.size();
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
            double dpi = 0.0;
            const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), dpi);
            (void)end;
            // Values outside 48 to 960 are ignored, which keeps a scale found here between 0.5 and
            // 10. For example, "Xft.dpi: 144" gives 144 / 96 = 1.5.
            if (ec == std::errc{} && dpi >= 48.0 && dpi <= 960.0) scale = dpi / 96.0;
        }
        std::free(reply);
    }
    return scale;
}

// Finds a visual whose pixels are plain 0xRRGGBB values, which fill_beyond() relies on when it
// passes a color as a pixel. The result points into the connection's setup data, so it lives as
// long as the connection.
const xcb_visualtype_t* rgb_visual(const xcb_screen_t* screen) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        if (depths.data->depth != 24) continue;
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            const xcb_visualtype_t* v = visuals.data;
            if (v->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v->red_mask == 0xFF0000u && v->green_mask == 0xFF00u &&
                v->blue_mask == 0xFFu) {
                return v;
            }
        }
    }
    return nullptr;
}

// The values are positional, Shift, Mod1, Control, Mod4, and must follow the field order of
// shell::Modifiers. Lock states are left out.
shell::Modifiers modifiers(std::uint16_t state) {
    return {(state & XCB_MOD_MASK_SHIFT) != 0, (state & XCB_MOD_MASK_1) != 0, (state & XCB_MOD_MASK_CONTROL) != 0,
            (state & XCB_MOD_MASK_4) != 0};
}

// Converts a logical length to pixels within 1 to 32767. X rejects a window of zero size, and its
// coordinates are signed 16-bit. For example, 333.3 at scale 1.5 is 499.95 and becomes 500, while
// 0 becomes 1.
std::uint32_t physical(double logical, double scale) {
    const double v = std::round(logical * scale);
    return v < 1.0 ? 1u : v > 32767.0 ? 32767u : static_cast<std::uint32_t>(v);
}

}  // namespace

// Filled by a raw copy from an array of atoms, so each member must be a 32-bit value and stand in
// the same order as its name in intern_all().
struct X11Shell::Atoms {
    std::uint32_t wm_name, utf8_string, net_wm_name, xembed;
    std::uint32_t xdnd_aware, xdnd_enter, xdnd_position, xdnd_status, xdnd_leave, xdnd_drop, xdnd_finished,
        xdnd_selection, xdnd_type_list, xdnd_action_copy, uri_list, drop_data;
};

// The cursor theme is read when the editor first sets a cursor.
struct X11Shell::Cursors {
    const xcb_screen_t* screen = nullptr;
    bool theme_read = false;
    xcb_cursor_context_t* context = nullptr;
    // Indexed by the numeric value of the cursor kind. Each cursor is loaded on first use, kept
    // for later switches and freed in the destructor.
    std::array<xcb_cursor_t, 6> loaded{};
    std::optional<core::CursorKind> current;
};

// Every request first, then every reply: one round trip instead of fifteen.
X11Shell::Atoms X11Shell::intern_all(xcb_connection_t* c) {
    // The order must match the members of Atoms. The assertion below catches a missing name but
    // not two that are swapped.
    static constexpr const char* NAMES[] = {
        "WM_NAME",      "UTF8_STRING",  "_NET_WM_NAME",  "_XEMBED",      "XdndAware",    "XdndEnter",
        "XdndPosition", "XdndStatus",   "XdndLeave",     "XdndDrop",     "XdndFinished",
        "XdndSelection", "XdndTypeList", "XdndActionCopy", "text/uri-list", "LOOMCANVAS_DROP"};
    constexpr std::size_t COUNT = std::size(NAMES);
    static_assert(sizeof(Atoms) == COUNT * sizeof(std::uint32_t), "one name per atom");
    std::array<xcb_intern_atom_cookie_t, COUNT> cookies{};
    for (std::size_t i = 0; i < COUNT; ++i) {
        cookies[i] = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(NAMES[i])), NAMES[i]);
    }
    std::array<std::uint32_t, COUNT> atoms{};
    for (std::size_t i = 0; i < COUNT; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        // A failed request leaves this atom at none and does not disturb the others.
        atoms[i] = reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
        std::free(reply);
    }
    Atoms out;
    std::memcpy(&out, atoms.data(), sizeof out);
    return out;
}

// Works without a shell by opening a short-lived connection, so it can be called before any window
// exists. Without a server or a usable resource the answer is 1.
double system_scale() {
    int screen_number = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screen_number);
    double scale = 1.0;
    if (!xcb_connection_has_error(c)) {
        auto screens = xcb_setup_roots_iterator(xcb_get_setup(c));
        // Steps to the default screen of the display, since another screen has its own root
        // window.
        for (int i = 0; i < screen_number && screens.rem; ++i) xcb_screen_next(&screens);
        if (screens.rem) scale = system_scale(c, screens.data->root);
    }
    // xcb_connect() returns an object even when it fails, and that object must be released too.
    xcb_disconnect(c);
    return scale;
}

model::Result<std::unique_ptr<X11Shell>> X11Shell::open(std::uint32_t parent, const std::string& title,
                                                        double logical_width, double logical_height,
                                                        std::optional<double> scale, const HandlerBuilder& build) {
    // Each early return below destroys this half-built shell, so its destructor releases what
    // exists by then. That works because a member is tested before it is released, and so must be
    // null or zero until its resource exists.
    std::unique_ptr<X11Shell> s(new X11Shell());
    s->m_c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(s->m_c)) return model::Error{"could not connect to the X server"};
    xcb_connection_t* c = s->m_c;

    // This reply both proves that the parent exists and names its root window, which decides the
    // screen. The parent may be on a screen other than the connection's default.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr);
    if (!geometry) return model::Error{"the host's window " + std::to_string(parent) + " does not exist"};
    s->m_root = geometry->root;
    s->m_parent = parent;
    std::free(geometry);
    const xcb_screen_t* screen = nullptr;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
        if (it.data->root == s->m_root) screen = it.data;
    }
    const xcb_visualtype_t* visual = screen ? rgb_visual(screen) : nullptr;
    if (!visual) return model::Error{"the X server offers no 24-bit TrueColor visual"};

    // A scale given by the host wins; the desktop's setting is read only without one.
    s->m_scale = scale ? *scale : system_scale(c, s->m_root);
    s->m_logical_width = logical_width;
    s->m_logical_height = logical_height;
    s->m_width = physical(logical_width, s->m_scale);
    s->m_height = physical(logical_height, s->m_scale);

    // Our own colormap lets the window keep its visual whatever the parent's is.
    s->m_colormap = xcb_generate_id(c);
    xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, s->m_colormap, s->m_root, visual->visual_id);
    s->m_window = xcb_generate_id(c);
    // The values must follow the bit order of the mask: back pixmap, border pixel, event mask,
    // colormap. The border pixel is given because its default is copied from the parent, which
    // fails when the parent has another depth. With no background pixmap the server does not clear
    // exposed areas, so no blank flashes before a draw.
    const std::uint32_t values[] = {
        XCB_BACK_PIXMAP_NONE, 0,
        XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_POINTER_MOTION |
            XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_KEY_PRESS |
            XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
            XCB_EVENT_MASK_FOCUS_CHANGE,
        s->m_colormap};
    // The checked form waits for the server's verdict, so a failure is known here and not as a
    // stray error event later.
    xcb_generic_error_t* error = xcb_request_check(
        c, xcb_create_window_checked(c, 24, s->m_window, parent, 0, 0, static_cast<std::uint16_t>(s->m_width),
                                     static_cast<std::uint16_t>(s->m_height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                                     visual->visual_id,
                                     XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
                                     values));
    if (error) {
        std::free(error);
        // The id was generated but no window exists under it, so the destructor must not try to
        // destroy it.
        s->m_window = 0;
        return model::Error{"could not create the editor window in the host's window"};
    }

    s->m_atoms = std::make_unique<Atoms>(intern_all(c));
    // The title is set twice, for readers of the old property and for readers of the UTF-8 one.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, s->m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(title.size()), title.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, s->m_window, s->m_atoms->net_wm_name, s->m_atoms->utf8_string, 8,
                        static_cast<std::uint32_t>(title.size()), title.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, s->m_window, s->m_atoms->xdnd_aware, XCB_ATOM_ATOM, 32, 1,
                        &XDND_VERSION);

    s->m_keyboard = std::make_unique<X11Keyboard>(c);
    s->m_cursors = std::make_unique<Cursors>();
    s->m_cursors->screen = screen;

    // Exposures caused by this map carry its sequence number, and dispatch() uses that to skip
    // them.
    s->m_map_sequence = xcb_map_window(c, s->m_window).sequence;
    // The builder gets a shell with its window, atoms, keyboard and cursors ready, but m_handler
    // is still null while it runs. It must not call pump(), which uses the handler without a
    // check.
    model::Result<std::unique_ptr<WindowHandler>> handler = build(*s);
    if (!handler) return model::Error{handler.error()};
    s->m_handler = std::move(*handler);
    xcb_flush(c);
    return s;
}

X11Shell::~X11Shell() {
    // The handler goes first, while the window and the connection it was built on still exist.
    m_handler.reset();
    if (m_c) {
        // Null when opening failed before the cursors were set up.
        if (m_cursors) {
            for (xcb_cursor_t cursor : m_cursors->loaded)
                if (cursor != XCB_CURSOR_NONE) xcb_free_cursor(m_c, cursor);
            if (m_cursors->context) xcb_cursor_context_free(m_cursors->context);
        }
        if (m_gc) xcb_free_gc(m_c, m_gc);
        if (m_window) xcb_destroy_window(m_c, m_window);
        if (m_colormap) xcb_free_colormap(m_c, m_colormap);
        // A round trip, so the window is gone for every client (the host's
        // too) once the editor is closed, not when the server gets to it.
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        xcb_disconnect(m_c);
    }
}

WindowInfo X11Shell::info() const { return {m_logical_width, m_logical_height, m_width, m_height, m_scale}; }

void X11Shell::show() {
    // The sequence of this map is not recorded, so its exposures lead to a redraw, unlike those of
    // the first map.
    xcb_map_window(m_c, m_window);
    xcb_flush(m_c);
}

void X11Shell::hide() {
    xcb_unmap_window(m_c, m_window);
    xcb_flush(m_c);
}

// For the host to wait on. Events that xcb has already read into its own queue do not make it
// readable again; drain_queued() takes care of those.
int X11Shell::fd() const { return xcb_get_file_descriptor(m_c); }

bool X11Shell::connected() const { return xcb_connection_has_error(m_c) == 0; }

model::Status X11Shell::resize(double logical_width, double logical_height) {
    // Checked before anything changes, so after a lost connection the size stays as it was and the
    // handler hears nothing.
    if (xcb_connection_has_error(m_c)) return model::Error{"the connection to the X server is broken"};
    apply_size(logical_width, logical_height);
    return {};
}

model::Status X11Shell::set_scale(double scale) {
    if (xcb_connection_has_error(m_c)) return model::Error{"the connection to the X server is broken"};
    // The logical size is kept and the pixels follow: 400 logical units go from 400 pixels at
    // scale 1 to 800 at scale 2.
    m_scale = scale;
    apply_size(m_logical_width, m_logical_height);
    return {};
}

// The size is ours to choose, so the handler hears of it at once rather than
// when the server's notification is read: a host that never pumps the window
// still gets a frame of the new size. The notification then finds the size
// known and is dropped. A round trip: the host, on a connection of its own,
// finds the window at the new size once its call returns.
void X11Shell::apply_size(double logical_width, double logical_height) {
    m_logical_width = logical_width;
    m_logical_height = logical_height;
    m_width = physical(logical_width, m_scale);
    m_height = physical(logical_height, m_scale);
    const std::uint32_t size[] = {m_width, m_height};
    xcb_configure_window(m_c, m_window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    // The answer itself is of no use. Events that arrive ahead of it land in xcb's queue, where
    // they wait to be dispatched.
    std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    // Null while the builder runs, when a resize is already possible.
    if (m_handler) m_handler->resized(info());
}

// Paints the part of the window that a frame of the given size does not cover. For a window of 800
// by 600 and a frame of 700 by 500, that is a right strip of 100 by 600 at x 700 and a bottom
// strip of 700 by 100 at y 500.
void X11Shell::fill_beyond(std::uint32_t width, std::uint32_t height, std::uint32_t rgb) {
    if (width >= m_width && height >= m_height) return;
    // Created on first use, kept for later calls and freed in the destructor.
    if (!m_gc) {
        m_gc = xcb_generate_id(m_c);
        xcb_create_gc(m_c, m_gc, m_window, 0, nullptr);
    }
    // The window's visual is 24-bit TrueColor with 0xFF0000, 0xFF00, 0xFF masks.
    xcb_change_gc(m_c, m_gc, XCB_GC_FOREGROUND, &rgb);
    // The rectangle fields have 16 bits, the positions signed, so a larger value would wrap.
    const auto clamp16 = [](std::uint32_t v) { return static_cast<std::uint16_t>(std::min<std::uint32_t>(v, 32767)); };
    // The right strip has the full height and the bottom one ends where it begins, so the corner
    // is painted once. A side that the frame covers gives a strip of zero size, which draws
    // nothing.
    const xcb_rectangle_t beyond[] = {
        {static_cast<std::int16_t>(clamp16(width)), 0, clamp16(m_width > width ? m_width - width : 0), clamp16(m_height)},
        {0, static_cast<std::int16_t>(clamp16(height)), clamp16(std::min(width, m_width)),
         clamp16(m_height > height ? m_height - height : 0)},
    };
    xcb_poly_fill_rectangle(m_c, m_window, m_gc, 2, beyond);
    xcb_flush(m_c);
}

void X11Shell::take_focus() {
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr);
    // Not stored when the window already has the focus; otherwise a second call would replace the
    // real previous owner with ourselves and release_focus() would have nobody to give it back to.
    if (focus && focus->focus != m_window) m_focus_before = focus->focus;
    std::free(focus);
    m_wants_focus = true;
    // Each call allows the focus handler in dispatch() one more retake.
    m_focus_taken_back = false;
    xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_PARENT, m_window, XCB_CURRENT_TIME);
    // XEMBED_REQUEST_FOCUS, only to an embedder that announced itself: a
    // parent that is no embedder (suil's GtkPlug in Ardour and jalv) warns
    // in the host's log about every such message.
    constexpr std::uint32_t REQUEST_FOCUS = 3;
    if (m_embedder) send_client_message(*m_embedder, m_atoms->xembed, {XCB_CURRENT_TIME, REQUEST_FOCUS, 0, 0, 0});
    xcb_flush(m_c);
}

void X11Shell::release_focus() {
    // Cleared before the focus moves, so the resulting loss is not mistaken for the host taking
    // the focus and undone.
    m_wants_focus = false;
    // Taking the value out makes a second call harmless: it finds nothing and returns.
    const std::optional<std::uint32_t> before = std::exchange(m_focus_before, std::nullopt);
    if (!before) return;
    xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr);
    const bool held = focus && focus->focus == m_window;
    std::free(focus);
    // If the focus has moved elsewhere in the meantime, giving it to the old owner would steal it
    // from the new one.
    if (!held) return;
    xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_PARENT, *before, XCB_CURRENT_TIME);
    xcb_flush(m_c);
}

void X11Shell::set_cursor(core::CursorKind kind) {
    if (!m_cursors->theme_read) {
        // Set before the attempt, so a theme that cannot be read is tried once and not at each
        // cursor change.
        m_cursors->theme_read = true;
        if (xcb_cursor_context_new(m_c, const_cast<xcb_screen_t*>(m_cursors->screen), &m_cursors->context) < 0) {
            m_cursors->context = nullptr;
        }
    }
    // Without a theme the window keeps the cursor it has. An unchanged kind is dropped here, so a
    // caller may repeat it on each pointer move at no cost in requests.
    if (!m_cursors->context || m_cursors->current == kind) return;
    struct Names {
        const char* first;
        const char* fallback;
    };
    // One row for each cursor kind, in the order of the enum's values, and as many rows as there
    // are slots in loaded. Themes differ in the names they carry, hence the second one.
    static constexpr Names NAMES[] = {{"left_ptr", "left_ptr"},
                                      {"hand2", "hand1"},
                                      {"grabbing", "fleur"},
                                      {"sb_v_double_arrow", "double_arrow"},
                                      {"sb_h_double_arrow", "sb_h_double_arrow"},
                                      {"xterm", "xterm"}};
    const auto index = static_cast<std::size_t>(kind);
    xcb_cursor_t& cursor = m_cursors->loaded[index];
    if (cursor == XCB_CURSOR_NONE) cursor = xcb_cursor_load_cursor(m_cursors->context, NAMES[index].first);
    if (cursor == XCB_CURSOR_NONE) cursor = xcb_cursor_load_cursor(m_cursors->context, NAMES[index].fallback);
    // If neither name was found the cursor is none, and X then shows the parent window's cursor.
    xcb_change_window_attributes(m_c, m_window, XCB_CW_CURSOR, &cursor);
    xcb_flush(m_c);
    m_cursors->current = kind;
}

void X11Shell::register_timer(double period_ms) {
    m_timer_period = period_ms;
    // The first tick comes a full period from now. Another call replaces the period and restarts
    // the wait.
    m_next_timer = clock_ms() + period_ms;
}

// Events come first, then the timer, then the draw, so one frame shows the effect of all of them.
// The loop also ends on a broken connection, for which the poll returns null.
void X11Shell::pump() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
        dispatch(event);
        std::free(event);
    }
    if (m_timer_period) {
        // With a period of 16 and a tick due at 100, a pump at 103 sets the next to 116 and keeps
        // the rhythm. A pump at 150 sets it to 150, so the next pump ticks again and the rhythm
        // restarts from there.
        const double now = clock_ms();
        if (now >= m_next_timer) {
            // A late pump fires once, not once for every missed period.
            m_next_timer = std::max(m_next_timer + *m_timer_period, now);
            m_handler->on_timer();
        }
    }
    draw_if_requested();
}

void X11Shell::drain_queued() {
    // Bounded: a handler that keeps asking for frames waits for the next pump.
    for (int round = 0; round < 4; ++round) {
        // Takes just what xcb has already read, for instance while waiting for a reply, and does
        // not read from the connection.
        xcb_generic_event_t* event = xcb_poll_for_queued_event(m_c);
        if (!event) return;
        // The whole queue is handled before the draw, so a burst of events costs one frame. The
        // draw may itself bring new events into the queue, which the next round picks up.
        do {
            dispatch(event);
            std::free(event);
        } while ((event = xcb_poll_for_queued_event(m_c)) != nullptr);
        draw_if_requested();
    }
}

void X11Shell::draw_if_requested() {
    if (!m_redraw_requested) return;
    // Cleared before the draw, so a request made while drawing survives until the next check.
    m_redraw_requested = false;
    // A failed draw leaves the handler's redraw state as it was; the next
    // request tries again.
    (void)m_handler->draw();
}

// The returned status matters for drag positions, where it decides whether a drop is accepted;
// other callers ignore it.
EventStatus X11Shell::send(const ShellEvent& event) { return m_handler->on_event(event); }

// The event stays the caller's and is freed after this returns, so nothing here may keep a pointer
// into it.
void X11Shell::dispatch(void* raw) {
    auto* event = static_cast<xcb_generic_event_t*>(raw);
    // An event carries the number of the last request the server had processed. The first one with
    // another number therefore ends the stretch caused by the initial map, and exposures count
    // from then on.
    if (m_map_sequence && event->full_sequence != *m_map_sequence) m_map_sequence.reset();
    // The top bit marks an event sent by another client; without it, sent and real events take the
    // same path.
    switch (event->response_type & 0x7F) {
        case XCB_EXPOSE: {
            auto* e = reinterpret_cast<xcb_expose_event_t*>(event);
            // The first frame went out after the map and covers it whole.
            if (e->window != m_window || m_map_sequence) break;
            m_handler->damage();
            // The draw is left to the caller's loop, so a series of exposures ends in a single
            // frame.
            m_redraw_requested = true;
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            // After apply_size() the size already matches and the event ends here. Getting past
            // this means that someone else resized the window.
            if (e->window != m_window || (e->width == m_width && e->height == m_height)) break;
            m_width = e->width;
            m_height = e->height;
            // The logical size is worked back from the pixels with the scale unchanged: 900 pixels
            // at scale 1.5 become 600.
            m_logical_width = m_width / m_scale;
            m_logical_height = m_height / m_scale;
            m_handler->resized(info());
            break;
        }
        case XCB_MOTION_NOTIFY: {
            auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(event);
            // Remembered so that a button event at the same place need not report the position
            // again.
            m_last_position = {e->event_x, e->event_y};
            send(shell::PointerMoved{double(e->event_x), double(e->event_y), modifiers(e->state)});
            break;
        }
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: {
            // Press and release events have the same layout, so one type reads both.
            auto* e = reinterpret_cast<xcb_button_press_event_t*>(event);
            const bool pressed = (event->response_type & 0x7F) == XCB_BUTTON_PRESS;
            // Buttons carry no position to the editor; a press where the pointer
            // has not been reported yet moves it there first.
            if (m_last_position != std::pair{e->event_x, e->event_y}) {
                m_last_position = {e->event_x, e->event_y};
                send(shell::PointerMoved{double(e->event_x), double(e->event_y), modifiers(e->state)});
            }
            const shell::Modifiers mods = modifiers(e->state);
            // X reports the wheel as buttons 4 to 7, one press and release for each notch. The
            // release is dropped, or each notch would scroll twice. Button 4 gives dy 1, button 5
            // gives dy -1, button 6 gives dx -1 and button 7 gives dx 1.
            if (e->detail >= 4 && e->detail <= 7) {
                if (!pressed) break;
                const float dx = e->detail == 6 ? -1.0f : e->detail == 7 ? 1.0f : 0.0f;
                const float dy = e->detail == 4 ? 1.0f : e->detail == 5 ? -1.0f : 0.0f;
                send(shell::WheelLines{dx, dy, mods});
                break;
            }
            using K = shell::MouseButton::Kind;
            // A button without a name of its own keeps its X number, so the editor can still tell
            // such buttons apart.
            shell::MouseButton button{K::Other, e->detail};
            if (e->detail == 1) button = {K::Left, 0};
            if (e->detail == 2) button = {K::Middle, 0};
            if (e->detail == 3) button = {K::Right, 0};
            if (e->detail == 8) button = {K::Back, 0};
            if (e->detail == 9) button = {K::Forward, 0};
            if (pressed) {
                send(shell::ButtonPressed{button, mods});
            } else {
                send(shell::ButtonReleased{button, mods});
            }
            break;
        }
        case XCB_ENTER_NOTIFY: {
            auto* e = reinterpret_cast<xcb_enter_notify_event_t*>(event);
            // Entering is followed by a move even if the position equals the last one, because the
            // enter event to the editor carries no coordinates.
            send(shell::PointerEntered{});
            m_last_position = {e->event_x, e->event_y};
            send(shell::PointerMoved{double(e->event_x), double(e->event_y), modifiers(e->state)});
            break;
        }
        case XCB_LEAVE_NOTIFY: {
            auto* e = reinterpret_cast<xcb_leave_notify_event_t*>(event);
            // Grabs taken by a press move the pointer nowhere.
            if (e->mode == XCB_NOTIFY_MODE_NORMAL) send(shell::PointerLeft{});
            break;
        }
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            auto* e = reinterpret_cast<xcb_key_press_event_t*>(event);
            const bool pressed = (event->response_type & 0x7F) == XCB_KEY_PRESS;
            // Releases go through the keyboard too, but do not advance a compose sequence.
            std::optional<std::string> name = m_keyboard->key(e->detail, e->state, pressed);
            // A dead key or compose sequence waiting for its next key types nothing yet.
            if (name) send(shell::KeyChanged{std::move(*name), modifiers(e->state), pressed});
            break;
        }
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: {
            auto* e = reinterpret_cast<xcb_focus_in_event_t*>(event);
            if (e->event != m_window) break;
            const FocusDirection direction =
                (event->response_type & 0x7F) == XCB_FOCUS_IN ? FocusDirection::In : FocusDirection::Out;
            // A host window that takes the focus back for itself right after
            // the click that opened a text field (Ardour's plug-in window)
            // would keep the keys; the field takes it once more, never twice,
            // so a host that insists is not fought.
            if (direction == FocusDirection::Out && m_wants_focus && !m_focus_taken_back &&
                e->detail == XCB_NOTIFY_DETAIL_ANCESTOR && e->mode == XCB_NOTIFY_MODE_NORMAL) {
                // Leaving the switch here keeps the handler from hearing of a loss that is about
                // to be undone. The flag stays set until take_focus() is called again.
                m_focus_taken_back = true;
                xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_PARENT, m_window, XCB_CURRENT_TIME);
                xcb_flush(m_c);
                break;
            }
            // Not each X focus event is a change for the editor; no result means nothing is sent.
            // The casts require the enums to use X's own numbers.
            if (std::optional<ShellEvent> change =
                    focus_change(direction, static_cast<FocusDetail>(e->detail), static_cast<FocusMode>(e->mode))) {
                send(*change);
            }
            break;
        }
        case XCB_CLIENT_MESSAGE: on_client_message(event); break;
        case XCB_SELECTION_NOTIFY: on_selection(event); break;
        // Keymap change notices arrive here. They mark the keymap stale, and the fetch waits for
        // the next key.
        default: (void)m_keyboard->on_event(event); break;
    }
}

// Sends one message of five 32-bit words. With an empty event mask the server delivers it to the
// client that created the target window, whatever events that client selected.
void X11Shell::send_client_message(std::uint32_t to, std::uint32_t type, const std::uint32_t (&data)[5]) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = to;
    message.type = type;
    std::memcpy(message.data.data32, data, sizeof data);
    xcb_send_event(m_c, 0, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(m_c);
}

// A drag runs through enter, any number of positions, then leave or drop, with m_drag as its
// state. An accepted drop continues in on_selection() once the data has come.
void X11Shell::on_client_message(const void* raw) {
    const auto* e = static_cast<const xcb_client_message_event_t*>(raw);
    const Atoms& a = *m_atoms;
    const std::uint32_t* d = e->data.data32;
    constexpr std::uint32_t EMBEDDED_NOTIFY = 0;
    if (e->type == a.xembed && d[1] == EMBEDDED_NOTIFY) {
        // The embedder names its own window here, which lets take_focus() ask it for the focus
        // later.
        if (d[3] != 0) m_embedder = d[3];
    } else if (e->type == a.xdnd_enter) {
        // A new enter starts from a blank state and replaces whatever an earlier drag left behind.
        Drag drag;
        drag.source = d[0];
        if (d[1] & 1u) {
            // More than three types: the full list is on the source window.
            xcb_get_property_reply_t* list = xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, drag.source, a.xdnd_type_list, XCB_ATOM_ATOM, 0, 256), nullptr);
            if (list) {
                const auto* types = static_cast<const std::uint32_t*>(xcb_get_property_value(list));
                // The length comes in bytes and each atom takes four, so 20 bytes are five types.
                const int n = xcb_get_property_value_length(list) / 4;
                for (int i = 0; i < n; ++i) drag.files = drag.files || types[i] == a.uri_list;
                std::free(list);
            }
        } else {
            // Up to three types fit into the message itself, in its last three words.
            drag.files = d[2] == a.uri_list || d[3] == a.uri_list || d[4] == a.uri_list;
        }
        m_drag = drag;
    } else if (e->type == a.xdnd_position) {
        // A position from a source other than the one that entered is ignored.
        if (!m_drag || m_drag->source != d[0]) return;
        // Both root coordinates are packed into one word, x in the upper half. For example,
        // 0x01F40064 is x 500 and y 100. The signed type keeps coordinates left of or above the
        // root's origin negative.
        const auto root_x = static_cast<std::int16_t>(d[2] >> 16);
        const auto root_y = static_cast<std::int16_t>(d[2] & 0xFFFFu);
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            m_c, xcb_translate_coordinates(m_c, m_root, m_window, root_x, root_y), nullptr);
        // If the translation fails, the drag keeps its last known position.
        if (at) {
            m_drag->x = at->dst_x;
            m_drag->y = at->dst_y;
            std::free(at);
        }
        // The enter message has no coordinates, so the editor is told of the drag with its first
        // position and of moves from the second on.
        const EventStatus status = m_drag->entered ? send(shell::DragMoved{m_drag->x, m_drag->y})
                                                   : send(shell::DragEntered{m_drag->x, m_drag->y});
        m_drag->entered = true;
        // Both are needed: the editor's consent at this position and a file list among the offered
        // types. The answer is renewed with each position, and the drop goes by the latest one.
        // The status word below is 3 when accepted, else 2.
        m_drag->accepted = status == EventStatus::AcceptDrop && m_drag->files;
        // Bit 1 asks for a position message for every move.
        send_client_message(m_drag->source, a.xdnd_status,
                            {m_window, m_drag->accepted ? 3u : 2u, 0, 0,
                             m_drag->accepted ? a.xdnd_action_copy : std::uint32_t{XCB_ATOM_NONE}});
    } else if (e->type == a.xdnd_leave) {
        if (m_drag && m_drag->source == d[0]) send(shell::DragLeft{});
        m_drag.reset();
    } else if (e->type == a.xdnd_drop) {
        if (!m_drag || m_drag->source != d[0]) return;
        // A drop that was not accepted still reaches the editor, as data without files, and the
        // source is told at once that nothing was taken.
        if (!m_drag->accepted) {
            send(shell::DataDropped{m_drag->x, m_drag->y});
            finish_drop(false);
            return;
        }
        // The data arrives as a SelectionNotify on our window.
        xcb_convert_selection(m_c, m_window, a.xdnd_selection, a.uri_list, a.drop_data, d[2]);
        xcb_flush(m_c);
    }
}

void X11Shell::on_selection(const void* raw) {
    const auto* e = static_cast<const xcb_selection_notify_event_t*>(raw);
    // Without a pending drag, or for another window or selection, the notice does not belong to
    // our request.
    if (!m_drag || e->requestor != m_window || e->selection != m_atoms->xdnd_selection) return;
    std::vector<std::filesystem::path> paths;
    // A property of none means that the source could not deliver the list; paths then stays empty.
    if (e->property != XCB_ATOM_NONE) {
        // Up to 4 MiB of names; the property goes once read.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 1, m_window, e->property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 20), nullptr);
        if (reply) {
            paths = parse_uri_list(std::string_view(static_cast<const char*>(xcb_get_property_value(reply)),
                                                    static_cast<std::size_t>(xcb_get_property_value_length(reply))));
            std::free(reply);
        }
    }
    // Noted before the paths are moved away, because finish_drop() needs the answer afterwards. An
    // empty list, whatever the cause, is reported as a drop without files.
    const bool files = !paths.empty();
    if (files) {
        send(shell::FilesDropped{std::move(paths), m_drag->x, m_drag->y});
    } else {
        send(shell::DataDropped{m_drag->x, m_drag->y});
    }
    finish_drop(files);
}

// Ends the exchange by telling the source whether the data was used. It comes after the handler's
// event because it clears the drag, whose position that event reads.
void X11Shell::finish_drop(bool accepted) {
    if (!m_drag) return;
    send_client_message(m_drag->source, m_atoms->xdnd_finished,
                        {m_window, accepted ? 1u : 0u,
                         accepted ? m_atoms->xdnd_action_copy : std::uint32_t{XCB_ATOM_NONE}, 0, 0});
    m_drag.reset();
}

}  // namespace loomcanvas::host_native
