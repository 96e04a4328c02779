/*
 * Turns raw window input into events aimed at single controls, appended to the caller's list. It
 * works as a state machine: Idle tracks hover, Pressed is a left press on a control, Dragging
 * follows once that press has moved far enough, and Held covers other buttons and presses on empty
 * space. Pressed and Dragging are entered only with a control in m_control, which is why their
 * handlers dereference it unchecked. A resting hover becomes a Hold only through tick, whose time
 * must come from the same clock as the event times.
 */
#include <loomcanvas/core/gesture.hpp>

#include <cmath>
#include <type_traits>

namespace loomcanvas::core {

std::optional<ControlId> GestureRecognizer::pressed() const {
    if (m_state == State::Pressed || m_state == State::Dragging) {
        return m_control;
    }
    return std::nullopt;
}

// A press on empty space is Held too but stores no control, so the result is empty then as well.
std::optional<ControlId> GestureRecognizer::held() const {
    return m_state == State::Held ? m_control : std::nullopt;
}

std::optional<ControlId> GestureRecognizer::hit(const Layout& layout, Point p) const {
    return layout.hit_test_shown(m_shown_pages, p.x, p.y);
}

void GestureRecognizer::handle(const Layout& layout, const RawEvent& event, ControlEvents& out) {
    const double time = event.time;
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, raw::Down>) {
                on_down(layout, e, time, out);
            } else if constexpr (std::is_same_v<E, raw::Up>) {
                on_up(layout, e, time, out);
            } else if constexpr (std::is_same_v<E, raw::Move>) {
                on_move(layout, e, time, out);
            } else if constexpr (std::is_same_v<E, raw::Leave>) {
                // A leave during a press is ignored, so the press or drag goes on; hover is
                // settled again on release.
                if (m_state == State::Idle && m_hover) {
                    out.emplace_back(*m_hover, event::HoverLeave{});
                    m_hover.reset();
                    m_timer_armed = false;
                }
            } else if constexpr (std::is_same_v<E, raw::Wheel>) {
                if (const auto id = hit(layout, e.position)) {
                    out.emplace_back(*id, event::Wheel{e.mods, e.delta});
                }
            } else if constexpr (std::is_same_v<E, raw::Keyboard>) {
                // Keys go to the control that was pressed last, wherever the pointer is, and are
                // dropped when nothing has focus.
                if (m_focus) {
                    out.emplace_back(*m_focus, event::Key{e.key, e.mods, e.pressed});
                }
            } else if constexpr (std::is_same_v<E, raw::FocusLost>) {
                m_focus.reset();
                // An unfinished drag is closed with no drop target and no modifiers, so its
                // DragStart still gets a DragEnd. A plain press ends here without a Release.
                if (m_state == State::Dragging && m_control) {
                    out.emplace_back(*m_control, event::DragEnd{std::nullopt, Mods{}});
                }
                m_state = State::Idle;
                m_control.reset();
            } else if constexpr (std::is_same_v<E, raw::DropFiles>) {
                if (const auto id = hit(layout, e.position)) {
                    out.emplace_back(*id, event::Drop{DropPayload{e.paths}});
                }
            } else if constexpr (std::is_same_v<E, raw::DropText>) {
                if (const auto id = hit(layout, e.position)) {
                    out.emplace_back(*id, event::Drop{DropPayload{e.text}});
                }
            }
        },
        event.kind);
}

void GestureRecognizer::on_down(const Layout& layout, const raw::Down& down, double time,
                                ControlEvents& out) {
    // One button owns the gesture until it is released; others pressed meanwhile are ignored.
    if (m_state != State::Idle) {
        return;
    }
    m_timer_armed = false;
    const auto id = hit(layout, down.position);
    m_button = down.button;
    m_control = id;
    // Empty space takes the focus away and still enters Held, so hover stays frozen until the same
    // button comes up.
    if (!id) {
        m_focus.reset();
        m_state = State::Held;
        return;
    }
    m_focus = id;
    out.emplace_back(*id, event::Press{down.mods, down.position, down.button});
    if (down.button.is_left()) {
        m_state = State::Pressed;
        m_press_position = down.position;
        m_last_drag = down.position;
        m_press_time = time;
    } else {
        m_state = State::Held;
    }
}

