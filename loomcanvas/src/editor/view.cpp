/*
 * Runs the editor's view, from raw events and ticks to damaged areas and pixels. Input goes to the
 * top panel if one is open, otherwise through the recogniser, whose control events dispatch hands
 * to the controller. sync compares the state with what was shown last and damages what differs;
 * render syncs first if needed and then draws. Methods without a state argument borrow the shared
 * state and pass it to the overloads that take one, so those must not borrow it again.
 */
#include <loomcanvas/editor/view.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/panel/dialog.hpp>
#include <loomcanvas/panel/tooltip.hpp>
#include <loomcanvas/presets/store_work.hpp>
#include <loomcanvas/quoted.hpp>
#include <loomcanvas/state/editor_presets.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace loomcanvas {
namespace {

// Counted from the time of the tick or event in which sync first sees the text: a flash seen at
// 1000 goes at the first tick at or after 2500.
constexpr double FLASH_MS = 1500.0;
// Room for "The last import stopped after 12,345 of 12,345 presets".
constexpr float INTERRUPTED_WIDTH = 400.0f;
constexpr float INTERRUPTED_HEIGHT = 74.0f;

// The exclusive borrow ends when this returns, before the constructor takes borrows of its own.
FrameWidgets new_frame(const BorrowCell<EditorState>& cell) {
    auto state = cell.borrow_mut();
    // A new view draws everything, so the changes made before it are of no use.
    state->read_view([](const model::ModelEvent&) {});
    core::SkinCache skins;
    return make_frame_widgets(*state, skins);
}

// Matches the press only, so the release of Escape does not close a second panel.
bool is_escape_down(const core::RawEvent& event) {
    const auto* key = std::get_if<core::raw::Keyboard>(&event.kind);
    return key != nullptr && key->pressed && key->key.kind == core::Key::Kind::Escape;
}

// Event types without a position member give nullopt, which the caller treats as outside the
// panel.
std::optional<core::Point> position_of(const core::RawKind& kind) {
    return std::visit(
        [](const auto& e) -> std::optional<core::Point> {
            if constexpr (requires { e.position; }) {
                return e.position;
            } else {
                return std::nullopt;
            }
        },
        kind);
}

// Used when the binding names no cursor. A kind not listed here gets the hand.
core::CursorKind default_cursor(core::ControlKind kind) {
    using K = core::ControlKind;
    switch (kind) {
        case K::Knob:
        case K::Fader:
        case K::Selector:
            return core::CursorKind::VerticalResize;
        case K::Scope:
        case K::Meter:
        case K::Canvas:
            return core::CursorKind::Arrow;
        default:
            return core::CursorKind::Hand;
    }
}

}  // namespace

// The state is copied and not moved here, because new_frame reads it too and the order in which
// arguments are evaluated is not fixed.
EditorView::EditorView(BorrowCell<EditorState> state, std::unique_ptr<core::RasterSource> raster)
    : EditorView(state, std::move(raster), new_frame(state)) {}

EditorView::EditorView(BorrowCell<EditorState> state, std::unique_ptr<core::RasterSource> raster,
                       FrameWidgets frame)
    : m_state(std::move(state)),
      m_raster(std::move(raster)),
      m_editor_widgets(std::move(frame.editor_widgets)),
      m_compositor(core::Compositor::with_widgets(m_state.borrow()->layout(), std::move(frame.widgets))),
      m_lettering(Lettering::shared()),
      m_message(m_state.borrow()->layout()) {
    if (!m_raster) bridge::fatal("an editor view has a raster source");
    // The shared borrows in the initialisers have ended by now, so the exclusive one can be taken.
    auto editor = m_state.borrow_mut();
    m_layout = &editor->layout();
    m_theme = editor->theme;
    std::size_t slots = 0;
    // Sized by the largest id and not by the number of controls, because fill_states uses the id
    // as index.
    for (const core::Control& control : editor->layout().controls) slots = std::max<std::size_t>(slots, control.id + 1u);
    m_states.assign(slots, core::ControlState{});
    // new_frame has already read the waiting changes, so the view starts level with the end of the
    // log.
    m_view_end = editor->model().log().end();
    sync_pages(*editor);
}

