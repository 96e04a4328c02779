#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/editor/view.hpp>
#include <loomcanvas/host_native/present.hpp>
#include <loomcanvas/host_native/preset_io.hpp>
#include <loomcanvas/host_native/translate.hpp>
#include <loomcanvas/host_native/window.hpp>
#include <loomcanvas/host_native/zoom.hpp>

#include "dialogs/top_level.hpp"
#include "x11_shell.hpp"

#include <chrono>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

namespace loomcanvas::host_native {

double clock_ms() {
    static const std::chrono::steady_clock::time_point ORIGIN = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - ORIGIN;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed - seconds);
    return (static_cast<double>(seconds.count()) + static_cast<double>(nanos.count()) / 1e9) * 1000.0;
}

namespace {

constexpr double TIMER_PERIOD_MS = 16.0;
// Two 16 ms timers drive the tick; this keeps the view to one tick per 8 ms.
constexpr double MIN_TICK_INTERVAL_MS = 8.0;

enum class Redraw : std::uint8_t { None, Exposed, Full };

}  // namespace

// What the window handler and the GUI extension's handle share. Guarded by
// `busy`: an access that finds it set is refused, never waited for.
struct Inner {
    std::unique_ptr<EditorView> view;
    core::Pixmap pixmap;
    Presenter presenter;
    Translator translator;
    BorrowCell<EditorState> state;
    core::Size base_size;
    float zoom = 1.0f;
    double window_scale = 1.0;
    bool keys_while_typing = true;
    Redraw redraw = Redraw::Full;
    std::optional<double> last_tick;
    std::optional<core::CursorKind> cursor;
    bool busy = false;
    // The import and export dialogs of this window, closed with it.
    std::shared_ptr<NativePresetIo> io;
    // 0x00RRGGBB for the window's area beyond the frame: the faceplate's own
    // edge colour, read from the first frame.
    std::optional<std::uint32_t> letterbox;
    // The zoom the editor last set itself and the window's size just before:
    // a host that keeps its window's size (suil under GTK never shrinks it)
    // puts that size back, and the editor keeps its zoom in it, letterboxed.
    struct Kept {
        float zoom = 1.0f;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };
    std::optional<Kept> kept;

    ~Inner() {
        if (io) io->detach();
        // A gesture in progress ends with its host gesture closed.
        if (view) (void)view->cancel();
    }

    [[nodiscard]] bool wants_redraw() const { return redraw == Redraw::Full || view->wants_frame(); }

    model::Status apply_scale(double scale) {
        const double physical = static_cast<double>(zoom) * scale;
        window_scale = scale;
        translator.set_scale(physical, scale);
        view->set_scale(static_cast<float>(physical));
        const core::FrameSize size = view->frame_size();
        if (size.width == 0 || size.height == 0) bridge::fatal("non-empty editor");
        std::optional<core::Pixmap> frame = core::Pixmap::create(size.width, size.height);
        if (!frame) return model::Error{"the editor frame does not fit in memory"};
        pixmap = std::move(*frame);
        model::Status resized = presenter.resize(size.width, size.height);
        if (!resized) return resized;
        redraw = Redraw::Full;
        if (auto editor = state.try_borrow_mut()) (*editor)->zoom = zoom;
        return {};
    }

    // The mean colour of the frame's outermost pixels.
    [[nodiscard]] std::uint32_t edge_colour() const {
        const std::uint32_t w = pixmap.width(), h = pixmap.height();
        std::uint64_t sum[3] = {0, 0, 0};
        std::uint64_t count = 0;
        auto add = [&](std::uint32_t x, std::uint32_t y) {
            const core::Rgba8 p = pixmap.pixel(x, y);
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
            ++count;
        };
        for (std::uint32_t x = 0; x < w; ++x) {
            add(x, 0);
            add(x, h - 1);
        }
        for (std::uint32_t y = 0; y < h; ++y) {
            add(0, y);
            add(w - 1, y);
        }
        const auto mean = [&](int i) { return static_cast<std::uint32_t>((sum[i] + count / 2) / count); };
        return mean(0) << 16 | mean(1) << 8 | mean(2);
    }

