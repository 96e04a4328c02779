/*
 * Embeds the plugin's editor in a host's X11 window. Host calls come in through C function tables,
 * are traced back to the View that owns the slot and go on to its methods. The zoom is kept in the
 * controller and so outlasts the window, while each size told to the host is worked out afresh
 * from the editor's base size, that zoom or the offered rectangle, and the current scale. Ticks
 * depend on the frame's run loop, so the frame has to be set before the view is attached for them
 * to start.
 */
#include "view.hpp"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include <loomcanvas/plugin_ui/editor_setup.hpp>
#include <loomcanvas/host_native/gui_size.hpp>
#include <loomcanvas/model/zoom.hpp>

#include "../controller/controller.hpp"

namespace loomcanvas::vst3 {
namespace {

constexpr std::uint64_t TICK_MS = 16;

// The host holds the address of a slot, not of the View. Each slot pairs a table with its owner,
// so this one lookup serves all four interfaces.
View* self_of(void* self) noexcept { return com::owner_of<View>(self); }

v3_result V3_API is_platform_type_supported(void* self, const char* type) {
    return self_of(self) && type && std::strcmp(type, V3_VIEW_PLATFORM_TYPE_X11) == 0 ? V3_OK : V3_FALSE;
}
v3_result V3_API attached(void* self, void* parent, const char* type) {
    View* v = self_of(self);
    return v ? v->attached(parent, type) : V3_INVALID_ARG;
}
v3_result V3_API removed(void* self) {
    View* v = self_of(self);
    return v ? v->removed() : V3_INVALID_ARG;
}
// The window takes its input from X itself.
v3_result V3_API on_wheel(void*, float) { return V3_FALSE; }
v3_result V3_API on_key(void*, std::int16_t, std::int16_t, std::int16_t) { return V3_FALSE; }
v3_result V3_API get_size(void* self, v3_view_rect* rect) {
    View* v = self_of(self);
    return v && rect ? v->get_size(rect) : V3_INVALID_ARG;
}
v3_result V3_API on_size(void* self, v3_view_rect* rect) {
    View* v = self_of(self);
    return v && rect ? v->on_size(rect) : V3_INVALID_ARG;
}
v3_result V3_API on_focus(void*, v3_bool) { return V3_OK; }
v3_result V3_API set_frame(void* self, v3_plugin_frame** frame) {
    View* v = self_of(self);
    return v ? v->set_frame(frame) : V3_INVALID_ARG;
}
// Resizing is open to the host because check_size_constraint adjusts the sizes it proposes.
v3_result V3_API can_resize(void*) { return V3_OK; }
v3_result V3_API check_size_constraint(void* self, v3_view_rect* rect) {
    View* v = self_of(self);
    return v && rect ? v->check_size(rect) : V3_INVALID_ARG;
}
v3_result V3_API set_content_scale_factor(void* self, float scale) {
    View* v = self_of(self);
    return v ? v->set_scale(scale) : V3_INVALID_ARG;
}
// The descriptor is ignored: input and timer both lead to the same tick, which does the pumping
// and the window's work together.
void V3_API on_fd_is_set(void* self, int) {
    if (View* v = self_of(self)) v->tick();
}
void V3_API on_timer(void* self) {
    if (View* v = self_of(self)) v->tick();
}

constexpr v3_plugin_view_cpp VIEW_TABLE = [] {
    v3_plugin_view_cpp t{};
    com::fill_unknown<View>(t);
    // The entries are positional and must follow the interface's order. on_key stands twice, for
    // key down and key up.
    t.view = {&is_platform_type_supported, &attached, &removed, &on_wheel, &on_key, &on_key, &get_size, &on_size,
              &on_focus, &set_frame, &can_resize, &check_size_constraint};
    return t;
}();
constexpr v3_plugin_view_content_scale_cpp SCALE_TABLE = [] {
    v3_plugin_view_content_scale_cpp t{};
    com::fill_unknown<View>(t);
    t.scale = {&set_content_scale_factor};
    return t;
}();
constexpr v3_event_handler_cpp FD_TABLE = [] {
    v3_event_handler_cpp t{};
    com::fill_unknown<View>(t);
    t.handler = {&on_fd_is_set};
    return t;
}();
constexpr v3_timer_handler_cpp TIMER_TABLE = [] {
    v3_timer_handler_cpp t{};
    com::fill_unknown<View>(t);
    t.timer = {&on_timer};
    return t;
}();

// The editor's base size; none while the editor is busy.
std::optional<core::Size> base_size(Controller& controller) {
    // A shared borrow is enough here, and it fails only while someone holds the editor
    // exclusively. The size is copied out, so the borrow ends on return.
    BorrowCell<EditorState>* cell = controller.editor();
    if (!cell) return std::nullopt;
    auto editor = cell->try_borrow();
    if (!editor) return std::nullopt;
    return (*editor)->layout().size;
}

}  // namespace

View* View::create(Controller& controller) { return new View(controller); }

View::View(Controller& controller)
    : m_view_slot{&VIEW_TABLE, this},
      m_scale_slot{&SCALE_TABLE, this},
      m_fd_slot{&FD_TABLE, this},
      m_timer_slot{&TIMER_TABLE, this},
      m_controller(controller) {
    // Keeps the controller alive as long as the view; the destructor gives this reference back.
    m_controller.ref();
}

View::~View() {
    // The host's run loop holds pointers to slots inside this object, so they are withdrawn first.
    // The controller is released last because the steps before still use it, and that release may
    // destroy it.
    stop_ticking();
    if (m_controller.shown() == this) m_controller.shown(nullptr);
    m_window.reset();
    m_frame.reset();
    m_controller.unref();
}

void* View::query(const v3_tuid iid) noexcept {
    void* found = nullptr;
    // The base interface is answered with the view slot, so that one address stands for the
    // object's identity.
    if (com::same_id(iid, v3_funknown_iid) || com::same_id(iid, v3_plugin_view_iid)) {
        found = &m_view_slot;
    } else if (com::same_id(iid, v3_plugin_view_content_scale_iid)) {
        found = &m_scale_slot;
    } else if (com::same_id(iid, v3_event_handler_iid)) {
        found = &m_fd_slot;
    } else if (com::same_id(iid, v3_timer_handler_iid)) {
        found = &m_timer_slot;
    }
    // The caller receives a counted reference and must release it. An unknown id returns null and
    // leaves the count alone.
    if (found) ref();
    return found;
}

std::uint32_t View::unref() noexcept {
    const std::uint32_t left = m_refs.release();
    // After the delete no member may be touched, which is why the count is returned from a local.
    if (left == 0) delete this;
    return left;
}

// A scale set by the host wins, then the open window's own if positive, then the system's. The
// system is asked once at most; a failure is remembered as 1.0.
double View::scale() noexcept {
    if (m_host_scale) return *m_host_scale;
    if (m_window && m_window->scale() > 0.0) return m_window->scale();
    if (!m_system_scale) {
        try {
            m_system_scale = host_native::system_scale();
        } catch (...) {
            m_system_scale = 1.0;
        }
    }
    return *m_system_scale;
}

v3_result View::attached(void* parent, const char* type) noexcept {
    if (!parent || !type || std::strcmp(type, V3_VIEW_PLATFORM_TYPE_X11) != 0) return V3_FALSE;
    // One window per view: a second attach is refused until removed() has run.
    if (m_window) return V3_FALSE;
    try {
        BorrowCell<EditorState>* cell = m_controller.editor();
        if (!cell) return V3_FALSE;
        auto opened = plugin_ui::open_editor(
            m_controller.product(),
            host_native::XlibParent{static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(parent))}, *cell,
            m_controller.zoom, m_host_scale);
        if (!opened) return V3_FALSE;
        m_window.emplace(std::move(*opened));
        // Registered only once the window is open; removed() and the destructor take it back.
        m_controller.shown(this);
    } catch (...) {
        return V3_FALSE;
    }
    // The host's run loop ticks the window: its input as it arrives, and a frame every 16 ms.
    if (m_frame && !m_run_loop) {
        void* loop = nullptr;
        if ((*m_frame).query_interface(m_frame.get(), v3_run_loop_iid, &loop) == V3_OK && loop) {
            m_run_loop = com::HostRef<RunLoopTable>(loop);
            // query_interface returned a counted reference, which is given back once m_run_loop
            // has been built from the pointer.
            com::table_of<v3_funknown>(loop).unref(loop);
        }
    }
    if (m_run_loop) {
        const RunLoopTable& loop = *m_run_loop;
        const int fd = m_window->connection_fd();
        // Either registration may be missing or refused without failing the attach. The two flags
        // record what the host accepted, so that stop_ticking undoes just that.
        if (fd >= 0 && loop.loop.register_event_handler) {
            m_watching_fd = loop.loop.register_event_handler(m_run_loop.get(), reinterpret_cast<v3_event_handler**>(&m_fd_slot),
                                                             fd) == V3_OK;
        }
        if (loop.loop.register_timer) {
            m_timer = loop.loop.register_timer(m_run_loop.get(), reinterpret_cast<v3_timer_handler**>(&m_timer_slot),
                                               TICK_MS) == V3_OK;
        }
    }
    // With no timer to bring the first frame, it is drawn at once.
    if (!m_timer) m_window->redraw_now();
    return V3_OK;
}

