#pragma once

#include <loomcanvas/core/compositor.hpp>
#include <loomcanvas/core/overlay.hpp>
#include <loomcanvas/panel/panel.hpp>

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace loomcanvas {

// The compositor's side of an open panel. It hides faceplate damage under the
// panel's opaque rect only when `opaque` is set, which the view does when the
// theme's panel background is fully opaque.
class PanelDrawn final : public core::Overlay {
public:
    PanelDrawn(std::shared_ptr<Panel> panel, std::shared_ptr<long> borrows, bool opaque)
        : m_panel(std::move(panel)), m_borrows(std::move(borrows)), m_opaque(opaque) {}

    [[nodiscard]] core::Rect rect() const override;
    void draw(core::Pixmap& pixmap, const core::Transform& transform) override;
    [[nodiscard]] std::optional<core::Rect> opaque() const override;

private:
    std::shared_ptr<Panel> m_panel;
    std::shared_ptr<long> m_borrows;
    bool m_opaque;
};

// The open panels, bottom first, with the compositor's overlay list kept one to
// one with them: every push and pop changes both. Only the top panel takes
// input. A panel is borrowed exclusively while it handles input, a poll or an
// update and shared while it is drawn or asked for its rect; a borrow that
// collides (a panel calling back into its owner) stops the program. Main
// thread only.
class PanelStack {
public:
    // Exclusive use of the top panel for one call.
    class Mut {
    public:
        Mut(Mut&&) = delete;
        Mut(const Mut&) = delete;
        ~Mut() { *m_borrows = 0; }
        Panel& operator*() const { return *m_panel; }
        Panel* operator->() const { return m_panel; }

    private:
        friend class PanelStack;
        Mut(Panel* panel, long* borrows);
        Panel* m_panel;
        long* m_borrows;
    };

    [[nodiscard]] bool empty() const { return m_open.empty(); }
    [[nodiscard]] std::size_t size() const { return m_open.size(); }

    // Opens the panel above the others and gives the compositor its overlay.
    void push(std::shared_ptr<Panel> panel, core::Compositor& compositor, bool opaque);
    // Closes the top panel and removes its overlay; false when none is open.
    bool pop(core::Compositor& compositor);
    // Closes every panel.
    void clear(core::Compositor& compositor);
    // Hands the compositor one overlay per open panel, bottom first.
    void show(core::Compositor& compositor, bool opaque) const;

    // Shared calls on the top panel; the stack must not be empty.
    [[nodiscard]] core::Rect top_rect() const { return rect_of(m_open.size() - 1); }
    // The top panel itself, for looking into it; null when none is open.
    [[nodiscard]] std::shared_ptr<const Panel> top() const {
        return m_open.empty() ? nullptr : m_open.back().panel;
    }
    [[nodiscard]] core::CursorKind top_cursor(float x, float y) const;
    [[nodiscard]] bool top_takes_text() const;
    // Exclusive use of the top panel, or of panel i counted from the bottom.
    [[nodiscard]] Mut top_mut() { return at_mut(m_open.size() - 1); }
    [[nodiscard]] Mut at_mut(std::size_t i);
    [[nodiscard]] core::Rect rect_of(std::size_t i) const;

    // The top panel's answers; each borrows it exclusively for the call only,
    // so the reply can close it afterwards.
    [[nodiscard]] Reply input(const core::RawEvent& event, EditorState& state);
    [[nodiscard]] Reply poll(EditorState& state);
    // Panel i's update, counted from the bottom.
    [[nodiscard]] PanelUpdate update(std::size_t i, const EditorState& state);

private:
    struct Open {
        std::shared_ptr<Panel> panel;
        std::shared_ptr<long> borrows;  // 0 free, -1 exclusive, n > 0 shared
    };
    [[nodiscard]] std::shared_ptr<core::Overlay> overlay(const Open& open, bool opaque) const;

    std::vector<Open> m_open;
};

}  // namespace loomcanvas
