#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/panel/panel.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace loomcanvas {

// A scrollable single-selection list of text rows: hover, keyboard
// navigation, a wheel, a draggable scrollbar, and an action run when a row is
// chosen (pressed and released on the same row, or Enter on the selection).
// Typing the start of a row's label selects it.
// It is a panel of its own and is also embedded in larger panels, which
// forward input to it. Geometry is in layout units. Main thread only.
class List final : public Panel {
public:
    static constexpr float ROW = 18.0f;
    static constexpr float TEXT_SIZE = 11.0f;

    // Runs when a row is chosen; its reply is the list's.
    using Action = std::function<Reply(std::size_t row, EditorState& state)>;
    // Draws an icon in front of a row: icon rect, row, colour, transform.
    using IconPainter = std::function<void(core::Pixmap& pixmap, const core::Rect& icon, std::size_t row,
                                           const core::Colour& colour, const core::Transform& transform)>;

    // Makes the label of a row as it is drawn or typed to.
    using Labels = std::function<std::string(std::size_t row)>;

    // Nothing selected, hovered or pressed; no dimmed rows, no icons; at the top.
    List(core::Rect rect, std::vector<std::string> items, Action action);
    // The same with `count` rows whose labels are made when needed, for a list
    // too long to hold every label: `labels` is called with rows below `count`.
    List(core::Rect rect, std::size_t count, Labels labels, Action action);

    [[nodiscard]] core::Rect rect() const override { return m_rect; }
    void draw(core::Pixmap& pixmap, const core::Transform& transform) override;
    [[nodiscard]] core::CursorKind cursor(float x, float y) const override;
    Reply input(const core::RawEvent& event, EditorState& state) override;
    [[nodiscard]] std::optional<core::Rect> opaque() const override { return opaque_inside(m_rect); }
    // A list open on its own is a drop-down: it takes the keys, so that the
    // arrows, Enter, Escape and type-ahead reach it even in a host that keeps
    // the keys for itself while nothing takes text.
    [[nodiscard]] bool takes_text() const override { return true; }

    // The labels the list was made with; empty for one that makes its labels.
    [[nodiscard]] std::span<const std::string> items() const { return m_items; }
    [[nodiscard]] std::size_t count() const { return m_count; }
    // A row's label; empty beyond the rows.
    [[nodiscard]] std::string label(std::size_t row) const;
    [[nodiscard]] std::optional<std::size_t> selected() const { return m_selected; }
    [[nodiscard]] std::optional<std::size_t> hovered() const { return m_hovered; }
    [[nodiscard]] std::optional<std::size_t> pressed() const { return m_pressed; }
    [[nodiscard]] float scroll() const { return m_scroll; }
    [[nodiscard]] bool dragging() const { return m_dragging; }

    // Set by the owner: a row index outside the items selects nothing visible.
    void set_selected(std::optional<std::size_t> row) { m_selected = row; }
    // Kept within [0, overflow].
    void set_scroll(float scroll);
    // A non-zero entry draws that row dimmed; the list may be shorter than the items.
    void set_dimmed(std::vector<std::uint8_t> dimmed) { m_dimmed = std::move(dimmed); }
    void set_icon_painter(IconPainter painter) { m_icon_painter = std::move(painter); }
    // A row whose right end the owner covers with a button from x `from` on:
    // a right-to-left name there ends before the button. Nothing: no row.
    struct Covered {
        std::size_t row;
        float from;
    };
    void set_covered(std::optional<Covered> covered) { m_covered = covered; }
    // Forgets the row a press landed on, so that the release chooses nothing
    // (an owner that turned the press into a drag of the row).
    void cancel_press() { m_pressed.reset(); }

    // How far the rows reach beyond the visible height; the list scrolls and
    // shows a scrollbar only when this is positive.
    [[nodiscard]] float overflow() const;
    [[nodiscard]] bool has_bar() const { return overflow() > 0.0f; }
    // The row under a point, if any.
    [[nodiscard]] std::optional<std::size_t> row_at(core::Point p) const;
    // The scrollbar thumb's top and bottom; only meaningful with a bar.
    struct Thumb {
        float top;
        float bottom;
    };
    [[nodiscard]] Thumb thumb() const;

private:
    [[nodiscard]] float track_height() const { return m_rect.height - 10.0f; }
    [[nodiscard]] std::optional<core::Rect> row_rect(std::optional<std::size_t> row) const;
    [[nodiscard]] bool dimmed(std::size_t row) const { return row < m_dimmed.size() && m_dimmed[row] != 0; }
    Reply choose(std::size_t row, EditorState& state) const;
    Reply key(const core::Key& key, EditorState& state);
    // Selects the next row whose label starts with what was typed within the
    // last second; typing one letter again steps through the rows it starts.
    Reply type_ahead(char32_t c, double now);
    void select_and_show(std::size_t row);

    core::Rect m_rect;
    std::vector<std::string> m_items;  // without `m_labels`
    std::size_t m_count = 0;
    Labels m_labels;
    std::vector<std::uint8_t> m_dimmed;
    std::optional<std::size_t> m_selected;
    std::optional<std::size_t> m_hovered;
    std::optional<std::size_t> m_pressed;
    float m_scroll = 0.0f;
    bool m_dragging = false;
    float m_drag_y = 0.0f;
    float m_drag_scroll = 0.0f;
    std::u32string m_typed;  // folded to lower case
    double m_typed_at = 0.0;
    Action m_action;
    IconPainter m_icon_painter;
    std::optional<Covered> m_covered;
    Lettering m_lettering;
};

}  // namespace loomcanvas
