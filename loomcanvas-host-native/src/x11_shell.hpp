#pragma once

#include <loomcanvas/core/input.hpp>
#include <loomcanvas/host_native/translate.hpp>
#include <loomcanvas/model/result.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace loomcanvas::host_native {

// The window's size: logical pixels × scale = physical pixels.
struct WindowInfo {
    double logical_width = 0.0;
    double logical_height = 0.0;
    std::uint32_t physical_width = 0;
    std::uint32_t physical_height = 0;
    double scale = 1.0;
};

enum class EventStatus : std::uint8_t { Captured, Ignored, AcceptDrop };

// What the shell calls. Every call arrives on the thread that opened the shell.
class WindowHandler {
public:
    virtual ~WindowHandler() = default;
    virtual model::Status draw() = 0;
    // The window was exposed.
    virtual void damage() = 0;
    virtual void resized(const WindowInfo& info) = 0;
    virtual EventStatus on_event(const ShellEvent& event) = 0;
    virtual void on_timer() = 0;
};

class X11Shell;
class X11Keyboard;
using HandlerBuilder = std::function<model::Result<std::unique_ptr<WindowHandler>>(X11Shell& shell)>;

// An X11 child window in a parent of another client, with its own connection.
// The shell has no thread: pump() reads the window's events, runs the timer
// when it is due and draws when a redraw was asked for; the owner calls it
// on the opening thread.
class X11Shell {
public:
    // Connects, creates the child window of `logical` size × scale in
    // `parent` (`scale`, else the system scale), maps it and calls `build`
    // before returning, so that the first frame lands on a mapped window.
    // The handler `build` makes shows a whole frame before it returns, so the
    // exposures that mapping caused are not passed on.
    static model::Result<std::unique_ptr<X11Shell>> open(std::uint32_t parent, const std::string& title,
                                                          double logical_width, double logical_height,
                                                          std::optional<double> scale, const HandlerBuilder& build);
    X11Shell(const X11Shell&) = delete;
    X11Shell& operator=(const X11Shell&) = delete;
    // Drops the handler first, then destroys the window and disconnects.
    ~X11Shell();

    [[nodiscard]] xcb_connection_t* connection() const { return m_c; }
    [[nodiscard]] std::uint32_t window() const { return m_window; }
    // The explicitly set scale, else the system scale factor (Xft.dpi / 96),
    // 1 when the server says nothing.
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] int fd() const;
    [[nodiscard]] bool connected() const;
    [[nodiscard]] WindowInfo info() const;

    void show();
    void hide();
    // Resizes to logical pixels × scale; the server has the new size and the
    // handler has heard of it through resized() before this returns.
    model::Status resize(double logical_width, double logical_height);
    // Takes `scale` as the explicitly set scale and resizes to the same
    // logical size at it, telling the handler as resize() does.
    model::Status set_scale(double scale);
    void request_redraw() { m_redraw_requested = true; }
    // Paints the window's area right of and below `width` × `height` (the
    // frame) in 0x00RRGGBB; nothing when the frame covers the window.
    void fill_beyond(std::uint32_t width, std::uint32_t height, std::uint32_t rgb);
    void set_cursor(core::CursorKind kind);
    // Asks for the keyboard focus while the editor takes text, as XEMBED
    // clients do: the window takes the input focus and asks its embedder (the
    // window that sent XEMBED_EMBEDDED_NOTIFY, if any) for it (REQUEST_FOCUS),
    // so a host that keeps the keys otherwise lets them through. `release_focus` gives it back to where it was, if the window
    // still holds it.
    void take_focus();
    void release_focus();
    // A repeating timer; the handler's on_timer runs from pump() when due.
    void register_timer(double period_ms);

    // Reads every waiting event, runs the timer if due, draws if asked.
    void pump();
    // Draws now if a redraw was asked for.
    void draw_if_requested();
    // Handles the events that earlier replies brought in with them, drawing
    // again if they ask for it, so that the connection's descriptor going
    // quiet never leaves events waiting in the queue.
    void drain_queued();

private:
    X11Shell() = default;
    void dispatch(void* event);
    // Applies a size the shell chose itself and tells the handler.
    void apply_size(double logical_width, double logical_height);
    EventStatus send(const ShellEvent& event);
    void on_client_message(const void* event);
    void on_selection(const void* event);
    void send_client_message(std::uint32_t to, std::uint32_t type, const std::uint32_t (&data)[5]);
    void finish_drop(bool accepted);
    struct Atoms;
    static Atoms intern_all(xcb_connection_t* c);

    xcb_connection_t* m_c = nullptr;
    std::uint32_t m_window = 0;
    std::uint32_t m_root = 0;
    std::uint32_t m_colormap = 0;
    std::uint32_t m_gc = 0;
    std::uint32_t m_parent = 0;
    // The XEMBED embedder, once it announced itself.
    std::optional<std::uint32_t> m_embedder;
    // Where the focus was before take_focus, while the window holds it.
    std::optional<std::uint32_t> m_focus_before;
    // Between take_focus and release_focus; whether the focus was taken back once.
    bool m_wants_focus = false;
    bool m_focus_taken_back = false;
    double m_scale = 1.0;
    double m_logical_width = 0.0;
    double m_logical_height = 0.0;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::unique_ptr<WindowHandler> m_handler;
    bool m_redraw_requested = false;
    // The sequence number of open()'s map request, until an event from a
    // later request arrives: exposures it caused are covered by the first frame.
    std::optional<std::uint32_t> m_map_sequence;
    std::optional<double> m_timer_period;
    double m_next_timer = 0.0;
    std::optional<std::pair<std::int16_t, std::int16_t>> m_last_position;

    std::unique_ptr<X11Keyboard> m_keyboard;
    struct Cursors;
    std::unique_ptr<Cursors> m_cursors;
    std::unique_ptr<Atoms> m_atoms;

    // The drag that is over the window, if any.
    struct Drag {
        std::uint32_t source = 0;
        bool files = false;       // it offers text/uri-list
        bool accepted = false;    // the handler accepted it at the last position
        bool entered = false;
        double x = 0.0, y = 0.0;  // window pixels
    };
    std::optional<Drag> m_drag;
};

}  // namespace loomcanvas::host_native
