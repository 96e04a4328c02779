#pragma once

#include <loomcanvas/borrow_cell.hpp>
#include <loomcanvas/core/compositor.hpp>
#include <loomcanvas/core/control_state.hpp>
#include <loomcanvas/core/gesture.hpp>
#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/editor/flash_message.hpp>
#include <loomcanvas/editor/frame.hpp>
#include <loomcanvas/editor/request.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/panel/panel.hpp>
#include <loomcanvas/panel/panel_stack.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <loomcanvas/state/theme.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace loomcanvas {

// The tooltip the view currently shows: its text, its control and the scale it
// was laid out at. The compositor's top overlay draws it (`Tip`).
struct ShownTip {
    std::string text;
    core::ControlId control = 0;
    float scale = 1.0f;

    friend bool operator==(const ShownTip&, const ShownTip&) = default;
};

// Where the Save As dialog is centred: up to 520 × 320, 8 units clear of each
// edge of the layout, in its middle.
[[nodiscard]] core::Rect save_as_rect(core::Size layout);

// The editor for as long as one window is open. The window calls three entry
// points — `tick` about every 16 ms, `handle` for every translated input event
// and `render` whenever it wants a frame — and each of them ends with the
// picture in line with the editor state, so that every change of parameters,
// pages, widgets and panels becomes compositor damage. The view keeps no
// parameter values of its own.
//
// The editor state is shared with the plug-in instance and outlives the view.
// Each entry point borrows it exclusively for the call; when it is busy (a
// re-entrant callback) the call does nothing and says so, it never waits.
// Main thread only.
class EditorView {
public:
    // Builds one widget per layout control and shows the state's pages. The
    // frame starts at scale 1 and fully damaged. A canvas control without a
    // widget factory stops the program. The state must be free.
    EditorView(BorrowCell<EditorState> state, std::unique_ptr<core::RasterSource> raster);

    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;
    // Ends a gesture in progress (its host gesture is closed), as `cancel`.
    ~EditorView();

    // The frame in physical pixels at the current scale; size the target pixmap to it.
    [[nodiscard]] core::FrameSize frame_size() const { return m_compositor.frame_size(); }
    // Physical pixels per faceplate unit (zoom × window scale). Damages the
    // whole frame and removes the tooltip.
    void set_scale(float scale);
    [[nodiscard]] float scale() const { return m_compositor.scale(); }
    // A short text drawn at the bottom left; none removes it.
    void set_badge(std::optional<std::string> text);

    // The timer: hover holds, panel polls, preset I/O, store work finished
    // on the store's worker and its progress, host values from the engine
    // side, live telemetry, flash expiry. `now` is editor-clock ms.
    // False when the state was busy and nothing ran.
    bool tick(double now);
    // One raw input event in faceplate units, stamped with its editor-clock
    // time. False when the state was busy and the event was dropped.
    bool handle(const core::RawEvent& event);
    // Ends a gesture in progress with its DragEnd; the window calls it when it closes.
    bool cancel();

    // Whether the next render would paint anything.
    [[nodiscard]] bool wants_frame() const { return !m_compositor.pending().empty(); }
    // Paints the damaged parts of the frame into `target`, which must have
    // `frame_size()`; answers the painted rectangles in physical pixels, valid
    // until the next render. Empty when the state was busy.
    std::span<const core::PixelRect> render(core::Pixmap& target);

    // The pointer shape for where the pointer is and what it is doing.
    [[nodiscard]] core::CursorKind cursor() const;
    // Whether keyboard text should reach the editor (a text-taking panel is on top).
    [[nodiscard]] bool takes_text() const;

    // What is shown above the faceplate.
    [[nodiscard]] const std::optional<ShownTip>& tip() const { return m_tip; }
    // The flash text's box, on a faceplate without a preset field to show it.
    [[nodiscard]] const std::shared_ptr<Tip>& message() const { return m_message.shown(); }
    [[nodiscard]] std::size_t panel_count() const { return m_panels.size(); }
    // The top panel's rect; a panel must be open.
    [[nodiscard]] core::Rect top_panel_rect() const { return m_panels.top_rect(); }
    // The top panel, for looking into it; null when none is open.
    [[nodiscard]] std::shared_ptr<const Panel> top_panel() const { return m_panels.top(); }
    // The theme the view last took from the state.
    [[nodiscard]] const Theme& theme() const { return m_theme; }
    // Opens a panel above the faceplate; the faceplate gets no input while it
    // is open. The state must be free.
    void open_panel(std::unique_ptr<Panel> panel);

    [[nodiscard]] const core::Compositor& compositor() const { return m_compositor; }
    [[nodiscard]] const BorrowCell<EditorState>& state() const { return m_state; }

private:
    EditorView(BorrowCell<EditorState> state, std::unique_ptr<core::RasterSource> raster, FrameWidgets frame);

    void tick(EditorState& state, double now);
    void handle(EditorState& state, const core::RawEvent& event);
    void cancel(EditorState& state);
    void dispatch(EditorState& state);
    // Runs the model's pending requests; true when there were any.
    bool run_requests(EditorState& state);
    // Opens the menu of a right-button press; false when the press opens none.
    bool open_right_press_menu(EditorState& state, const core::RawEvent& event);
    void execute(EditorState& state, const EditorRequest& request);
    void sync(EditorState& state);
    // Finishes store work that has run and shows the progress of work that runs.
    void show_store_work(EditorState& state);
    void sync_pages(EditorState& state);
    void sync_tip(EditorState& state, bool changed);
    void open_panel(EditorState& state, std::shared_ptr<Panel> panel);
    void open_save_as(EditorState& state);
    void push_panel(std::shared_ptr<Panel> panel);
    void close_panel();
    void apply_reply(const core::Rect& old_rect, Reply reply);
    void set_tip(std::optional<ShownTip> tip);
    void show_panels();
    void damage_rect(const core::Rect& rect);
    [[nodiscard]] bool needs_sync(const EditorState& state) const;
    [[nodiscard]] Interaction interaction() const;

    BorrowCell<EditorState> m_state;
    const core::Layout* m_layout = nullptr;  // static data that outlives the state
    std::unique_ptr<core::RasterSource> m_raster;
    core::GestureRecognizer m_recogniser;
    std::vector<EditorWidgetEntry> m_editor_widgets;
    core::Compositor m_compositor;
    std::vector<core::ControlState> m_states;
    core::ControlEvents m_events;
    PanelStack m_panels;
    std::optional<ShownTip> m_tip;
    Lettering m_lettering;
    Theme m_theme;
    std::optional<std::string> m_flash;
    std::optional<std::string> m_progress;  // the progress line the view put into the flash
    FlashMessage m_message;
    double m_flash_expiry = 0.0;
    double m_now = 0.0;
    std::uint64_t m_view_end = 0;  // the model's log end when the view last read it
    Interaction m_last;
    std::optional<core::ControlId> m_hover_tip;
    std::optional<core::ControlId> m_drag_tip;
    bool m_tip_refresh = false;
    bool m_in_sync = false;
    bool m_seeded = false;
};

}  // namespace loomcanvas
