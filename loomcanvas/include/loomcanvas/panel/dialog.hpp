#pragma once

#include <loomcanvas/borrow_cell.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/panel/list.hpp>
#include <loomcanvas/panel/panel.hpp>
#include <loomcanvas/panel/textfield.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace loomcanvas {

// Drawing pieces shared by the dialogs and the preset browser. Geometry in
// layout units; colours from the caller, usually the current theme.
namespace dialog {

constexpr float TEXT_SIZE = 11.0f;

// Fills the rounded rect of radius 3.
void fill_rounded(core::Pixmap& pixmap, const core::Rect& rect, const core::Colour& colour,
                  const core::Transform& transform);
// A rounded outline of radius 3 lying wholly inside the rect.
void outline_in(core::Pixmap& pixmap, const core::Rect& rect, const core::Colour& colour,
                const core::Transform& transform, float width);
// The editor's own text (a label, a message naming names in quotes) from pen
// x, vertically centred in the rect and clipped to it; it reads left to right.
void label(const Lettering& lettering, core::Pixmap& pixmap, std::string_view text, float x, const core::Rect& rect,
           const core::Colour& colour, const core::Transform& transform);
// User text (a name) vertically centred in the rect and clipped to it: from
// pen x `left`, or ending at `right` when it runs right to left.
void name_label(const Lettering& lettering, core::Pixmap& pixmap, std::string_view text, float left, float right,
                const core::Rect& rect, const core::Colour& colour, const core::Transform& transform);
// A message cut into at most `max_lines` lines no wider than `width` at a
// physical scale: wrapped at blanks; when that is still too long, the name in
// typographic quotes is shortened with "…" first, so that the reason after it
// stays readable, and only then the end of the text.
[[nodiscard]] std::vector<std::string> message_lines(const Lettering& lettering, std::string_view text, float width,
                                                     float scale, std::size_t max_lines = 2);
// A push button with centred text: accent fill, hover highlight, outline.
void button(const Lettering& lettering, core::Pixmap& pixmap, std::string_view text, const core::Rect& rect,
            bool hovered, bool accent, const core::Transform& transform);
// Three small dots centred on (cx, cy): the row-menu glyph.
void dots(core::Pixmap& pixmap, const core::Colour& colour, const core::Transform& transform, float cx, float cy);
// A rect of the given size centred over `over` and kept 2 units inside the
// bounds (at 2 when it does not fit), on whole units.
[[nodiscard]] core::Rect centred_over(const core::Rect& over, float width, float height, float bounds_width,
                                      float bounds_height);
// Button 0 (Cancel) or 1 (the action) of a dialog: 72 × 22, at its bottom right.
[[nodiscard]] core::Rect button_rect(const core::Rect& dialog, std::size_t i);

}  // namespace dialog

// Asks for a preset name and a folder and hands both to a save callable,
// which decides what saving means. A failure text from it stays on the
// dialog's message line and the dialog stays open. The folder list opens as
// a panel of its own above the dialog. Main thread only.
class SaveAs final : public Panel {
public:
    // A reply for the view, or a failure text to show.
    using Outcome = std::variant<Reply, std::string>;
    using OnSave =
        std::function<Outcome(std::string name, std::optional<std::string> folder, EditorState& state)>;

    // The whole initial name starts selected; no folder means the top level.
    // bounds are the layout's size, which the folder list stays inside.
    SaveAs(core::Rect rect, std::string_view initial_name, std::optional<std::string> initial_folder,
           std::vector<std::string> folders, float bounds_width, float bounds_height, OnSave on_save);

    [[nodiscard]] core::Rect rect() const override { return m_rect; }
    void draw(core::Pixmap& pixmap, const core::Transform& transform) override;
    [[nodiscard]] core::CursorKind cursor(float x, float y) const override;
    Reply input(const core::RawEvent& event, EditorState& state) override;
    [[nodiscard]] std::optional<core::Rect> opaque() const override { return opaque_inside(m_rect); }
    [[nodiscard]] bool takes_text() const override { return true; }
    // Repaints the folder box after the folder list changed the choice.
    PanelUpdate update(const EditorState& state) override;

    // Hands the typed name (untrimmed) and the folder to the save callable.
    Reply save(EditorState& state);
    // The folder list as it opens from the folder box, the choice selected.
    [[nodiscard]] std::shared_ptr<List> folder_list() const;

    [[nodiscard]] const TextField& name_field() const { return m_name; }
    [[nodiscard]] TextField& name_field() { return m_name; }
    [[nodiscard]] std::optional<std::string> chosen_folder() const { return *m_chosen.borrow(); }
    [[nodiscard]] const std::optional<std::string>& message() const { return m_message; }
    // Shows a failure that happened after the dialog itself had closed, such
    // as a write refused after the user confirmed replacing a preset.
    void set_message(std::string message) { m_message = std::move(message); }
    [[nodiscard]] std::optional<std::size_t> hovered() const { return m_hovered; }
    [[nodiscard]] core::Rect folder_box() const;
    [[nodiscard]] core::Rect message_line() const;

private:
    [[nodiscard]] std::optional<std::size_t> button_at(core::Point p) const;

    core::Rect m_rect;
    TextField m_name;
    std::vector<std::string> m_folders;
    BorrowCell<std::optional<std::string>> m_chosen;
    std::optional<std::string> m_shown_folder;  // the choice the folder box was last repainted for
    std::optional<std::string> m_message;
    OnSave m_on_save;
    std::optional<std::size_t> m_hovered;
    float m_bounds_width;
    float m_bounds_height;
    Lettering m_lettering;
};

// Asks a one-line question with Cancel and an action button; the action runs
// only when the user agrees. Main thread only.
class Confirm final : public Panel {
public:
    using OnConfirm = std::function<Reply(EditorState& state)>;

    Confirm(core::Rect rect, std::string question, std::string action_label, OnConfirm on_confirm);

    [[nodiscard]] core::Rect rect() const override { return m_rect; }
    void draw(core::Pixmap& pixmap, const core::Transform& transform) override;
    [[nodiscard]] core::CursorKind cursor(float x, float y) const override;
    Reply input(const core::RawEvent& event, EditorState& state) override;
    [[nodiscard]] std::optional<core::Rect> opaque() const override { return opaque_inside(m_rect); }
    // Return (the action) and Escape (Cancel) must reach it in hosts that keep
    // the keys while nothing takes text.
    [[nodiscard]] bool takes_text() const override { return true; }

    [[nodiscard]] std::optional<std::size_t> hovered() const { return m_hovered; }
    [[nodiscard]] const std::string& question() const { return m_question; }

private:
    [[nodiscard]] std::optional<std::size_t> button_at(core::Point p) const;

    core::Rect m_rect;
    std::string m_question;
    std::string m_action_label;
    OnConfirm m_on_confirm;
    std::optional<std::size_t> m_hovered;
    Lettering m_lettering;
};

}  // namespace loomcanvas