    model::Status draw() {
        // A busy state renders nothing; the frame is then shown as it was.
        std::vector<DamageRect> damage;
        for (const core::PixelRect& r : view->render(pixmap)) {
            if (r.is_empty() || r.x < 0 || r.y < 0) continue;
            damage.push_back({static_cast<std::uint32_t>(r.x), static_cast<std::uint32_t>(r.y),
                              static_cast<std::uint32_t>(r.width), static_cast<std::uint32_t>(r.height)});
        }
        model::Result<bool> shown =
            presenter.present(pixmap, damage, redraw == Redraw::Full, redraw == Redraw::Exposed);
        if (!shown) return model::Error{shown.error()};
        redraw = Redraw::None;
        return {};
    }

    void tick() {
        const double now = clock_ms();
        if (last_tick && now - *last_tick < MIN_TICK_INTERVAL_MS) return;
        last_tick = now;
        (void)view->tick(now);
    }
};

namespace {

// Sets the busy flag for one access.
class Access {
public:
    static std::optional<Access> enter(Inner& inner) {
        if (inner.busy) return std::nullopt;
        return Access(inner);
    }
    Access(Access&& other) noexcept : m_inner(std::exchange(other.m_inner, nullptr)) {}
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;
    Access& operator=(Access&&) = delete;
    ~Access() {
        if (m_inner) m_inner->busy = false;
    }

private:
    explicit Access(Inner& inner) : m_inner(&inner) { inner.busy = true; }
    Inner* m_inner;
};

void request_redraw_if_needed(X11Shell& shell, const Inner& inner) {
    if (inner.wants_redraw()) shell.request_redraw();
}

core::CursorKind shell_cursor(core::CursorKind kind) { return kind; }

// The window handler the shell calls.
class EditorWindow final : public WindowHandler {
public:
    static model::Result<std::unique_ptr<EditorWindow>> create(X11Shell& shell, const WindowOptions& options,
                                                               BorrowCell<EditorState> state,
                                                               std::unique_ptr<core::RasterSource> raster) {
        model::Result<Presenter> presenter = Presenter::create(shell.connection(), shell.window());
        if (!presenter) return model::Error{presenter.error()};
        // Import and export dialogs belong to this window; one left open by
        // an earlier window is abandoned. Without any dialog service there is
        // no import or export, and the editor shows those commands greyed out.
        std::shared_ptr<NativePresetIo> io;
        if (file_dialogs_available()) {
            xcb_connection_t* connection = shell.connection();
            const std::uint32_t editor_window = shell.window();
            io = std::make_shared<NativePresetIo>(DialogParent{
                editor_window, [connection, editor_window] { return top_level_window(connection, editor_window); }});
        }
        if (auto editor = state.try_borrow_mut()) (*editor)->set_preset_io(io);
        shell.register_timer(TIMER_PERIOD_MS);
        const double scale = shell.scale();
        const double physical = static_cast<double>(options.zoom) * scale;
        auto view = std::make_unique<EditorView>(state, std::move(raster));
        std::optional<core::Pixmap> pixmap = core::Pixmap::create(1, 1);
        if (!pixmap) return model::Error{"the editor frame does not fit in memory"};
        auto inner = std::shared_ptr<Inner>(new Inner{std::move(view), std::move(*pixmap), std::move(*presenter),
                                                      Translator(physical, scale), std::move(state),
                                                      options.base_size, options.zoom, scale,
                                                      options.keys_while_typing, Redraw::Full, std::nullopt,
                                                      std::nullopt, false, std::move(io), std::nullopt,
                                                      std::nullopt});
        {
            Access access = *Access::enter(*inner);
            model::Status scaled = inner->apply_scale(scale);
            if (!scaled) return model::Error{scaled.error()};
            model::Status drawn = inner->draw();
            if (!drawn) return model::Error{drawn.error()};
            inner->letterbox = inner->edge_colour();
        }
        return std::unique_ptr<EditorWindow>(new EditorWindow(shell, std::move(inner)));
    }

