/*
 * Turns X keycodes into the strings the editor expects, using the server's XKB keymap and the
 * locale's compose table. A key first refreshes a stale keymap, then is tried as a fixed name,
 * then as a step of a compose sequence, then as its own text, and last as the plain lowercase
 * character of its keysym. Keymap notices merely set a flag, so several of them before the next
 * key cost a single fetch. All xkbcommon objects live in one struct that is filled lazily, on the
 * first key.
 */
#include "x11_keyboard.hpp"

#include <xcb/xcb.h>
// The XKB protocol header names a field `explicit`, which C++ reserves.
#define explicit explicit_components
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <string_view>

namespace loomcanvas::host_native {

namespace {

// Standard key names for the keys that have no text of their own.
std::optional<std::string_view> key_name(xkb_keysym_t sym) {
    // Main and keypad variants fold into one name. Shift with Tab usually yields ISO_Left_Tab, so
    // that needs its own case to still read as Tab. No result sends the caller on to the text
    // lookup.
    switch (sym) {
        case XKB_KEY_Return:
        case XKB_KEY_KP_Enter: return "Enter";
        case XKB_KEY_Escape: return "Escape";
        case XKB_KEY_BackSpace: return "Backspace";
        case XKB_KEY_Delete:
        case XKB_KEY_KP_Delete: return "Delete";
        case XKB_KEY_Tab:
        case XKB_KEY_ISO_Left_Tab: return "Tab";
        case XKB_KEY_Up:
        case XKB_KEY_KP_Up: return "ArrowUp";
        case XKB_KEY_Down:
        case XKB_KEY_KP_Down: return "ArrowDown";
        case XKB_KEY_Left:
        case XKB_KEY_KP_Left: return "ArrowLeft";
        case XKB_KEY_Right:
        case XKB_KEY_KP_Right: return "ArrowRight";
        case XKB_KEY_Home:
        case XKB_KEY_KP_Home: return "Home";
        case XKB_KEY_End:
        case XKB_KEY_KP_End: return "End";
        case XKB_KEY_Page_Up:
        case XKB_KEY_KP_Page_Up: return "PageUp";
        case XKB_KEY_Page_Down:
        case XKB_KEY_KP_Page_Down: return "PageDown";
        case XKB_KEY_Shift_L:
        case XKB_KEY_Shift_R: return "Shift";
        case XKB_KEY_Control_L:
        case XKB_KEY_Control_R: return "Control";
        case XKB_KEY_Alt_L:
        case XKB_KEY_Alt_R: return "Alt";
        case XKB_KEY_Meta_L:
        case XKB_KEY_Meta_R:
        case XKB_KEY_Super_L:
        case XKB_KEY_Super_R: return "Meta";
        case XKB_KEY_ISO_Level3_Shift:
        case XKB_KEY_Mode_switch: return "AltGraph";
        case XKB_KEY_Caps_Lock: return "CapsLock";
        default: return std::nullopt;
    }
}

// The locale whose compose table applies, as the C library would choose it.
const char* compose_locale() {
    // The first variable that is set and not empty wins: with LC_ALL empty and LANG set to
    // de_DE.UTF-8, the result is de_DE.UTF-8. The pointer belongs to the environment and is not
    // freed.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

// Judges by the first byte alone. The unsigned cast matters: the lead byte of a multibyte UTF-8
// character, such as 0xC3, would be negative as a signed char and fail the test.
bool is_text(const char* text, int n) {
    // Control characters (from Control + letter) read as the plain key.
    return n > 0 && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7F;
}

}  // namespace

// Holds one reference to each xkbcommon object; a null pointer means it could not be made or has
// not been made yet.
struct X11Keyboard::Xkb {
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    xkb_compose_table* compose_table = nullptr;
    xkb_compose_state* compose = nullptr;
    std::int32_t device = -1;
    // All XKB events share this one event code, which the server assigns, so on_event() tests for
    // equality and not for a range.
    std::uint8_t event_base = 0;
    bool set_up = false;     // the extension was asked for, once
    bool extension = false;  // and the server has it
    bool stale = true;       // the keymap must be fetched before the next key

    ~Xkb() {
        drop_keymap();
        if (compose) xkb_compose_state_unref(compose);
        if (compose_table) xkb_compose_table_unref(compose_table);
        if (context) xkb_context_unref(context);
    }

    // The pointers are cleared because fetch() may return without making new ones, and key() takes
    // a null state as having no keymap.
    void drop_keymap() {
        if (state) xkb_state_unref(state);
        if (keymap) xkb_keymap_unref(keymap);
        state = nullptr;
        keymap = nullptr;
    }