// Clears both flags, so a repeated call unregisters nothing twice. The run loop itself is kept for
// a later attach, until set_frame drops it.
void View::stop_ticking() noexcept {
    if (!m_run_loop) return;
    const RunLoopTable& loop = *m_run_loop;
    // The descriptor leaves the host before the window closes: a closed one may be reused.
    if (m_watching_fd && loop.loop.unregister_event_handler) {
        loop.loop.unregister_event_handler(m_run_loop.get(), reinterpret_cast<v3_event_handler**>(&m_fd_slot));
    }
    if (m_timer && loop.loop.unregister_timer) {
        loop.loop.unregister_timer(m_run_loop.get(), reinterpret_cast<v3_timer_handler**>(&m_timer_slot));
    }
    m_watching_fd = m_timer = false;
}

v3_result View::removed() noexcept {
    stop_ticking();
    // Another view may have registered since, and its entry must stay.
    if (m_controller.shown() == this) m_controller.shown(nullptr);
    m_window.reset();
    return V3_OK;
}

void View::tick() noexcept {
    try {
        // The request is carried out of the block so that the exclusive borrow has ended before
        // request_zoom, whose base_size would otherwise be refused. If the editor is busy, pumping
        // is skipped and the request waits in the editor for a later tick, but the window still
        // ticks.
        std::optional<float> asked;
        if (BorrowCell<EditorState>* cell = m_controller.editor()) {
            if (auto editor = cell->try_borrow_mut()) {
                (*editor)->pump();
                asked = std::exchange((*editor)->zoom_request, std::nullopt);
            }
        }
        if (m_window) m_window->tick();
        if (asked) request_zoom(*asked);
    } catch (...) {
    }
}

