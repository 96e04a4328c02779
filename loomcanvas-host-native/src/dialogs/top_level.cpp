#include "top_level.hpp"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace loomcanvas::host_native {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t wm_state(xcb_connection_t* c) {
    // Without a window manager the atom may not exist; then no window carries it.
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, 8, "WM_STATE"), nullptr));
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool is_client(xcb_connection_t* c, xcb_window_t window, xcb_atom_t state) {
    if (state == XCB_ATOM_NONE) return false;
    Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    return property && property->type != XCB_ATOM_NONE;
}

}  // namespace

std::uint32_t top_level_window(xcb_connection_t* c, std::uint32_t window) {
    const xcb_atom_t state = wm_state(c);
    xcb_window_t current = window;
    // A tree deeper than this is no window tree a host builds.
    for (int depth = 0; depth < 64; ++depth) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, current), nullptr));
        if (!tree) return 0;
        if (tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root) return current;
        current = tree->parent;
        if (is_client(c, current, state)) return current;
    }
    return current;
}

}  // namespace loomcanvas::host_native
