#include "fixture.hpp"

#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/panel/list.hpp>
#include <loomcanvas/state/theme.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lists_test;
using loomcanvas::List;

namespace {

std::vector<std::string> rows(std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back("Row " + std::to_string(i));
    return out;
}

// A list that records every chosen row and answers Close for it.
struct Recorded {
    explicit Recorded(std::size_t n, lc::Rect rect = {10, 10, 100, 100})
        : list(rect, rows(n), [this](std::size_t row, loomcanvas::EditorState&) {
              chosen.push_back(row);
              return Reply{Reply::Close{}};
          }) {}
    // The centre of row i's text area while unscrolled.
    [[nodiscard]] lc::Point row_point(std::size_t i) const {
        const lc::Rect r = list.rect();
        return {r.x + 20.0f, r.y + 3.0f + static_cast<float>(i) * 18.0f + 9.0f - list.scroll()};
    }
    Reply send(const lc::RawEvent& e) { return list.input(e, *editor.state); }

    Editor editor;
    std::vector<std::size_t> chosen;
    List list;
};

TEST(List, GeometryOfAnOverflowingList) {
    Recorded r(10);
    // 10 × 18 − (100 − 6)
    EXPECT_FLOAT_EQ(r.list.overflow(), 86.0f);
    ASSERT_TRUE(r.list.has_bar());
    // Track 90 high; max(16, 90 × 94 / 180) = 47.
    const List::Thumb t = r.list.thumb();
    EXPECT_FLOAT_EQ(t.top, 15.0f);
    EXPECT_FLOAT_EQ(t.bottom - t.top, 47.0f);
    r.list.set_scroll(1000.0f);
    EXPECT_FLOAT_EQ(r.list.scroll(), 86.0f);
    EXPECT_FLOAT_EQ(r.list.thumb().bottom, 15.0f + 90.0f);

    // Rows end left of the scrollbar; the row under a point counts the scroll.
    EXPECT_EQ(r.list.row_at({101.5f, 20}), std::nullopt);
    EXPECT_EQ(r.list.row_at({50, 13}), 4u);  // floor((13 − 13 + 86) / 18)
    EXPECT_EQ(r.list.row_at({50, 107.5f}), std::nullopt);  // below the inner area

    Recorded short_list(3);
    EXPECT_FALSE(short_list.list.has_bar());
    EXPECT_EQ(short_list.list.row_at({108.5f, 20}), 0u);
    EXPECT_EQ(short_list.list.row_at({50, 70}), std::nullopt);  // past the last row
}

TEST(List, ChoosingNeedsPressAndReleaseOnOneRow) {
    Recorded r(5);
    EXPECT_TRUE(is<Reply::Redraw>(r.send(down(r.row_point(3).x, r.row_point(3).y))));
    EXPECT_EQ(r.list.selected(), 3u);
    EXPECT_TRUE(is<Reply::Nothing>(r.send(up(r.row_point(4).x, r.row_point(4).y))));
    EXPECT_TRUE(r.chosen.empty());
    // The release cleared the press: a second release chooses nothing.
    EXPECT_TRUE(is<Reply::Nothing>(r.send(up(r.row_point(3).x, r.row_point(3).y))));

    r.send(down(r.row_point(3).x, r.row_point(3).y));
    EXPECT_TRUE(is<Reply::Close>(r.send(up(r.row_point(3).x, r.row_point(3).y))));
    EXPECT_EQ(r.chosen, std::vector<std::size_t>{3});

    // A press outside the rows clears the press and answers nothing.
    r.send(down(r.row_point(1).x, r.row_point(1).y));
    EXPECT_TRUE(is<Reply::Nothing>(r.send(down(50, 200))));
    EXPECT_TRUE(is<Reply::Nothing>(r.send(up(r.row_point(1).x, r.row_point(1).y))));
    EXPECT_EQ(r.chosen.size(), 1u);
}

TEST(List, KeysNavigateAndScrollTheSelectionIntoView) {
    using K = lc::Key::Kind;
    struct Step {
        K key;
        std::optional<std::size_t> selected;
        float scroll;
    };
    // Ten rows, five visible (page 5), overflow 86.
    const Step steps[] = {
        {K::ArrowUp, 0, 0},      // nothing selected: row 0
        {K::ArrowUp, 0, 0},      // not below 0
        {K::PageDown, 5, 14},    // 5 × 18 + 18 − 94
        {K::ArrowDown, 6, 32},
        {K::End, 9, 86},
        {K::ArrowDown, 9, 86},   // stays on the last row
        {K::PageUp, 4, 72},      // row top 72 above the scroll
        {K::Home, 0, 0},
        {K::Tab, 0, 0},          // not a navigation key
    };
    Recorded r(10);
    for (const Step& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.key));
        const Reply reply = r.send(key(s.key));
        EXPECT_EQ(is<Reply::Redraw>(reply), s.key != K::Tab);
        EXPECT_EQ(r.list.selected(), s.selected);
        EXPECT_FLOAT_EQ(r.list.scroll(), s.scroll);
    }
    // Keys going up do nothing; Enter chooses the selection.
    EXPECT_TRUE(is<Reply::Nothing>(r.send(key(K::ArrowDown, {}, false))));
    EXPECT_TRUE(is<Reply::Close>(r.send(key(K::Enter))));
    EXPECT_EQ(r.chosen, std::vector<std::size_t>{0});

    // With nothing selected End also selects row 0, and Enter does nothing.
    Recorded fresh(10);
    EXPECT_TRUE(is<Reply::Nothing>(fresh.send(key(K::Enter))));
    fresh.send(key(K::End));
    EXPECT_EQ(fresh.list.selected(), 0u);
    // An empty list ignores every key.
    Recorded empty(0);
    EXPECT_TRUE(is<Reply::Nothing>(empty.send(key(K::ArrowDown))));
    EXPECT_EQ(empty.list.selected(), std::nullopt);
}

