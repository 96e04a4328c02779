/*
 * Keeps the open panels in order, the last being the top one, and mirrors them as compositor
 * overlays. Each panel shares a borrow count with its overlay, and calls made through either check
 * it, so a panel that is re-entered while it handles a call stops the program instead of changing
 * under its own feet. Input and polling go to the top panel; pushing and popping change the stack
 * and the compositor together.
 */
#include <loomcanvas/panel/panel_stack.hpp>

#include <loomcanvas/bridge/fatal.hpp>

#include <string>

namespace loomcanvas {
namespace {

// A shared borrow for the length of one call.
class Shared {
public:
    // The count is zero when the panel is free, positive during shared calls and -1 during an
    // exclusive one. Shared calls may nest.
    explicit Shared(long& borrows) : m_borrows(borrows) {
        if (m_borrows < 0) bridge::fatal("a panel is used while it handles a call");
        ++m_borrows;
    }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared() { --m_borrows; }

private:
    long& m_borrows;
};

}  // namespace

core::Rect PanelDrawn::rect() const {
    Shared borrow(*m_borrows);
    return m_panel->rect();
}

void PanelDrawn::draw(core::Pixmap& pixmap, const core::Transform& transform) {
    Shared borrow(*m_borrows);
    m_panel->draw(pixmap, transform);
}

std::optional<core::Rect> PanelDrawn::opaque() const {
    // Without the flag the panel is not even asked.
    if (!m_opaque) return std::nullopt;
    Shared borrow(*m_borrows);
    return m_panel->opaque();
}

// An exclusive borrow needs the count at zero, so shared and exclusive use both rule it out.
PanelStack::Mut::Mut(Panel* panel, long* borrows) : m_panel(panel), m_borrows(borrows) {
    if (*m_borrows != 0) bridge::fatal("a panel is used while it handles a call");
    *m_borrows = -1;
}

void PanelStack::push(std::shared_ptr<Panel> panel, core::Compositor& compositor, bool opaque) {
    if (!panel) bridge::fatal("an open panel exists");
    // The count lives on the heap because the overlay holds it too and m_open may move its entries
    // as it grows.
    Open open{std::move(panel), std::make_shared<long>(0)};
    // The overlay has to be made before open is moved from.
    compositor.push_overlay(overlay(open, opaque));
    m_open.push_back(std::move(open));
}

bool PanelStack::pop(core::Compositor& compositor) {
    if (m_open.empty()) return false;
    // Tested before anything is removed: a panel cannot be closed from within its own call.
    if (*m_open.back().borrows != 0) bridge::fatal("a panel is closed while it handles a call");
    m_open.pop_back();
    compositor.pop_overlay();
    return true;
}

void PanelStack::clear(core::Compositor& compositor) {
    while (pop(compositor)) {
    }
}

void PanelStack::show(core::Compositor& compositor, bool opaque) const {
    std::vector<std::shared_ptr<core::Overlay>> overlays;
    overlays.reserve(m_open.size());
    // New overlays in stack order, sharing the same panels and counts as before.
    for (const Open& open : m_open) overlays.push_back(overlay(open, opaque));
    compositor.set_overlays(std::move(overlays));
}

core::CursorKind PanelStack::top_cursor(float x, float y) const {
    if (m_open.empty()) bridge::fatal("a panel is open");
    Shared borrow(*m_open.back().borrows);
    return m_open.back().panel->cursor(x, y);
}

bool PanelStack::top_takes_text() const {
    if (m_open.empty()) return false;
    Shared borrow(*m_open.back().borrows);
    return m_open.back().panel->takes_text();
}

PanelStack::Mut PanelStack::at_mut(std::size_t i) {
    if (i >= m_open.size()) bridge::fatal("panel " + std::to_string(i) + " is not open");
    return Mut(m_open[i].panel.get(), m_open[i].borrows.get());
}

core::Rect PanelStack::rect_of(std::size_t i) const {
    if (i >= m_open.size()) bridge::fatal("panel " + std::to_string(i) + " is not open");
    Shared borrow(*m_open[i].borrows);
    return m_open[i].panel->rect();
}

// The temporary borrow lasts until the whole statement ends, so it covers the panel's handler from
// start to finish.
Reply PanelStack::input(const core::RawEvent& event, EditorState& state) { return top_mut()->input(event, state); }

Reply PanelStack::poll(EditorState& state) { return top_mut()->poll(state); }

PanelUpdate PanelStack::update(std::size_t i, const EditorState& state) { return at_mut(i)->update(state); }

std::shared_ptr<core::Overlay> PanelStack::overlay(const Open& open, bool opaque) const {
    return std::make_shared<PanelDrawn>(open.panel, open.borrows, opaque);
}

}  // namespace loomcanvas
