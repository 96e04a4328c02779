#pragma once

#include <loomcanvas/borrow_cell.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/model/result.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

// The editor as an X11 child window inside the host's window. Everything here
// runs on the host's main thread, the thread that opened the window.
namespace loomcanvas::host_native {

// The editor clock: milliseconds since a monotonic origin fixed on first use,
// shared by the whole plug-in.
[[nodiscard]] double clock_ms();

// The host's parent window as the GUI extension hands it over.
struct XlibParent {
    unsigned long id = 0;
};
struct XcbParent {
    std::uint32_t id = 0;
};
// A window of another windowing system, named for messages.
struct OtherParent {
    std::string api;
};
using ParentWindow = std::variant<XlibParent, XcbParent, OtherParent>;

struct WindowOptions {
    std::string title;
    core::Size base_size;  // logical size at zoom 1
    float zoom = 1.0f;
    // The scale the host set; none lets the window follow the system's.
    std::optional<double> scale;
    // Keyboard events reach the editor only while it takes text, so the host
    // keeps its shortcuts otherwise.
    bool keys_while_typing = true;
};

class X11Shell;
struct Inner;

// The open editor window as the GUI extension holds it. Dropping it closes the
// window; a gesture in progress ends first.
class EmbeddedWindow {
public:
    EmbeddedWindow(EmbeddedWindow&&) noexcept;
    EmbeddedWindow& operator=(EmbeddedWindow&&) noexcept;
    ~EmbeddedWindow();

    // Errors are dropped; nothing happens once closed.
    void show();
    void hide();
    // From the host's 16 ms timer: reads the window's input, runs the window's
    // own timer when due, ticks the editor and redraws what changed. The
    // window's timer keeps the editor going only while someone pumps it, so a
    // host without a timer drives it with this call from its main loop.
    void tick();
    // Changes the zoom and resizes the window to zoom × base size.
    void set_zoom(float zoom);
    // The host set another scale: the window takes it instead of the system's
    // and resizes to zoom × base size × scale. Not a positive number: ignored.
    void set_scale(double scale);
    // Draws and presents the whole frame now, for hosts that never pump the
    // window: the first frame is then visible although nothing ticks it.
    void redraw_now();
    // A short text drawn over the faceplate; dropped while the editor is busy.
    void set_badge(std::optional<std::string> text);
    // Closes the window now (as dropping it does).
    void close();

    [[nodiscard]] bool is_open() const { return m_shell != nullptr; }
    // The X11 window of the editor; 0 once closed.
    [[nodiscard]] std::uint32_t window_id() const;
    // The current zoom factor; 0 once closed.
    [[nodiscard]] float zoom() const;
    // The window's scale factor (the host's, else the system's); 0 once closed.
    [[nodiscard]] double scale() const;
    // The X connection's file descriptor, readable when events wait; tick()
    // reads them. -1 once closed.
    [[nodiscard]] int connection_fd() const;
    // False once closed or once the X server dropped the connection (its
    // descriptor then reads as ready for ever).
    [[nodiscard]] bool is_connected() const;

private:
    friend model::Result<EmbeddedWindow> open_embedded(const ParentWindow& parent, const WindowOptions& options,
                                                       BorrowCell<EditorState> state,
                                                       std::unique_ptr<core::RasterSource> raster);
    struct Ticker {
        X11Shell* shell = nullptr;
        std::weak_ptr<Inner> inner;
    };
    EmbeddedWindow(std::unique_ptr<X11Shell> shell, std::optional<Ticker> ticker);

    std::unique_ptr<X11Shell> m_shell;
    std::optional<Ticker> m_ticker;
};

// The desktop's scale factor, Xft.dpi / 96 from the X server of DISPLAY; 1
// when the server cannot be reached or says nothing. One round trip on a
// connection of its own.
[[nodiscard]] double system_scale();

// Opens the editor inside `parent`: a child window of zoom × base size logical
// pixels (times the host's scale, else the system's) showing a view of `state`. Fails with a text
// for a parent that is not an X11 window ("Invalid parent window handle: …"),
// an X server that cannot be reached, or a presenter that cannot be made.
[[nodiscard]] model::Result<EmbeddedWindow> open_embedded(const ParentWindow& parent, const WindowOptions& options,
                                                          BorrowCell<EditorState> state,
                                                          std::unique_ptr<core::RasterSource> raster);

namespace window {
using host_native::open_embedded;
}  // namespace window

}  // namespace loomcanvas::host_native