// Passes on the events of a cancelled interaction before the view goes. Nothing is sent if the
// state is borrowed at that moment.
EditorView::~EditorView() { cancel(); }

// A tip is built for one scale, so it is dropped here and the next sync can build it again at the
// new one.
void EditorView::set_scale(float scale) {
    m_in_sync = false;
    m_compositor.set_scale(scale);
    set_tip(std::nullopt);
}

void EditorView::set_badge(std::optional<std::string> text) { m_compositor.set_badge(std::move(text)); }

// Returns false and does nothing while the state is borrowed elsewhere, for example by a caller
// further up the stack. handle and cancel behave the same way.
bool EditorView::tick(double now) {
    auto state = m_state.try_borrow_mut();
    if (!state) return false;
    tick(**state, now);
    return true;
}

bool EditorView::handle(const core::RawEvent& event) {
    auto state = m_state.try_borrow_mut();
    if (!state) return false;
    handle(**state, event);
    return true;
}

bool EditorView::cancel() {
    auto state = m_state.try_borrow_mut();
    if (!state) return false;
    cancel(**state);
    return true;
}

// The order matters: sync adds damage, prepare follows it, and fill_states then asks the
// compositor which controls it will draw. An empty span is returned if the state is borrowed.
std::span<const core::PixelRect> EditorView::render(core::Pixmap& target) {
    auto borrowed = m_state.try_borrow_mut();
    if (!borrowed) return {};
    EditorState& state = **borrowed;
    if (needs_sync(state)) sync(state);
    m_compositor.prepare();
    fill_states(state, m_compositor, m_last, m_states);
    return theme::with(state.theme, [&] { return m_compositor.render(target, m_states, *m_raster); });
}

core::CursorKind EditorView::cursor() const {
    auto borrowed = m_state.try_borrow();
    if (!borrowed) return core::CursorKind::Arrow;
    const EditorState& state = **borrowed;
    // An open panel takes the input, so the controls below it have no say in the cursor, not even
    // outside the panel.
    if (!m_panels.empty()) {
        const core::Rect rect = m_panels.top_rect();
        if (state.pointer_inside && rect.contains(state.pointer)) {
            return m_panels.top_cursor(state.pointer.x, state.pointer.y);
        }
        return core::CursorKind::Arrow;
    }
    // A pressed or held control comes before the hovered one, so during a drag the cursor does not
    // change when the pointer passes over another control.
    std::optional<core::ControlId> control = m_recogniser.pressed();
    if (!control) control = m_recogniser.held();
    if (!control) control = m_recogniser.hovered();
    if (!control) return core::CursorKind::Arrow;
    const core::Control* found = state.layout().control(*control);
    if (found == nullptr) return core::CursorKind::Arrow;
    if (auto kind = state.controller().binding(*control).cursor()) return *kind;
    return default_cursor(found->kind);
}

bool EditorView::takes_text() const { return m_panels.top_takes_text(); }

void EditorView::open_panel(std::unique_ptr<Panel> panel) {
    if (!panel) return;
    auto state = m_state.borrow_mut();
    open_panel(*state, std::shared_ptr<Panel>(std::move(panel)));
}