    [[nodiscard]] const std::shared_ptr<Inner>& inner() const { return m_inner; }

    model::Status draw() override {
        std::optional<Access> access = Access::enter(*m_inner);
        if (!access) {
            m_missed_draw = true;
            return {};
        }
        const bool whole = m_inner->redraw != Redraw::None;
        model::Status drawn = m_inner->draw();
        // A window the host made larger than the frame shows the faceplate's
        // edge colour beyond it, never unpainted pixels.
        if (drawn && whole && m_inner->letterbox) {
            m_shell.fill_beyond(m_inner->pixmap.width(), m_inner->pixmap.height(), *m_inner->letterbox);
        }
        return drawn;
    }

    void damage() override {
        if (m_inner->busy) return;
        if (m_inner->redraw == Redraw::None) m_inner->redraw = Redraw::Exposed;
    }

    void resized(const WindowInfo& info) override {
        std::optional<Access> access = Access::enter(*m_inner);
        if (!access) {
            m_pending_resize = info;
            return;
        }
        apply_size(info);
    }

    void on_timer() override {
        std::optional<Access> access = Access::enter(*m_inner);
        if (!access) return;
        if (std::optional<WindowInfo> pending = std::exchange(m_pending_resize, std::nullopt)) apply_size(*pending);
        if (std::exchange(m_missed_draw, false)) m_inner->redraw = Redraw::Full;
        m_inner->tick();
    }

    EventStatus on_event(const ShellEvent& event) override {
        std::optional<Access> access = Access::enter(*m_inner);
        if (!access) return EventStatus::Ignored;
        Inner& inner = *m_inner;
        if (std::holds_alternative<shell::KeyChanged>(event) && inner.keys_while_typing &&
            !inner.view->takes_text()) {
            return EventStatus::Ignored;
        }
        if (std::optional<core::RawKind> raw = inner.translator.translate(event)) {
            (void)inner.view->handle(core::RawEvent{std::move(*raw), clock_ms()});
            const core::CursorKind cursor = inner.view->cursor();
            if (inner.cursor != cursor) {
                m_shell.set_cursor(shell_cursor(cursor));
                inner.cursor = cursor;
            }
            // A field, menu or dialog that takes text asks for the keyboard,
            // so hosts that keep keys for themselves pass them on.
            const bool typing = inner.view->takes_text();
            if (typing != m_typing) {
                m_typing = typing;
                if (typing) {
                    m_shell.take_focus();
                } else {
                    m_shell.release_focus();
                }
            }
        }
        request_redraw_if_needed(m_shell, inner);
        if (std::holds_alternative<shell::DragEntered>(event) || std::holds_alternative<shell::DragMoved>(event)) {
            return EventStatus::AcceptDrop;
        }
        return EventStatus::Captured;
    }

private:
    EditorWindow(X11Shell& shell, std::shared_ptr<Inner> inner) : m_shell(shell), m_inner(std::move(inner)) {}

    // The window's size is the host's as often as ours (hosts resize the
    // window without asking the plug-in): the zoom becomes the largest step
    // that fits, and a size the editor set itself gives back its own zoom.
    // The size the window had before the editor last set its zoom, put back
    // by the host, keeps that zoom while it fits; any other size ends that.
    void apply_size(const WindowInfo& info) {
        Inner& inner = *m_inner;
        const float fit = zoom_to_fit(inner.base_size.width, inner.base_size.height, info.scale,
                                      info.physical_width, info.physical_height);
        const bool put_back = inner.kept && inner.kept->width == info.physical_width &&
                              inner.kept->height == info.physical_height && inner.kept->zoom <= fit;
        if (!put_back) inner.kept.reset();
        inner.zoom = put_back ? inner.kept->zoom : fit;
        (void)inner.apply_scale(info.scale);
        request_redraw_if_needed(m_shell, inner);
    }

