#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace loomcanvas::host_native {

// The keyboard as the user's current layout reads it: the core keyboard's XKB
// keymap, fetched when the first key arrives and fetched again after the
// server says it changed (another layout, a remapped key, a new keyboard),
// with dead keys and compose sequences of the locale's compose table. Key
// events are read with their own modifier and group fields, so synthetic
// events read the same as real ones. Main thread only.
class X11Keyboard {
public:
    explicit X11Keyboard(xcb_connection_t* c);
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;
    ~X11Keyboard();

    // The key's name for the editor: "Enter", "ArrowUp", "Shift", … for the
    // keys without text, else the text it types ("Unidentified" when it types
    // none). None while a dead key or compose sequence waits for more keys, and
    // for the key that cancels one.
    [[nodiscard]] std::optional<std::string> key(std::uint8_t keycode, std::uint16_t state, bool pressed);

    // Takes the server's news of a changed keymap (an xcb_generic_event_t);
    // false for any other event.
    bool on_event(const void* event);

    // Whether the keymap must be fetched before the next key is read.
    [[nodiscard]] bool stale() const;

private:
    struct Xkb;
    xcb_connection_t* m_c;
    std::unique_ptr<Xkb> m_xkb;
};

}  // namespace loomcanvas::host_native