void EditorView::tick(EditorState& state, double now) {
    // The bits of the first tick's time are mixed into the random state once per view.
    if (!m_seeded) {
        state.session().rng_state ^= std::bit_cast<std::uint64_t>(now);
        m_seeded = true;
    }
    m_now = now;
    state.now = now;
    m_recogniser.tick(now, m_events);
    dispatch(state);
    // This copy of the pointer keeps the object alive through the loop, even if handling an event
    // replaces the one in the session.
    if (std::shared_ptr<PresetIo> io = state.session().io) {
        while (std::optional<IoEvent> event = io->take_event()) {
            if (const auto* imported = std::get_if<IoEvent::Imported>(&event->what)) {
                state.import_and_flash(imported->text);
            } else if (const auto* exported = std::get_if<IoEvent::Exported>(&event->what)) {
                if (!exported->file_name.empty()) state.flash_preset("Exported " + in_quotes(exported->file_name));
            } else if (const auto* message = std::get_if<IoEvent::Message>(&event->what)) {
                state.flash_preset(message->text);
            }
        }
    }
    show_store_work(state);
    if (!m_panels.empty()) {
        // Taken before poll, which may resize or close the panel; the old area is needed for the
        // repaint.
        const core::Rect old_rect = m_panels.top_rect();
        apply_reply(old_rect, m_panels.poll(state));
    }
    if (m_flash && now >= m_flash_expiry) {
        // A message that arrived in this tick replaces the expired one and is
        // still to be shown for its full time.
        if (state.session().flash == m_flash) state.session().flash.reset();
        m_flash.reset();
    }
    state.pump();
    state.update_live();
    // Comes last so that everything the steps above changed is taken up in the same tick.
    sync(state);
}

void EditorView::show_store_work(EditorState& state) {
    const bool finished = state.collect_store_work();
    // Asked once nothing else is open; the record waits in the worker till then.
    if (m_panels.empty()) {
        if (std::optional<InterruptedImport> record = state.take_interrupted_import()) {
            const core::Size size = state.layout().size;
            const core::Rect over{0, 0, size.width, size.height};
            const core::Rect rect = dialog::centred_over(over, INTERRUPTED_WIDTH, INTERRUPTED_HEIGHT, size.width, size.height);
            std::string question = interrupted_text(*record);
            open_panel(state, std::make_shared<Confirm>(rect, std::move(question), "Resume",
                                                        [record = std::move(*record)](EditorState& s) mutable {
                                                            // The record is moved out, so this callback can
                                                            // resume the import only once.
                                                            s.resume_import(std::move(record));
                                                            return Reply{Reply::Close{}};
                                                        }));
        }
    }
    std::optional<std::string> progress = state.store_progress();
    // The browser shows progress on its status line; over the faceplate the
    // flash box shows it, kept up for as long as the work goes on.
    if (progress && m_panels.empty()) {
        if (state.session().flash != progress) state.flash_preset(*progress);
        // m_flash is set by sync, so a new progress text gets its expiry there. When a later tick
        // finds the same text, the expiry is pushed on to 1500 after that tick.
        if (m_flash == progress) m_flash_expiry = m_now + FLASH_MS;
        m_progress = std::move(progress);
        return;
    }
    // A finished job that said nothing leaves no stale progress behind.
    if (m_progress && (finished || !progress) && state.session().flash == m_progress) state.session().flash.reset();
    m_progress.reset();
}