void View::request_zoom(float zoom) noexcept {
    // Rounded before anything else, so the size asked of the host and the zoom stored afterwards
    // belong together.
    zoom = model::nearest_zoom(zoom);
    const auto base = base_size(m_controller);
    if (!m_window || !m_frame || !base || !(*m_frame).frame.resize_view) return;
    const auto size = host_native::gui::size_for(base->width, base->height, zoom, scale());
    v3_view_rect rect{0, 0, std::int32_t(size.width), std::int32_t(size.height)};
    // A host that refuses the size keeps the zoom as it was.
    auto** self = reinterpret_cast<v3_plugin_view**>(&m_view_slot);
    if ((*m_frame).frame.resize_view(m_frame.get(), self, &rect) != V3_OK) return;
    // The host may call on_size from inside resize_view, which sets a zoom derived from the
    // rectangle. Storing the requested zoom afterwards makes it the final one.
    m_controller.zoom = zoom;
    try {
        m_window->set_zoom(zoom);
    } catch (...) {
    }
}

v3_result View::get_size(v3_view_rect* rect) noexcept {
    const auto base = base_size(m_controller);
    if (!base) return V3_FALSE;
    // Needs no window, so a host can ask for the size before attaching.
    const auto size = host_native::gui::size_for(base->width, base->height, m_controller.zoom, scale());
    *rect = {0, 0, std::int32_t(size.width), std::int32_t(size.height)};
    return V3_OK;
}

// Rewrites the proposed rectangle to the snapped size without changing the zoom or the window;
// only on_size applies a size.
v3_result View::check_size(v3_view_rect* rect) noexcept {
    const auto base = base_size(m_controller);
    if (!base) return V3_FALSE;
    // An empty or inverted rectangle counts as one pixel. Edges 100 and 90 give -10, which would
    // become 4294967286 in the unsigned cast below.
    const std::int32_t width = std::max(rect->right - rect->left, 1);
    const std::int32_t height = std::max(rect->bottom - rect->top, 1);
    const auto snapped = host_native::gui::snap(base->width, base->height, scale(), std::uint32_t(width),
                                                std::uint32_t(height));
    // The top left corner stays put: left 10 with a snapped width of 600 gives right 610.
    rect->right = rect->left + std::int32_t(snapped.size.width);
    rect->bottom = rect->top + std::int32_t(snapped.size.height);
    return V3_OK;
}

v3_result View::on_size(const v3_view_rect* rect) noexcept {
    const auto base = base_size(m_controller);
    if (!base) return V3_FALSE;
    const std::int32_t width = std::max(rect->right - rect->left, 1);
    const std::int32_t height = std::max(rect->bottom - rect->top, 1);
    const auto snapped = host_native::gui::snap(base->width, base->height, scale(), std::uint32_t(width),
                                                std::uint32_t(height));
    // Stored even with no window open, since attached() opens the editor at this zoom.
    m_controller.zoom = snapped.zoom;
    try {
        if (m_window) m_window->set_zoom(snapped.zoom);
    } catch (...) {
    }
    return V3_OK;
}

v3_result View::set_frame(void* frame) noexcept {
    // The handlers belong to the old frame's run loop and are unregistered through it, so this
    // must come before the reset. attached() looks up the loop again from the new frame.
    stop_ticking();
    m_run_loop.reset();
    m_frame = com::HostRef<FrameTable>(frame);
    return V3_OK;
}

v3_result View::set_scale(float scale) noexcept {
    // A scale that is not a positive number would size the editor to nothing.
    if (!(std::isfinite(scale) && scale > 0.0f)) return V3_FALSE;
    // Remembered without a window too: it is passed on when the editor opens and already counts in
    // get_size.
    m_host_scale = double(scale);
    try {
        if (m_window) m_window->set_scale(double(scale));
    } catch (...) {
    }
    return V3_OK;
}

}  // namespace loomcanvas::vst3
