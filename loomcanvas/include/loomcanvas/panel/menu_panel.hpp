#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/panel/list.hpp>
#include <loomcanvas/panel/panel.hpp>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace loomcanvas {

class EditorState;

// One row of a pop-up menu.
struct MenuItem {
    std::string label;
    bool enabled = true;
    bool ends_group = false;  // a rule is drawn below the row
    // Runs when the row is chosen; its reply is the menu's.
    std::function<Reply(EditorState& state)> run;
};

// Where a pop-up menu of `size` opens for a press at `at`: its top-left corner
// at the pointer, moved left to fit, above the pointer when it does not fit
// below, and always 2 units inside the layout.
[[nodiscard]] core::Rect popup_rect(core::Point at, core::Size size, core::Size layout);

// A pop-up menu: the drop-down list of the panels, opened at the pointer, with
// rows that can be disabled (drawn dimmed; choosing one does nothing and keeps
// the menu open) and rules between groups of rows. It takes the keyboard while
// it is open, so that the arrows, Enter and Escape reach it even in a host that
// keeps the keys for itself while nothing takes text. Main thread only.
class MenuPanel final : public Panel {
public:
    static constexpr float MIN_WIDTH = 120.0f;

    // scale is the compositor's, for measuring the labels.
    MenuPanel(core::Point at, std::vector<MenuItem> items, core::Size layout, float scale);
    MenuPanel(const MenuPanel&) = delete;
    MenuPanel& operator=(const MenuPanel&) = delete;

    [[nodiscard]] core::Rect rect() const override { return m_list.rect(); }
    void draw(core::Pixmap& pixmap, const core::Transform& transform) override;
    [[nodiscard]] core::CursorKind cursor(float x, float y) const override;
    Reply input(const core::RawEvent& event, EditorState& state) override;
    [[nodiscard]] std::optional<core::Rect> opaque() const override { return m_list.opaque(); }
    [[nodiscard]] bool takes_text() const override { return true; }

    [[nodiscard]] std::span<const MenuItem> items() const { return m_items; }
    [[nodiscard]] const List& list() const { return m_list; }
    // The rect of row i as the list shows it now.
    [[nodiscard]] core::Rect row_rect(std::size_t row) const;

private:
    std::vector<MenuItem> m_items;
    List m_list;
};

}  // namespace loomcanvas
