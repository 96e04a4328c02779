/*
 * Turns a focus notification into a gained or lost event, or nothing when its mode or detail is
 * filtered out.
 */
#include <loomcanvas/host_native/focus.hpp>

namespace loomcanvas::host_native {

std::optional<ShellEvent> focus_change(FocusDirection direction, FocusDetail detail, FocusMode mode) noexcept {
    if (mode != FocusMode::Normal && mode != FocusMode::WhileGrabbed) return std::nullopt;
    // In X11, focus moving between the window and its own child has detail Inferior, so it yields
    // nothing here.
    if (detail != FocusDetail::Ancestor && detail != FocusDetail::Nonlinear) return std::nullopt;
    if (direction == FocusDirection::In) return ShellEvent{shell::FocusGained{}};
    return ShellEvent{shell::FocusLost{}};
}

}  // namespace loomcanvas::host_native
