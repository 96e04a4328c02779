#pragma once

#include <optional>

#include <loomcanvas/host_native/window.hpp>

#include <loomcanvas/borrow_cell.hpp>
#include <loomcanvas/clap/link.hpp>
#include <loomcanvas/plugin_ui/product.hpp>
#include <loomcanvas/state/editor_state.hpp>

namespace loomcanvas::clap {

// The main-thread object of an instance: the editor state (shared inside the
// editor, guarded by its borrow flag) and, while inactive, the host link.
class MainThread {
public:
    // Builds the bridge from the table defaults (ring of 1024 records, no
    // frame), the editor state and the link, in that order.
    explicit MainThread(const plugin_ui::EditorProduct& product);

    // Declared first so that it closes last, after the window that shows it.
    BorrowCell<EditorState> editor;
    std::optional<Link> link;
    std::optional<host_native::EmbeddedWindow> window;
    std::optional<clap_id> timer_id;
    // The X connection's descriptor and our own 16 ms timer descriptor, as
    // registered with the host's clap.posix-fd-support.
    std::optional<int> window_fd;
    std::optional<int> tick_fd;
    // Said once: the host gives the editor no way to be ticked.
    bool warned_unpumped = false;
    // The scale the host set; it overrides the system's.
    std::optional<double> host_scale;
    // The system's scale as read while no window was open, until gui.destroy.
    std::optional<double> system_scale;
    float zoom = 1.0f;

private:
    struct Parts;
    explicit MainThread(Parts parts);
    static Parts build(const plugin_ui::EditorProduct& product);
};

}  // namespace loomcanvas::clap