void EditorView::handle(EditorState& state, const core::RawEvent& event) {
    m_in_sync = false;
    m_now = event.time;
    state.now = event.time;
    // The pointer is recorded before a panel or a drop can end the handling early, because
    // cursor() relies on it.
    std::visit(
        [&state](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, core::raw::Down> || std::is_same_v<E, core::raw::Up> ||
                          std::is_same_v<E, core::raw::Move>) {
                state.pointer_inside = true;
                state.pointer = e.position;
            } else if constexpr (std::is_same_v<E, core::raw::Leave>) {
                state.pointer_inside = false;
            }
        },
        event.kind);

    // Drops are offered for import first, whether a panel is open or not. One that import_drop
    // turns down goes on like other events.
    if (const auto* files = std::get_if<core::raw::DropFiles>(&event.kind)) {
        if (import_drop(state, core::DropPayload{files->paths})) {
            sync(state);
            return;
        }
    } else if (const auto* text = std::get_if<core::raw::DropText>(&event.kind)) {
        if (import_drop(state, core::DropPayload{text->text})) {
            sync(state);
            return;
        }
    }

    if (!m_panels.empty()) {
        const core::Rect rect = m_panels.top_rect();
        const std::optional<core::Point> at = position_of(event.kind);
        const bool inside = at && rect.contains(*at);
        const bool down = std::holds_alternative<core::raw::Down>(event.kind);
        const bool wheel = std::holds_alternative<core::raw::Wheel>(event.kind);
        // Closes only the top panel, so with two open the lower one stays. The press is used up
        // and does not reach the control under it.
        if ((down && !inside) || is_escape_down(event)) {
            close_panel();
        } else if ((down && inside) || (wheel && inside) || std::holds_alternative<core::raw::Up>(event.kind) ||
                   std::holds_alternative<core::raw::Move>(event.kind) ||
                   std::holds_alternative<core::raw::Keyboard>(event.kind)) {
            // Up, Move and Keyboard get here wherever the pointer is, so a drag that began inside
            // the panel can go on and end outside it. rect still holds the area from before the
            // input, for the repaint.
            apply_reply(rect, m_panels.input(event, state));
            run_requests(state);
        }
        sync(state);
        return;
    }
    if (open_right_press_menu(state, event)) {
        sync(state);
        return;
    }

    if (!std::holds_alternative<core::raw::Up>(event.kind) &&
        !std::holds_alternative<core::raw::Keyboard>(event.kind)) {
        // Anything but a release or a key takes down the tip that a hold brought up. The flag
        // makes dispatch sync even if the recogniser reports no event for it.
        if (std::exchange(m_hover_tip, std::nullopt)) m_tip_refresh = true;
    }
    m_recogniser.handle(state.layout(), event, m_events);
    dispatch(state);
}

void EditorView::cancel(EditorState& state) {
    m_in_sync = false;
    m_recogniser.cancel(m_events);
    dispatch(state);
}

void EditorView::dispatch(EditorState& state) {
    bool interaction = m_tip_refresh;
    for (const auto& [control, event] : m_events) {
        // HoverMove alone does not call for a sync, so moving about within one control stays
        // cheap.
        if (!std::holds_alternative<core::event::HoverMove>(event)) interaction = true;
    }
    const std::uint64_t log_end = state.model().log().end();

    // Taken out before handling, so m_events is empty if open_panel dispatches again before this
    // call ends, and no event is handled twice.
    core::ControlEvents events = std::exchange(m_events, {});
    // A hover tip starts with Hold and ends with Press or HoverLeave; a drag tip lasts from
    // DragStart to DragEnd. Only the targets are set here, and sync_tip decides what is shown.
    for (const auto& [control, event] : events) {
        if (std::holds_alternative<core::event::Press>(event) ||
            std::holds_alternative<core::event::HoverLeave>(event)) {
            m_hover_tip.reset();
        } else if (std::holds_alternative<core::event::DragStart>(event)) {
            m_drag_tip = control;
        } else if (std::holds_alternative<core::event::DragEnd>(event)) {
            m_drag_tip.reset();
        } else if (std::holds_alternative<core::event::Hold>(event)) {
            m_hover_tip = control;
        }
        state.controller().handle_control(state.model(), control, event);
        state.flush_engine();
    }

    const bool requested = run_requests(state);
    // The end of the log moves when handling has changed the model, so comparing it with the
    // earlier value finds changes without looking at each one.
    const bool changed = state.model().log().end() != log_end || requested;
    if (interaction || changed) sync(state);
}

// Catches changes that were made to the state without passing through this view, such as new log
// entries or a different flash.
bool EditorView::needs_sync(const EditorState& state) const {
    if (!m_in_sync || state.pages_changed) return true;
    if (state.model().log().end() != m_view_end) return true;
    return state.session().flash != m_flash;
}