    X11Shell& m_shell;
    std::shared_ptr<Inner> m_inner;
    std::optional<WindowInfo> m_pending_resize;
    bool m_missed_draw = false;
    bool m_typing = false;
};

// Carries what the handler builder needs across the shell's open call, on
// this thread only; a builder running on another thread finds it empty.
using Handoff = std::pair<BorrowCell<EditorState>, std::unique_ptr<core::RasterSource>>;
struct HandoffSlot {
    const std::type_info* type = nullptr;
    std::shared_ptr<void> value;
};
thread_local HandoffSlot HANDOFF;

struct TickerSlot {
    X11Shell* shell = nullptr;
    std::weak_ptr<Inner> inner;
};
thread_local std::optional<TickerSlot> TICKER;

model::Result<std::uint32_t> x11_window(const ParentWindow& parent) {
    if (const auto* xlib = std::get_if<XlibParent>(&parent)) {
        if (xlib->id == 0 || xlib->id > 0xFFFFFFFFul) {
            return model::Error{"Invalid parent window handle: Xlib window id " + std::to_string(xlib->id) +
                                " is not a window"};
        }
        return static_cast<std::uint32_t>(xlib->id);
    }
    if (const auto* xcb = std::get_if<XcbParent>(&parent)) return xcb->id;
    return model::Error{"Invalid parent window handle: " + std::get<OtherParent>(parent).api +
                        " windows are not supported"};
}

}  // namespace

model::Result<EmbeddedWindow> open_embedded(const ParentWindow& parent, const WindowOptions& options,
                                            BorrowCell<EditorState> state, std::unique_ptr<core::RasterSource> raster) {
    model::Result<std::uint32_t> parent_id = x11_window(parent);
    if (!parent_id) return model::Error{parent_id.error()};
    // A zoom the editor cannot be drawn at would make an empty or endless frame.
    if (!(std::isfinite(options.zoom) && options.zoom > 0.0f)) {
        return model::Error{"the editor cannot open at zoom " + std::to_string(options.zoom)};
    }

    HANDOFF = {&typeid(Handoff), std::make_shared<Handoff>(std::move(state), std::move(raster))};
    TICKER.reset();
    const double width = static_cast<double>(options.zoom * options.base_size.width);
    const double height = static_cast<double>(options.zoom * options.base_size.height);
    // A host scale that is not a positive number cannot size a window.
    std::optional<double> scale = options.scale;
    if (scale && !(std::isfinite(*scale) && *scale > 0.0)) scale.reset();
    model::Result<std::unique_ptr<X11Shell>> shell = X11Shell::open(
        *parent_id, options.title, width, height, scale,
        [&options](X11Shell& opened) -> model::Result<std::unique_ptr<WindowHandler>> {
            HandoffSlot slot = std::exchange(HANDOFF, HandoffSlot{});
            if (!slot.value) {
                return model::Error{
                    "loomcanvas: the window builder ran on another thread; embedded editors are not supported on "
                    "this platform yet"};
            }
            if (slot.type != &typeid(Handoff)) return model::Error{"loomcanvas: window handoff type mismatch"};
            Handoff& handoff = *static_cast<Handoff*>(slot.value.get());
            model::Result<std::unique_ptr<EditorWindow>> handler =
                EditorWindow::create(opened, options, std::move(handoff.first), std::move(handoff.second));
            if (!handler) return model::Error{handler.error()};
            TICKER = TickerSlot{&opened, (*handler)->inner()};
            return std::unique_ptr<WindowHandler>(std::move(*handler));
        });
    HANDOFF = {};
    std::optional<TickerSlot> ticker = std::exchange(TICKER, std::nullopt);
    if (!shell) return model::Error{shell.error()};
    std::optional<EmbeddedWindow::Ticker> handle;
    if (ticker) handle = EmbeddedWindow::Ticker{ticker->shell, ticker->inner};
    return EmbeddedWindow(std::move(*shell), std::move(handle));
}