TEST(List, WheelScrollsByRowsWithinTheOverflow) {
    Recorded r(10);
    EXPECT_TRUE(is<Reply::Nothing>(r.send(wheel(1))));  // at the top already
    EXPECT_TRUE(is<Reply::Redraw>(r.send(wheel(-1))));
    EXPECT_FLOAT_EQ(r.list.scroll(), 18.0f);
    r.send(wheel(-10));
    EXPECT_FLOAT_EQ(r.list.scroll(), 86.0f);
    Recorded fits(3);
    EXPECT_TRUE(is<Reply::Nothing>(fits.send(wheel(-1))));
}

TEST(List, HoverDamagesOnlyTheRowsThatChange) {
    Recorded r(10);
    const Reply first = r.send(move(r.row_point(0).x, r.row_point(0).y));
    const auto* d = std::get_if<Reply::Damage>(&first.what);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->rects.size(), 1u);
    EXPECT_EQ(d->rects[0], (lc::Rect{11, 13, 98, 18}));  // full inner width, scrollbar or not
    EXPECT_TRUE(is<Reply::Nothing>(r.send(move(r.row_point(0).x + 5, r.row_point(0).y))));

    const Reply second = r.send(move(r.row_point(1).x, r.row_point(1).y));
    d = std::get_if<Reply::Damage>(&second.what);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->rects.size(), 2u);
    EXPECT_EQ(d->rects[0], (lc::Rect{11, 13, 98, 18}));
    EXPECT_EQ(d->rects[1], (lc::Rect{11, 31, 98, 18}));

    // A half-visible row is clipped to the inner area; leaving the rows damages the old one only.
    r.list.set_scroll(9.0f);
    const Reply clipped = r.send(move(50, 14));
    d = std::get_if<Reply::Damage>(&clipped.what);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->rects.back(), (lc::Rect{11, 13, 98, 9}));
    const Reply out = r.send(move(50, 300));
    d = std::get_if<Reply::Damage>(&out.what);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->rects.size(), 1u);
    EXPECT_EQ(r.list.hovered(), std::nullopt);
}