void EditorView::sync(EditorState& state) {
    const std::optional<std::string>& flash = state.session().flash;
    if (flash) {
        // Only a new text starts the clock; one that is already up keeps its expiry.
        if (flash != m_flash) {
            m_flash = flash;
            m_flash_expiry = m_now + FLASH_MS;
        }
    } else {
        m_flash.reset();
    }
    m_message.show(m_compositor, m_flash);
    m_tip_refresh = false;

    if (state.theme != m_theme) {
        m_theme = state.theme;
        // The opacity of the panels comes from the theme, so they are handed to the compositor
        // again.
        show_panels();
        m_compositor.damage_all();
    }

    bool changed = false;
    // One parameter may be shown by several controls, and each of them is damaged. The flag also
    // tells sync_tip that its text may be out of date.
    state.read_view([&](const model::ModelEvent& event) {
        changed = true;
        for (core::ControlId control : state.controls_of(event.index)) m_compositor.damage_control(control);
    });
    m_view_end = state.model().log().end();

    if (state.pages_changed) {
        state.pages_changed = false;
        sync_pages(state);
    }

    const Interaction now = interaction();
    // Damages both the control that loses the mark and the one that gains it. When the hover goes
    // from 3 to 5 both are repainted; when it goes from 3 to none, only 3 is.
    const auto swap = [this](std::optional<core::ControlId>& last, std::optional<core::ControlId> current) {
        if (last == current) return;
        if (last) m_compositor.damage_control(*last);
        if (current) m_compositor.damage_control(*current);
        last = current;
    };
    swap(m_last.hovered, now.hovered);
    swap(m_last.pressed, now.pressed);
    swap(m_last.focused, now.focused);

    for (const EditorWidgetEntry& entry : m_editor_widgets) {
        if (!entry.widget->update(state)) continue;
        m_compositor.damage_control(entry.control);
        if (m_tip && m_tip->control == entry.control) changed = true;
    }

    // Panels below the top one are updated too, since parts of them may still be visible.
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        const PanelUpdate update = m_panels.update(i, state);
        if (const auto* rects = std::get_if<std::vector<core::Rect>>(&update.what)) {
            for (const core::Rect& rect : *rects) damage_rect(rect);
        } else if (std::holds_alternative<PanelUpdate::Whole>(update.what)) {
            damage_rect(m_panels.rect_of(i));
        }
    }

    sync_tip(state, changed);
    m_in_sync = true;
}

// Picks the tip to show: none while a panel is open, otherwise that of the dragged control,
// otherwise that of the held one as long as the pointer is still over it.
void EditorView::sync_tip(EditorState& state, bool changed) {
    if (!m_panels.empty()) {
        if (m_tip) set_tip(std::nullopt);
        return;
    }
    std::optional<core::ControlId> target = m_drag_tip;
    if (!target && m_hover_tip && m_hover_tip == m_recogniser.hovered()) target = m_hover_tip;
    if (!target) {
        if (m_tip) set_tip(std::nullopt);
        return;
    }
    const float scale = m_compositor.scale();
    // Skips describe when the control and scale are the same and nothing has changed. The
    // comparison further down does the same for a text that comes out equal.
    if (m_tip && m_tip->control == *target && m_tip->scale == scale && !changed) return;
    std::optional<std::string> text = state.describe(*target);
    if (!text) {
        if (m_tip) set_tip(std::nullopt);
        return;
    }
    ShownTip tip{std::move(*text), *target, scale};
    if (m_tip && *m_tip == tip) return;
    set_tip(std::move(tip));
}

// Reads the layout through m_layout, so it needs no borrow of the state; set_scale calls it
// without one.
void EditorView::set_tip(std::optional<ShownTip> tip) {
    m_tip = std::move(tip);
    if (!m_tip) {
        m_compositor.set_top(nullptr);
        return;
    }
    const core::Control* control = m_layout->control(m_tip->control);
    if (control == nullptr) bridge::fatal("a tooltip names control " + std::to_string(m_tip->control) + " outside the layout");
    m_compositor.set_top(std::make_shared<Tip>(m_tip->text, control->rect, m_layout->size.width,
                                               m_layout->size.height, m_tip->scale, m_lettering));
}

void EditorView::show_panels() { m_panels.show(m_compositor, m_theme.panels_opaque()); }