    void set_up_extension(xcb_connection_t* c) {
        // Set before anything can fail, so a server without the extension is asked once and not
        // again at each later fetch.
        set_up = true;
        context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (!context) return;
        extension = xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                                XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr,
                                                &event_base, nullptr) != 0;
        if (!extension) return;
        device = xkb_x11_get_core_keyboard_device_id(c);
        // News of another keyboard or layout and of remapped keys, so that
        // the keymap is fetched again before the next key is read.
        constexpr std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
        constexpr std::uint16_t parts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                                        XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
                                        XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
                                        XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
        // Both events are named in the select-all mask too, so the request needs no per-event
        // details and this stays zeroed.
        const xcb_xkb_select_events_details_t details{};
        xcb_xkb_select_events_aux(c, static_cast<xcb_xkb_device_spec_t>(device), events, 0, events, parts, parts,
                                  &details);
        // A locale without a compose table leaves compose null; keys then still read, but each one
        // by itself.
        compose_table =
            xkb_compose_table_new_from_locale(context, compose_locale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
        if (compose_table) compose = xkb_compose_state_new(compose_table, XKB_COMPOSE_STATE_NO_FLAGS);
    }

    void fetch(xcb_connection_t* c) {
        if (!set_up) set_up_extension(c);
        // Cleared even if the fetch below fails: keys then read as Unidentified until the next
        // change notice, without a new round trip for each key.
        stale = false;
        drop_keymap();
        if (!extension) return;
        keymap = xkb_x11_keymap_new_from_device(context, c, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (keymap) state = xkb_state_new(keymap);
        // A sequence begun under the old keymap means nothing under the new one.
        if (compose) xkb_compose_state_reset(compose);
    }
};

X11Keyboard::X11Keyboard(xcb_connection_t* c) : m_c(c), m_xkb(std::make_unique<Xkb>()) {}

X11Keyboard::~X11Keyboard() = default;

bool X11Keyboard::stale() const { return m_xkb->stale; }

bool X11Keyboard::on_event(const void* raw) {
    const auto* event = static_cast<const xcb_generic_event_t*>(raw);
    Xkb& x = *m_xkb;
    // The top bit marks events sent by another client; masking it off lets those match as well.
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_MAPPING_NOTIFY) {
        x.stale = true;
        return true;
    }
    // Before the first key the extension is not set up and XKB events are not recognised, which
    // loses nothing because stale is still true.
    if (!x.extension || type != x.event_base) return false;
    // Every XKB event starts with its own type after the event code.
    const std::uint8_t xkb_type = static_cast<const std::uint8_t*>(raw)[1];
    if (xkb_type == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkb_type == XCB_XKB_MAP_NOTIFY) x.stale = true;
    return true;
}

std::optional<std::string> X11Keyboard::key(std::uint8_t keycode, std::uint16_t mods, bool pressed) {
    Xkb& x = *m_xkb;
    if (x.stale) x.fetch(m_c);
    // The call below replaces the whole modifier state, so nothing carries over between keys. For
    // example, mods 0x2001 gives modifier mask 0x01, Shift, and group 1.
    if (!x.state) return std::string("Unidentified");
    // Bits 13 and 14 of an XKB client's key event carry the layout group.
    xkb_state_update_mask(x.state, mods & 0xFFu, 0, 0, 0, 0, (mods >> 13) & 3u);
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(x.state, keycode);
    // Returning before the compose step keeps Shift or an arrow key out of a pending sequence,
    // which goes on waiting.
    if (std::optional<std::string_view> named = key_name(sym)) return std::string(*named);

    char text[64] = {};
    // Releases are not fed, or each key would count twice in a sequence.
    if (pressed && x.compose && sym != XKB_KEY_NoSymbol) {
        xkb_compose_state_feed(x.compose, sym);
        switch (xkb_compose_state_get_status(x.compose)) {
            case XKB_COMPOSE_COMPOSING: return std::nullopt;
            case XKB_COMPOSE_CANCELLED:
                xkb_compose_state_reset(x.compose);
                return std::nullopt;
            case XKB_COMPOSE_COMPOSED: {
                // The text must be read before the reset discards it. The returned length is the
                // full one even if the buffer was too small, hence the check against its size: 63
                // bytes fit, 64 do not.
                const int n = xkb_compose_state_get_utf8(x.compose, text, sizeof text);
                xkb_compose_state_reset(x.compose);
                if (is_text(text, n) && n < static_cast<int>(sizeof text)) return std::string(text, n);
                return std::string("Unidentified");
            }
            case XKB_COMPOSE_NOTHING: break;
        }
    }
    const int n = xkb_state_key_get_utf8(x.state, keycode, text, sizeof text);
    if (is_text(text, n) && n < static_cast<int>(sizeof text)) return std::string(text, n);
    // Reached when the key gave no usable text. Control with A yields byte 0x01, which is_text()
    // refuses, so the keysym is used and the result is "a", also with Shift held. A keysym without
    // a character converts to 0 and ends as Unidentified.
    const xkb_keysym_t lower = xkb_keysym_to_lower(sym);
    const std::uint32_t plain = xkb_keysym_to_utf32(lower);
    if (plain >= 0x20 && plain != 0x7F) {
        xkb_keysym_to_utf8(lower, text, sizeof text);
        return std::string(text);
    }
    return std::string("Unidentified");
}

}  // namespace loomcanvas::host_native