TEST(List, ScrollbarPagesAndDrags) {
    Recorded r(10);
    // Below the thumb (15 … 62) on the track: one page of 100 − 24 down.
    EXPECT_TRUE(is<Reply::Redraw>(r.send(down(105, 90))));
    EXPECT_FLOAT_EQ(r.list.scroll(), 76.0f);
    r.send(up(105, 90));
    // Above the thumb: a page up, clamped at 0.
    const List::Thumb t = r.list.thumb();
    r.send(down(105, t.top - 2));
    EXPECT_FLOAT_EQ(r.list.scroll(), 0.0f);
    r.send(up(105, 14));

    // Drag the thumb down by 21.5 units: travel 90 − 47 = 43, so half the overflow.
    EXPECT_TRUE(is<Reply::Redraw>(r.send(down(104, 20))));
    EXPECT_TRUE(r.list.dragging());
    EXPECT_TRUE(is<Reply::Redraw>(r.send(move(104, 41.5f))));
    EXPECT_FLOAT_EQ(r.list.scroll(), 43.0f);
    r.send(move(104, 400));
    EXPECT_FLOAT_EQ(r.list.scroll(), 86.0f);
    EXPECT_TRUE(is<Reply::Redraw>(r.send(up(104, 400))));
    EXPECT_FALSE(r.list.dragging());
    EXPECT_TRUE(r.chosen.empty());
}

// Typing the start of a label selects its row and scrolls it into view.
TEST(List, TypeAheadSelectsByTheStartOfALabel) {
    const auto typed_at = [](char32_t c, double time, lc::Mods mods = {}) {
        lc::RawEvent e = typed(c, mods);
        e.time = time;
        return e;
    };
    Editor editor;
    List list({10, 10, 150, 100},
              {"Bass", "beats", "Drums", "Dust", "Pads", "\u00c9tudes", "Keys", "Drones", "Bells", "Zither"},
              [](std::size_t, loomcanvas::EditorState&) { return Reply{}; });
    // Rows from the top: one step per letter, case ignored; a repeated letter
    // steps through its rows and wraps; a pause starts a new prefix; a longer
    // prefix keeps a row that still fits.
    const struct {
        char32_t c;
        double time;
        std::optional<std::size_t> selected;
    } steps[] = {
        {U'd', 0, 2},       {U'u', 100, 3},     {U'd', 2000, 7},   {U'd', 2100, 2},
        {U'd', 2200, 3},    {U'z', 4000, 9},    {U'\u00e9', 6000, 5}, {U'b', 8000, 8},
        {U'e', 8100, 8},    {U'a', 8200, 1},    {U'x', 8300, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.time);
        list.input(typed_at(step.c, step.time), *editor.state);
        EXPECT_EQ(list.selected(), step.selected);
    }
    // Row 9 was scrolled into view: its top 162 is within the 94 visible units.
    list.input(typed_at(U'z', 10000), *editor.state);
    EXPECT_FLOAT_EQ(list.scroll(), 10 * 18.0f - 94.0f);
    // With control held a letter is a shortcut, not a prefix.
    EXPECT_TRUE(is<Reply::Nothing>(list.input(typed_at(U'b', 12000, control()), *editor.state)));
    EXPECT_EQ(list.selected(), 9u);
    // Open on its own, the list takes the keys a host would otherwise keep.
    EXPECT_TRUE(list.takes_text());
}