void GestureRecognizer::on_up(const Layout& layout, const raw::Up& up, double time,
                              ControlEvents& out) {
    switch (m_state) {
    case State::Idle:
        return;
    case State::Held:
        if (!(up.button == m_button)) {
            return;
        }
        if (m_control) {
            out.emplace_back(*m_control, event::Release{up.mods, up.position, up.button});
        }
        break;
    case State::Pressed: {
        if (!up.button.is_left()) {
            return;
        }
        const ControlId id = *m_control;
        out.emplace_back(id, event::Release{up.mods, up.position, up.button});
        std::uint8_t count = 1;
        // The gap runs from the previous release to this press, so the time the button is held
        // down does not count. Two quick clicks on one control give counts 1 and 2; another
        // control or a longer gap starts again at 1, and the count stops at 255.
        if (m_last_click && m_last_click->control == id &&
            m_press_time - m_last_click->release_time <= DOUBLE_CLICK_INTERVAL_MS) {
            count = m_last_click->count == UINT8_MAX
                        ? UINT8_MAX
                        : static_cast<std::uint8_t>(m_last_click->count + 1);
        }
        m_last_click = LastClick{id, time, count};
        out.emplace_back(id, event::Click{up.mods, count});
        break;
    }
    case State::Dragging: {
        if (!up.button.is_left()) {
            return;
        }
        const ControlId id = *m_control;
        out.emplace_back(id, event::Release{up.mods, up.position, up.button});
        out.emplace_back(id, event::DragEnd{hit(layout, up.position), up.mods});
        // Forgetting the last click makes the first click after a drag count as 1.
        m_last_click.reset();
        break;
    }
    }
    // Hover did not follow the pointer while a button was down, so it catches up here, after the
    // gesture's own events are queued.
    m_state = State::Idle;
    m_control.reset();
    set_hover(hit(layout, up.position), time, out);
}

void GestureRecognizer::on_move(const Layout& layout, const raw::Move& move, double time,
                                ControlEvents& out) {
    switch (m_state) {
    case State::Idle:
        set_hover(hit(layout, move.position), time, out);
        // Each move restarts the wait, so Hold needs the pointer to rest for the whole delay.
        if (m_hover) {
            out.emplace_back(*m_hover, event::HoverMove{move.position});
            m_timer_armed = true;
            m_timer_start = time;
        }
        return;
    case State::Pressed: {
        const Point offset = move.position - m_press_position;
        if (std::hypot(offset.x, offset.y) > DRAG_THRESHOLD) {
            // The first DragMove carries the whole way from the press, later ones only the step
            // since the last move, so the steps add up to the full distance. After a press at (10,
            // 10), a move to (20, 10) that starts the drag gives (10, 0), and one to (25, 10)
            // gives (5, 0).
            out.emplace_back(*m_control, event::DragStart{move.mods, m_press_position});
            out.emplace_back(*m_control, event::DragMove{move.mods, offset, move.position});
            m_state = State::Dragging;
            m_last_drag = move.position;
        }
        return;
    }
    case State::Dragging:
        out.emplace_back(*m_control,
                         event::DragMove{move.mods, move.position - m_last_drag, move.position});
        m_last_drag = move.position;
        return;
    case State::Held:
        return;
    }
}

void GestureRecognizer::tick(double now, ControlEvents& out) {
    // Disarming after the event gives one Hold per rest.
    if (m_timer_armed && m_hover && m_state == State::Idle &&
        now - m_timer_start >= HOVER_DELAY_MS) {
        out.emplace_back(*m_hover, event::Hold{});
        m_timer_armed = false;
    }
}

void GestureRecognizer::cancel(ControlEvents& out) {
    if (m_state == State::Dragging && m_control) {
        out.emplace_back(*m_control, event::DragEnd{std::nullopt, Mods{}});
    }
    m_state = State::Idle;
    m_control.reset();
}

void GestureRecognizer::set_hover(std::optional<ControlId> found, double time,
                                  ControlEvents& out) {
    // Staying on the same control leaves the timer alone.
    if (found && found == m_hover) {
        return;
    }
    if (m_hover) {
        out.emplace_back(*m_hover, event::HoverLeave{});
    }
    if (found) {
        out.emplace_back(*found, event::HoverEnter{});
        m_hover = found;
        m_timer_armed = true;
        m_timer_start = time;
    } else {
        m_hover.reset();
        m_timer_armed = false;
    }
}

// Takes the shown page of each group, by group index, for later hit tests. Hover and focus on a
// control that is now hidden are cleared without queuing events; a press or drag in progress is
// left as it is.
void GestureRecognizer::set_shown_pages(const Layout& layout,
                                        std::span<const std::uint16_t> pages) {
    m_shown_pages.assign(pages.begin(), pages.end());
    const auto hidden = [&](std::optional<ControlId> id) {
        if (!id) {
            return false;
        }
        const Control* c = layout.control(*id);
        return c != nullptr && !Layout::is_shown(*c, m_shown_pages);
    };
    if (hidden(m_hover)) {
        m_hover.reset();
        m_timer_armed = false;
    }
    if (hidden(m_focus)) {
        m_focus.reset();
    }
}

}  // namespace loomcanvas::core