EmbeddedWindow::EmbeddedWindow(std::unique_ptr<X11Shell> shell, std::optional<Ticker> ticker)
    : m_shell(std::move(shell)), m_ticker(std::move(ticker)) {}

EmbeddedWindow::EmbeddedWindow(EmbeddedWindow&&) noexcept = default;

EmbeddedWindow& EmbeddedWindow::operator=(EmbeddedWindow&& other) noexcept {
    if (this != &other) {
        close();
        m_shell = std::move(other.m_shell);
        m_ticker = std::move(other.m_ticker);
    }
    return *this;
}

EmbeddedWindow::~EmbeddedWindow() { close(); }

void EmbeddedWindow::close() {
    m_ticker.reset();
    m_shell.reset();
}

void EmbeddedWindow::show() {
    if (m_shell) m_shell->show();
}

void EmbeddedWindow::hide() {
    if (m_shell) m_shell->hide();
}

void EmbeddedWindow::tick() {
    if (!m_shell) return;
    m_shell->pump();
    if (m_ticker) {
        if (std::shared_ptr<Inner> inner = m_ticker->inner.lock()) {
            if (std::optional<Access> access = Access::enter(*inner)) {
                inner->tick();
                request_redraw_if_needed(*m_shell, *inner);
            }
        }
    }
    m_shell->draw_if_requested();
    m_shell->drain_queued();
}

void EmbeddedWindow::set_zoom(float zoom) {
    if (!m_shell || !m_ticker) return;
    std::shared_ptr<Inner> inner = m_ticker->inner.lock();
    if (!inner) return;
    // A zoom that is not a positive number would make an empty or endless frame.
    if (!(std::isfinite(zoom) && zoom > 0.0f)) return;
    const WindowInfo before = m_shell->info();
    {
        std::optional<Access> access = Access::enter(*inner);
        if (!access || zoom == inner->zoom) return;
        inner->zoom = zoom;
        inner->kept.reset();
    }
    (void)m_shell->resize(static_cast<double>(zoom * inner->base_size.width),
                          static_cast<double>(zoom * inner->base_size.height));
    if (std::optional<Access> access = Access::enter(*inner); access && inner->zoom == zoom) {
        inner->kept = Inner::Kept{zoom, before.physical_width, before.physical_height};
    }
    m_shell->request_redraw();
}

void EmbeddedWindow::set_scale(double scale) {
    if (!m_shell || !(std::isfinite(scale) && scale > 0.0) || scale == m_shell->scale()) return;
    (void)m_shell->set_scale(scale);
    m_shell->request_redraw();
}

void EmbeddedWindow::redraw_now() {
    if (!m_shell || !m_ticker) return;
    std::shared_ptr<Inner> inner = m_ticker->inner.lock();
    if (!inner) return;
    {
        std::optional<Access> access = Access::enter(*inner);
        if (!access) return;
        inner->redraw = Redraw::Full;
    }
    m_shell->request_redraw();
    m_shell->draw_if_requested();
}

void EmbeddedWindow::set_badge(std::optional<std::string> text) {
    if (!m_shell || !m_ticker) return;
    std::shared_ptr<Inner> inner = m_ticker->inner.lock();
    if (!inner) return;
    std::optional<Access> access = Access::enter(*inner);
    if (!access) return;
    inner->view->set_badge(std::move(text));
    request_redraw_if_needed(*m_shell, *inner);
}

std::uint32_t EmbeddedWindow::window_id() const { return m_shell ? m_shell->window() : 0; }

double EmbeddedWindow::scale() const { return m_shell ? m_shell->scale() : 0.0; }

int EmbeddedWindow::connection_fd() const { return m_shell ? m_shell->fd() : -1; }

bool EmbeddedWindow::is_connected() const { return m_shell && m_shell->connected(); }

float EmbeddedWindow::zoom() const {
    if (!m_shell || !m_ticker) return 0.0f;
    std::shared_ptr<Inner> inner = m_ticker->inner.lock();
    return inner ? inner->zoom : 0.0f;
}

}  // namespace loomcanvas::host_native
