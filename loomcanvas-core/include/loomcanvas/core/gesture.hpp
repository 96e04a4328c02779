#pragma once

#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/layout.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace loomcanvas::core {

// Turns raw input into per-control gesture events: press and release, clicks
// with a click count, drags past a small threshold, wheel, hover with a delayed
// Hold, keys to the focused control and drops. Every press that reaches a control
// is balanced by one Release, every DragStart by one DragEnd (also through
// FocusLost and cancel). Times are editor-clock milliseconds supplied by the
// caller. Main thread only.
class GestureRecognizer {
public:
    enum class State : std::uint8_t {
        Idle,
        Held,      // a non-left button, or any press that hit no control
        Pressed,   // left button down on a control, not yet dragging
        Dragging,
    };

    static constexpr double DOUBLE_CLICK_INTERVAL_MS = 400.0;
    static constexpr double HOVER_DELAY_MS = 500.0;
    static constexpr float DRAG_THRESHOLD = 3.0f;

    void handle(const Layout& layout, const RawEvent& event, ControlEvents& out);

    // Fires Hold once the pointer has rested on a control for the hover delay.
    void tick(double now, ControlEvents& out);

    // Ends a drag in progress with a DragEnd without target and goes idle.
    void cancel(ControlEvents& out);

    // Moves the hover to `found` (none: nothing hovered), arming the Hold timer at `time`.
    void set_hover(std::optional<ControlId> found, double time, ControlEvents& out);

    // Stores the page shown per page group; a hovered or focused control that is now
    // hidden loses hover (without HoverLeave) or focus.
    void set_shown_pages(const Layout& layout, std::span<const std::uint16_t> pages);

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] std::optional<ControlId> hovered() const { return m_hover; }
    [[nodiscard]] std::optional<ControlId> focused() const { return m_focus; }
    // The control of the left-button press or drag in progress.
    [[nodiscard]] std::optional<ControlId> pressed() const;
    // The control of the other-button (or empty-space) press in progress.
    [[nodiscard]] std::optional<ControlId> held() const;
    [[nodiscard]] std::span<const std::uint16_t> shown_pages() const { return m_shown_pages; }

private:
    struct LastClick {
        ControlId control = 0;
        double release_time = 0.0;
        std::uint8_t count = 0;
    };

    void on_down(const Layout& layout, const raw::Down& down, double time, ControlEvents& out);
    void on_up(const Layout& layout, const raw::Up& up, double time, ControlEvents& out);
    void on_move(const Layout& layout, const raw::Move& move, double time, ControlEvents& out);
    [[nodiscard]] std::optional<ControlId> hit(const Layout& layout, Point p) const;

    State m_state = State::Idle;
    // Held: the button and the optional control. Pressed and dragging: the control
    // (always present), the press position, the last drag position and the press time.
    Button m_button{};
    std::optional<ControlId> m_control;
    Point m_press_position{};
    Point m_last_drag{};
    double m_press_time = 0.0;

    std::optional<LastClick> m_last_click;
    std::optional<ControlId> m_hover;
    bool m_timer_armed = false;
    double m_timer_start = 0.0;
    std::optional<ControlId> m_focus;
    std::vector<std::uint16_t> m_shown_pages;
};

}  // namespace loomcanvas::core
