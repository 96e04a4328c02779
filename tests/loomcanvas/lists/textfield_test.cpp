#include "fixture.hpp"

#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/panel/textfield.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace lists_test;
using loomcanvas::TextField;
using K = lc::Key::Kind;

namespace {

struct Field {
    explicit Field(std::string_view text, lc::Rect rect = {10, 10, 200, 20})
        : field(rect, text, [this](std::string t, loomcanvas::EditorState&) {
              submitted.push_back(std::move(t));
              return Reply{Reply::Close{}};
          }) {}
    Reply send(const lc::RawEvent& e) { return field.input(e, *editor.state); }
    // Caret at the end with nothing selected.
    void collapse_at_end() { send(key(K::End)); }

    Editor editor;
    std::vector<std::string> submitted;
    TextField field;
};

TEST(TextField, StartsWithTheWholeTextSelected) {
    Field f(std::string(70, 'x'));
    EXPECT_EQ(f.field.char_count(), 70u);  // the limit is for typing, not for the initial text
    EXPECT_EQ(f.field.cursor_index(), 70u);
    EXPECT_EQ(f.field.anchor(), 0u);
    f.field.set_text(std::string(70, 'y'));
    EXPECT_EQ(f.field.text(), std::string(64, 'y'));
    EXPECT_EQ(f.field.cursor_index(), 64u);
    EXPECT_EQ(f.field.anchor(), 0u);
    EXPECT_TRUE(f.field.takes_text());
    EXPECT_FALSE(f.field.opaque());
}

TEST(TextField, ShiftArrowsSelectAndPlainArrowsCollapse) {
    Field f("abc");
    f.collapse_at_end();
    EXPECT_TRUE(is<Reply::Redraw>(f.send(key(K::ArrowLeft, shift()))));
    EXPECT_EQ(f.field.cursor_index(), 2u);
    EXPECT_EQ(f.field.anchor(), 3u);  // the last character is selected
    f.send(key(K::ArrowLeft));
    EXPECT_EQ(f.field.cursor_index(), 2u);  // collapsed to before it, not moved further
    EXPECT_EQ(f.field.anchor(), 2u);

    f.send(key(K::ArrowRight, shift()));
    f.send(key(K::ArrowRight));
    EXPECT_EQ(f.field.cursor_index(), 3u);
    EXPECT_EQ(f.field.anchor(), 3u);
    f.send(key(K::ArrowRight));
    EXPECT_EQ(f.field.cursor_index(), 3u);  // not beyond the end

    f.send(key(K::Home, shift()));
    EXPECT_EQ(f.field.cursor_index(), 0u);
    EXPECT_EQ(f.field.anchor(), 3u);
    f.send(key(K::ArrowDown));
    EXPECT_EQ(f.field.cursor_index(), 3u);
    EXPECT_EQ(f.field.anchor(), 3u);
    f.send(key(K::ArrowUp));
    EXPECT_EQ(f.field.cursor_index(), 0u);
    f.send(key(K::ArrowLeft));
    EXPECT_EQ(f.field.cursor_index(), 0u);

    // Select all with control.
    f.send(typed(U'a', control()));
    EXPECT_EQ(f.field.anchor(), 0u);
    EXPECT_EQ(f.field.cursor_index(), 3u);
}

TEST(TextField, TypingRespectsTheLimitAndReplacesTheSelection) {
    Field full(std::string(64, 'x'));
    EXPECT_TRUE(is<Reply::Redraw>(full.send(typed(U'Z'))));  // whole text selected: replaced
    EXPECT_EQ(full.field.text(), "Z");

    full.field.set_text(std::string(64, 'x'));
    full.collapse_at_end();
    full.send(typed(U'Z'));
    EXPECT_EQ(full.field.text(), std::string(64, 'x'));

    Field f("");
    f.send(typed(U'a'));
    f.send(typed(U'\t'));    // control characters are ignored
    f.send(typed(0x85));     // so are C1 controls
    f.send(typed(0xD800));   // and what UTF-8 cannot carry
    f.send(typed(U'é', shift()));
    f.send(typed(U'b', {.alt = true}));
    f.send(typed(U'q', control()));  // a shortcut, not a character
    EXPECT_EQ(f.field.text(), "aéb");
    EXPECT_EQ(f.field.char_count(), 3u);
    EXPECT_EQ(f.field.cursor_index(), 3u);
    EXPECT_TRUE(is<Reply::Nothing>(f.send(key(K::Tab))));
    EXPECT_TRUE(is<Reply::Nothing>(f.send(key(K::Escape))));
    EXPECT_TRUE(is<Reply::Nothing>(f.send({lc::raw::Keyboard{lc::Key::from_char(U'x'), {}, false}})));
    EXPECT_EQ(f.field.text(), "aéb");
}

TEST(TextField, BackspaceAndDeleteWorkOnCharactersNotBytes) {
    Field f("añb€");
    f.collapse_at_end();
    f.send(key(K::ArrowLeft));
    f.send(key(K::Backspace));  // removes "b"
    EXPECT_EQ(f.field.text(), "añ€");
    f.send(key(K::Home));
    f.send(key(K::ArrowRight));
    f.send(key(K::Delete));  // removes "ñ"
    EXPECT_EQ(f.field.text(), "a€");
    f.send(key(K::End));
    EXPECT_TRUE(is<Reply::Redraw>(f.send(key(K::Delete))));  // at the end: nothing to delete
    EXPECT_EQ(f.field.text(), "a€");
    f.send(key(K::Home));
    EXPECT_TRUE(is<Reply::Redraw>(f.send(key(K::Backspace))));  // at 0: nothing, still a redraw
    EXPECT_EQ(f.field.text(), "a€");
    f.send(key(K::End, shift()));
    f.send(key(K::Backspace));  // a selection goes as a whole
    EXPECT_EQ(f.field.text(), "");

    // Invalid bytes in a given text become U+FFFD, so the text stays valid UTF-8.
    Field bad("a\xff");
    EXPECT_EQ(bad.field.text(), "a\xEF\xBF\xBD");
}

TEST(TextField, PasteTrimsReplacesControlsAndStopsAtTheLimit) {
    Field f("name");
    EXPECT_TRUE(is<Reply::Nothing>(f.send(typed(U'v', control()))));  // no paste source
    f.editor.state->paste_source = [] { return std::optional<std::string>("  a\tb\n  "); };
    EXPECT_TRUE(is<Reply::Redraw>(f.send(typed(U'V', control()))));
    EXPECT_EQ(f.field.text(), "a b");  // replaced the selected "name"

    f.field.paste(std::string(100, 'z'));
    EXPECT_EQ(f.field.char_count(), 64u);
    EXPECT_EQ(f.field.text().substr(0, 3), "a b");
    f.editor.state->paste_source = [] { return std::optional<std::string>(); };
    EXPECT_TRUE(is<Reply::Nothing>(f.send(typed(U'v', control()))));
}

TEST(TextField, EnterSubmitsACopyOfTheText) {
    Field f("  spaced ");
    EXPECT_TRUE(is<Reply::Close>(f.send(key(K::Enter))));
    EXPECT_EQ(f.submitted, std::vector<std::string>{"  spaced "});
    EXPECT_TRUE(is<Reply::Nothing>(f.send(key(K::Enter, {}, false))));
    EXPECT_EQ(f.submitted.size(), 1u);
}

TEST(TextField, PointerPutsTheCaretAtTheNearestBoundary) {
    Field f("WiW");
    const float origin = 10.0f + 6.0f;
    const float x1 = f.field.x_of(1);
    const float x2 = f.field.x_of(2);
    ASSERT_GT(x2, x1);
    struct Case {
        const char* what;
        float x;
        std::size_t expected;
    };
    const Case cases[] = {
        {"exact tie keeps the lower", origin + (x1 + x2) / 2.0f, 1},
        {"just past the middle", origin + (x1 + x2) / 2.0f + 0.25f, 2},
        {"left of the text", 0.0f, 0},
        {"right of the text", 500.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(is<Reply::Redraw>(f.send(down(c.x, 20))));
        EXPECT_EQ(f.field.cursor_index(), c.expected);
        EXPECT_EQ(f.field.anchor(), c.expected);
        f.send(up(c.x, 20));
    }
    // Press, drag to the end and release: a selection; moves after release do nothing.
    f.send(down(0, 20));
    const Reply dragged = f.send(move(500, 20));
    const auto* d = std::get_if<Reply::Damage>(&dragged.what);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->rects, std::vector<lc::Rect>{f.field.rect()});
    EXPECT_EQ(f.field.anchor(), 0u);
    EXPECT_EQ(f.field.cursor_index(), 3u);
    EXPECT_TRUE(is<Reply::Nothing>(f.send(up(500, 20))));
    EXPECT_TRUE(is<Reply::Nothing>(f.send(move(0, 20))));
    // Shift-press extends from the anchor.
    f.send(down(500, 20, shift()));
    EXPECT_EQ(f.field.anchor(), 0u);
}

// In a right-to-left word the caret follows what is drawn: the right end of
// "ab אב" is before alef, the first Hebrew letter typed, not after bet.
TEST(TextField, PointerInRightToLeftTextFindsTheDrawnBoundary) {
    Field f("ab \u05D0\u05D1");
    const float origin = 10.0f + 6.0f;
    const struct {
        const char* what;
        float x;
        std::size_t expected;
    } cases[] = {
        {"right of the text", 500.0f, 3},
        {"just right of the space", origin + f.field.x_of(5) + 0.25f, 5},
        {"left of the text", 0.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.send(down(c.x, 20));
        EXPECT_EQ(f.field.cursor_index(), c.expected);
        f.send(up(c.x, 20));
    }
}

// Hebrew stands against the field's right edge, where its reader starts,
// with the caret of its logical start at that edge; the pointer finds the
// boundaries where they are drawn.
TEST(TextField, RightToLeftTextStandsAgainstTheRightEdge) {
    if (!right_to_left_font()) TARVIK_MISSING("a font for Hebrew (Debian package fonts-dejavu-core)");
    Field f("\u05E9\u05DC\u05D5\u05DD");
    f.send(key(K::Home));
    ASSERT_EQ(f.field.cursor_index(), 0u);
    auto pixmap = lc::Pixmap::create(220, 40);
    ASSERT_TRUE(pixmap);
    f.field.draw(*pixmap, lc::Transform::identity());
    const float width = f.field.x_of(0);  // the caret before the first letter is on its right
    ASSERT_GT(width, 10.0f);
    const auto ink = ink_columns(*pixmap, 12, 208, 12, 28, pixmap->pixel(13, 20));
    ASSERT_TRUE(ink.has_value());
    EXPECT_EQ(ink->second, 204u);  // the caret, at 10 + 200 − 6
    EXPECT_GE(static_cast<float>(ink->first), 204.0f - width - 1.0f);

    f.send(down(500, 20));
    EXPECT_EQ(f.field.cursor_index(), 0u);
    f.send(up(500, 20));
    f.send(down(204.0f - width - 3.0f, 20));
    EXPECT_EQ(f.field.cursor_index(), 4u);
}

// A field opens on the start of its text: the left end of Latin, the right
// end of Hebrew.
TEST(TextField, LongTextOpensOnItsStart) {
    if (!right_to_left_font()) TARVIK_MISSING("a font for Hebrew (Debian package fonts-dejavu-core)");
    std::string hebrew;
    for (int i = 0; i < 12; ++i) hebrew += "\u05E9\u05DC\u05D5\u05DD ";
    for (const std::string& text : {std::string(40, 'm'), hebrew}) {
        SCOPED_TRACE(text);
        Field f(text, {0, 0, 60, 20});
        const bool right_to_left = text == hebrew;
        const float start = f.field.x_of(0);
        ASSERT_GT(right_to_left ? start : f.field.x_of(f.field.char_count()), 48.0f);
        const float expected = right_to_left ? start - 48.0f : 0.0f;
        EXPECT_FLOAT_EQ(f.field.scroll(), expected);
        f.field.set_text(text);
        EXPECT_FLOAT_EQ(f.field.scroll(), expected);
    }
}

// ArrowLeft and ArrowRight move the caret on the screen, as desktop
// toolkits do; in left-to-right text that is the logical order.
TEST(TextField, ArrowsMoveTheCaretOnTheScreen) {
    if (!right_to_left_font()) TARVIK_MISSING("a font for Hebrew (Debian package fonts-dejavu-core)");
    struct Step {
        lc::RawEvent event;
        std::size_t cursor;
        std::size_t anchor;
    };
    const auto left = key(K::ArrowLeft);
    const auto right = key(K::ArrowRight);
    const struct {
        const char* text;
        std::vector<Step> steps;
    } cases[] = {
        {"\u05E9\u05DC\u05D5\u05DD",  // Hebrew only
         {{key(K::Home), 0, 0},
          {left, 1, 1},
          {left, 2, 2},
          {right, 1, 1},
          {key(K::ArrowLeft, shift()), 2, 1},
          {right, 1, 1},  // collapses to the selection's right end
          {key(K::End), 4, 4},
          {left, 4, 4}}},
        // "ab " then Hebrew: on screen the boundaries run 0 1 2 5 4 3.
        {"ab \u05D0\u05D1",
         {{key(K::Home), 0, 0},
          {right, 1, 1},
          {right, 2, 2},
          {right, 5, 5},
          {right, 4, 4},
          {right, 3, 3},
          {right, 3, 3},
          {left, 4, 4},
          {key(K::ArrowLeft, shift()), 5, 4},
          {key(K::ArrowLeft, shift()), 2, 4},
          {right, 4, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Field f(c.text);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(is<Reply::Redraw>(f.send(c.steps[i].event)));
            EXPECT_EQ(f.field.cursor_index(), c.steps[i].cursor);
            EXPECT_EQ(f.field.anchor(), c.steps[i].anchor);
        }
    }
}

// A full field says so: its outline turns from grey to the accent colour.
TEST(TextField, AFullFieldShowsItIsFull) {
    const auto outline = [](std::size_t chars) {
        Field f(std::string(chars, 'n'));
        auto pixmap = lc::Pixmap::create(220, 40);
        f.field.draw(*pixmap, lc::Transform::identity());
        return std::pair{f.field.full(), pixmap->pixel(110, 10)};
    };
    const auto [room, grey] = outline(63);
    EXPECT_FALSE(room);
    EXPECT_LT(std::abs(grey.r - grey.g), 8);
    const auto [full, accent] = outline(64);
    EXPECT_TRUE(full);
    EXPECT_GT(accent.r - accent.g, 60);
}

TEST(TextField, LongTextScrollsToKeepTheCaretVisible) {
    Field f(std::string(60, 'm'), {0, 0, 60, 20});
    f.collapse_at_end();
    const float end = f.field.x_of(60);
    ASSERT_GT(end, 48.0f);
    EXPECT_FLOAT_EQ(f.field.scroll(), end - 48.0f);
    f.send(key(K::Home));
    EXPECT_FLOAT_EQ(f.field.scroll(), 0.0f);

    // Drawing at another scale re-measures; the caret stays in view.
    f.collapse_at_end();
    auto pixmap = lc::Pixmap::create(120, 40);
    ASSERT_TRUE(pixmap);
    f.field.draw(*pixmap, lc::Transform{2, 0, 0, 2, 0, 0});
    const float c = f.field.x_of(60);
    EXPECT_LE(c - f.field.scroll(), 48.0f + 1e-3f);
    EXPECT_GE(c - f.field.scroll(), 0.0f);
}

}  // namespace