void EditorView::sync_pages(EditorState& state) {
    const core::Layout& layout = state.layout();
    const std::span<const std::uint16_t> pages = state.pages();
    for (std::size_t i = 0; i < pages.size() && i < layout.page_groups.size(); ++i) {
        const auto group = static_cast<std::uint16_t>(i);
        const std::span<const std::uint16_t> shown = m_compositor.shown_pages();
        const std::uint16_t current = i < shown.size() ? shown[i] : 0;
        // Only groups whose page differs are turned. With pages {1, 0} and {0, 0} shown, group 0
        // gets its new page and its tabs are repainted, and group 1 is left alone.
        if (pages[i] == current) continue;
        m_compositor.show_page(group, pages[i]);
        for (const core::TabControl& tab : layout.tabs(group)) m_compositor.damage_control(tab.id);
    }
    // Done even if no page was turned, because the first call comes from the constructor and has
    // to tell the recogniser where it starts.
    m_recogniser.set_shown_pages(layout, m_compositor.shown_pages());
}

void EditorView::open_panel(EditorState& state, std::shared_ptr<Panel> panel) {
    // Before the first panel opens, the recogniser is cancelled and told the pointer has left, so
    // no control stays pressed or hovered underneath. Further panels skip this, as the controls
    // get no input while one is open.
    if (m_panels.empty()) {
        m_recogniser.cancel(m_events);
        m_recogniser.handle(state.layout(), core::RawEvent{core::raw::Leave{}, m_now}, m_events);
        dispatch(state);
        m_hover_tip.reset();
        m_drag_tip.reset();
    }
    push_panel(std::move(panel));
    set_tip(std::nullopt);
}

void EditorView::push_panel(std::shared_ptr<Panel> panel) {
    m_in_sync = false;
    m_panels.push(std::move(panel), m_compositor, m_theme.panels_opaque());
    // Only forgets the tip. The callers follow with set_tip, which also takes it off the
    // compositor.
    m_tip.reset();
}

void EditorView::close_panel() {
    // With no panel open there is nothing to undo, so the view stays in sync.
    if (!m_panels.pop(m_compositor)) return;
    m_in_sync = false;
    m_tip.reset();
    m_compositor.set_top(nullptr);
}

void EditorView::apply_reply(const core::Rect& old_rect, Reply reply) {
    std::visit(
        [&](auto& what) {
            using R = std::decay_t<decltype(what)>;
            if constexpr (std::is_same_v<R, Reply::Redraw>) {
                // Both areas are damaged because the panel may have changed size: if it shrank,
                // the strip it gave up must be repainted too.
                damage_rect(old_rect);
                if (!m_panels.empty()) damage_rect(m_panels.top_rect());
            } else if constexpr (std::is_same_v<R, Reply::Damage>) {
                for (const core::Rect& rect : what.rects) damage_rect(rect);
            } else if constexpr (std::is_same_v<R, Reply::Close>) {
                close_panel();
            } else if constexpr (std::is_same_v<R, Reply::Push>) {
                damage_rect(old_rect);
                if (what.panel) push_panel(std::move(what.panel));
                set_tip(std::nullopt);
            } else if constexpr (std::is_same_v<R, Reply::Replace>) {
                // The old panel goes before the new one is pushed, so the stack keeps its depth.
                // Without a new panel this is a plain close.
                close_panel();
                if (what.panel) push_panel(std::move(what.panel));
                set_tip(std::nullopt);
            }
        },
        reply.what);
}

// Panel rects are in layout units, while the compositor takes damage in pixels at its current
// scale.
void EditorView::damage_rect(const core::Rect& rect) { m_compositor.damage(rect.to_physical(m_compositor.scale())); }

Interaction EditorView::interaction() const {
    Interaction out;
    out.hovered = m_recogniser.hovered();
    out.pressed = m_recogniser.pressed();
    // A held control is drawn as pressed when none is really pressed.
    if (!out.pressed) out.pressed = m_recogniser.held();
    out.focused = m_recogniser.focused();
    return out;
}

}  // namespace loomcanvas
