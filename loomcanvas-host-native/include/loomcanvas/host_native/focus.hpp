#pragma once

#include <loomcanvas/host_native/translate.hpp>

#include <cstdint>
#include <optional>

namespace loomcanvas::host_native {

// The detail and mode of an X11 FocusIn or FocusOut event, with the
// protocol's own numbers.
enum class FocusDetail : std::uint8_t {
    Ancestor = 0,
    Virtual = 1,
    Inferior = 2,
    Nonlinear = 3,
    NonlinearVirtual = 4,
    Pointer = 5,
    PointerRoot = 6,
    None = 7,
};
enum class FocusMode : std::uint8_t { Normal = 0, Grab = 1, Ungrab = 2, WhileGrabbed = 3 };
enum class FocusDirection : std::uint8_t { In, Out };

// The editor's focus change for one X11 focus event, or nothing when the
// editor window itself neither gained nor lost the keyboard focus. Only a
// plain change of the window's own focus counts: a window manager's keyboard
// grabs (Grab, Ungrab) come and go while a button is held, Pointer events
// tell about the window under the pointer while the focus moves elsewhere,
// and Virtual, NonlinearVirtual and Inferior events are crossings of windows
// above or below this one.
[[nodiscard]] std::optional<ShellEvent> focus_change(FocusDirection direction, FocusDetail detail,
                                                     FocusMode mode) noexcept;

}  // namespace loomcanvas::host_native
