#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/panel/panel.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace loomcanvas {

// A one-line text editor: caret, selection, horizontal scrolling and a limit
// of 64 characters on typing and pasting. Positions count characters (code
// points), never bytes; the text is always valid UTF-8. Text whose first
// strong letter is right to left stands against the right edge; ArrowLeft and
// ArrowRight move the caret on the screen, Home and End to the text's logical
// start and end. A panel of its own and the name field of larger panels,
// which forward input to it. Geometry is in layout units. Main thread only.
class TextField final : public Panel {
public:
    static constexpr std::size_t MAX_LENGTH = 64;
    static constexpr float TEXT_SIZE = 11.0f;

    // Run by Enter with a copy of the text; its reply is the field's.
    using OnSubmit = std::function<Reply(std::string text, EditorState& state)>;

    // Keeps the text as given (invalid UTF-8 bytes become U+FFFD, the length
    // limit does not apply), with the caret at the end and the whole text selected.
    TextField(core::Rect rect, std::string_view text, OnSubmit on_submit);

    [[nodiscard]] core::Rect rect() const override { return m_rect; }
    void draw(core::Pixmap& pixmap, const core::Transform& transform) override;
    [[nodiscard]] core::CursorKind cursor(float, float) const override { return core::CursorKind::Text; }
    Reply input(const core::RawEvent& event, EditorState& state) override;
    [[nodiscard]] bool takes_text() const override { return true; }

    // The contents as UTF-8.
    [[nodiscard]] std::string text() const;
    [[nodiscard]] std::size_t char_count() const { return m_chars.size(); }
    // At the limit: typing adds nothing more, and the outline is drawn in the
    // accent colour to say so.
    [[nodiscard]] bool full() const { return m_chars.size() >= MAX_LENGTH; }
    [[nodiscard]] std::size_t cursor_index() const { return m_cursor; }
    [[nodiscard]] std::size_t anchor() const { return m_anchor; }
    [[nodiscard]] float scroll() const { return m_scroll; }
    [[nodiscard]] bool selecting() const { return m_selecting; }
    [[nodiscard]] const std::string& prompt_title() const { return m_prompt_title; }
    void set_prompt_title(std::string title) { m_prompt_title = std::move(title); }

    // Control characters are ignored; a full field with nothing selected takes
    // nothing; otherwise the character replaces the selection.
    void insert(char32_t ch);
    // Removes the selected characters; false when nothing was selected.
    bool delete_selection();
    // Replaces the selection by the text trimmed of white space, control
    // characters turned into spaces, as far as the limit allows.
    void paste(std::string_view text);
    // The first 64 characters of the text, caret at the end, all selected,
    // scrolled to show the text's start (its right end in right-to-left text).
    void set_text(std::string_view text);
    // Where the caret before character `index` stands, from the text's start:
    // the width of the characters before it in left-to-right text, the
    // right edge of the character in a right-to-left stretch.
    [[nodiscard]] float x_of(std::size_t index) const;

private:
    // Where the text's pen starts: scrolled from the left edge, or, for a
    // right-to-left paragraph narrower than the field, against the right edge.
    [[nodiscard]] float origin() const;
    // The scroll that shows the text's start: its right end when it runs right to left.
    [[nodiscard]] float start_scroll() const;
    void scroll_into_view();
    enum class Side { Left, Right };
    // The caret position one step to that side on the screen.
    [[nodiscard]] std::size_t step(Side side) const;
    // The end of the selection that is drawn further to that side.
    [[nodiscard]] std::size_t outer_end(Side side) const;
    // The character boundary closest to a pointer x; ties keep the lower index.
    [[nodiscard]] std::size_t boundary_at(float px) const;
    Reply key(const core::raw::Keyboard& keyboard, EditorState& state);
    void move_to(std::size_t cursor, bool extend);

    core::Rect m_rect;
    std::u32string m_chars;
    std::size_t m_cursor = 0;
    std::size_t m_anchor = 0;
    float m_scroll = 0.0f;
    float m_text_scale = 1.0f;
    bool m_selecting = false;
    std::string m_prompt_title = "Name";
    OnSubmit m_on_submit;
    Lettering m_lettering;
};

}  // namespace loomcanvas
