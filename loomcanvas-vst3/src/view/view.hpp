#pragma once

#include <optional>

#include <loomcanvas/host_native/window.hpp>
#include <loomcanvas/vst3/vst3_api.hpp>

#include "../com.hpp"

namespace loomcanvas::vst3 {

class Controller;

struct FrameTable : v3_funknown {
    v3_plugin_frame frame;
};
struct RunLoopTable : v3_funknown {
    v3_run_loop loop;
};

// The editor as an IPlugView embedded in the host's X11 window, ticked by the
// host's run loop: a handler on the X connection's descriptor and a 16 ms
// timer. Main thread only. Pinned; holds its controller.
class View {
public:
    static View* create(Controller& controller);
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    void* query(const v3_tuid iid) noexcept;
    std::uint32_t ref() noexcept { return m_refs.add(); }
    std::uint32_t unref() noexcept;

    v3_result attached(void* parent, const char* type) noexcept;
    v3_result removed() noexcept;
    v3_result get_size(v3_view_rect* rect) noexcept;
    v3_result on_size(const v3_view_rect* rect) noexcept;
    v3_result check_size(v3_view_rect* rect) noexcept;
    v3_result set_frame(void* frame) noexcept;
    v3_result set_scale(float scale) noexcept;
    void tick() noexcept;
    // A zoom chosen in the editor's menu or loaded with the state while the
    // window is open: the host is asked for the size.
    void request_zoom(float zoom) noexcept;

private:
    explicit View(Controller& controller);
    ~View();

    [[nodiscard]] double scale() noexcept;
    void stop_ticking() noexcept;

    com::Slot<View> m_view_slot;
    com::Slot<View> m_scale_slot;
    com::Slot<View> m_fd_slot;
    com::Slot<View> m_timer_slot;
    com::RefCount m_refs;

    Controller& m_controller;
    com::HostRef<FrameTable> m_frame;
    com::HostRef<RunLoopTable> m_run_loop;
    bool m_watching_fd = false;
    bool m_timer = false;
    std::optional<double> m_host_scale;
    std::optional<double> m_system_scale;
    std::optional<host_native::EmbeddedWindow> m_window;
};

}  // namespace loomcanvas::vst3