TEST(List, DrawsRowsSelectionAndBarInThemeColours) {
    Recorded r(10, {0, 0, 100, 100});
    r.list.set_selected(1);
    auto pixmap = lc::Pixmap::create(100, 100);
    ASSERT_TRUE(pixmap);
    r.list.draw(*pixmap, lc::Transform::identity());
    // A blank spot of row 0 is the background; the selected row is the accent over it.
    EXPECT_EQ(pixmap->pixel(80, 12), (lc::Rgba8{24, 24, 27, 255}));
    EXPECT_NE(pixmap->pixel(80, 30), pixmap->pixel(80, 12));
    // The scrollbar thumb and track differ from each other and from the background.
    EXPECT_NE(pixmap->pixel(94, 10), pixmap->pixel(94, 90));
    EXPECT_NE(pixmap->pixel(94, 90), pixmap->pixel(80, 12));
}

// A name starts where its reader starts: a right-to-left paragraph (its first
// strong letter Hebrew or Arabic) ends 8 units inside the row's right edge,
// as left-to-right ones start 8 inside its left edge; a Latin name holding
// Hebrew words stays at the left.
TEST(List, RightToLeftNamesEndAtTheRowsRightEdge) {
    if (!right_to_left_font()) TARVIK_MISSING("a font for Hebrew and Arabic (Debian package fonts-dejavu-core)");
    enum class Side { Start, End };
    // A place row's indent stands on the reader's side: right of Hebrew.
    const float indent = loomcanvas::Lettering::shared().width("   ", List::TEXT_SIZE, 1.0f);
    const struct {
        const char* name;
        Side side;
        float end = 191.0f;  // the pen ends at 1 + 198 − 8
    } cases[] = {
        {"Tape Crush", Side::Start},
        {"\u05E9\u05DC\u05D5\u05DD", Side::End},              // Hebrew
        {"\u0645\u0631\u062D\u0628\u0627 Bass", Side::End},  // Arabic, then Latin
        {"   \u05EA\u05D9\u05E7\u05D9\u05D4", Side::End, 191.0f - indent},
        {"Crush \u05E9\u05DC\u05D5\u05DD", Side::Start},  // Latin first
    };
    std::vector<std::string> names;
    for (const auto& c : cases) names.emplace_back(c.name);
    List list({0, 0, 200, 100}, names, nullptr);
    ASSERT_FALSE(list.has_bar());
    auto pixmap = lc::Pixmap::create(200, 100);
    ASSERT_TRUE(pixmap);
    list.draw(*pixmap, lc::Transform::identity());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto top = static_cast<std::uint32_t>(3 + 18 * i);
        const auto ink = ink_columns(*pixmap, 2, 198, top, top + 18, pixmap->pixel(4, top + 9));
        ASSERT_TRUE(ink.has_value());
        if (cases[i].side == Side::Start) {
            EXPECT_GE(ink->first, 9u);
            EXPECT_LE(ink->first, 11u);
        } else {
            EXPECT_GE(static_cast<float>(ink->second), cases[i].end - 4.0f);
            EXPECT_LT(static_cast<float>(ink->second), cases[i].end);
        }
    }

    // Too long for its row: the start stays in view, the end is cut before the icon.
    List narrow({0, 0, 120, 46}, {"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D5\u05DE\u05DC\u05D5\u05D0\u05D5 "
                                   "\u05DB\u05D5\u05DC\u05D5 \u05DB\u05D0\u05DF"},
                nullptr);
    narrow.set_icon_painter([](lc::Pixmap&, const lc::Rect&, std::size_t, const lc::Colour&, const lc::Transform&) {});
    auto small = lc::Pixmap::create(120, 46);
    ASSERT_TRUE(small);
    narrow.draw(*small, lc::Transform::identity());
    const auto ink = ink_columns(*small, 2, 118, 3, 21, small->pixel(4, 12));
    ASSERT_TRUE(ink.has_value());
    EXPECT_GE(ink->first, 33u);
    EXPECT_GE(ink->second, 107u);
    EXPECT_LT(ink->second, 111u);  // 1 + 118 − 8
}

}  // namespace
