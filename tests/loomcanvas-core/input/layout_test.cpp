/*
 * Checks how a layout finds controls by point, by page, by group name and by id, and how input
 * names and buttons compare. The layout tests share one constant table whose overlaps, hidden
 * pages and shuffled tabs are placed to make a wrong rule show. Hit tests take the list of shown
 * pages as an argument, so the layout itself stays constant. The last tests need no layout: they
 * check the kind names, the parsing of key names and button equality.
 */
#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/layout.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lc = loomcanvas::core;
using lc::ControlKind;

namespace {

// The order of the rows matters. "over" must come after the knobs it overlaps to win the hit test,
// "second" and "first" share one rectangle so that only the page tells them apart, and the tabs
// stand in reverse page order so that tabs() has to sort. Each id equals its row number, which the
// expected values below depend on.
constexpr std::array<lc::Control, 9> CONTROLS{{
    {{10, 10, 40, 40}, "a", nullptr, ControlKind::Knob, 0, "", 0, std::nullopt},
    {{60, 10, 40, 40}, "b", nullptr, ControlKind::Knob, 0, "", 1, std::nullopt},
    {{30, 30, 40, 40}, "over", nullptr, ControlKind::Toggle, 0, "", 2, std::nullopt},
    {{0, 100, 100, 50}, "scope", nullptr, ControlKind::Scope, 0, "", 3, std::nullopt},
    {{0, 150, 100, 50}, "meter", nullptr, ControlKind::Meter, 0, "", 4, std::nullopt},
    {{200, 10, 20, 20}, "second", nullptr, ControlKind::Button, 0, "", 5, lc::PageRef{0, 1}},
    {{200, 10, 20, 20}, "first", nullptr, ControlKind::Button, 0, "", 6, lc::PageRef{0, 0}},
    {{300, 10, 20, 20}, "tab_b", nullptr, ControlKind::Tab, 1, "pages", 7, std::nullopt},
    {{330, 10, 20, 20}, "tab_a", nullptr, ControlKind::Radio, 0, "pages", 8, std::nullopt},
}};
constexpr std::array<lc::PageGroup, 1> GROUPS{{{"pages", {}, {200, 0, 100, 100}}}};
constexpr lc::Layout LAYOUT{CONTROLS, GROUPS, {972, 700}};

}  // namespace

TEST(Layout, HitTestEdgesOverlapAndDisplayKinds) {
    // One entry per page group, giving the page it shows: group 0 is on page 0.
    const std::vector<std::uint16_t> pages{0};
    struct Case {
        float x, y;
        std::optional<lc::ControlId> hit;
    };
    // At (35, 35) both "a", which spans 10 to 50, and "over", which spans 30 to 70, contain the
    // point. Display kinds are passed over even where nothing else lies beneath them.
    const Case cases[] = {
        {10, 10, 0},             // left and top edges are inside
        {49.9f, 20, 0},
        {50, 20, std::nullopt},  // right edge is outside
        {20, 50, std::nullopt},  // bottom edge is outside
        {35, 35, 2},             // overlap: the later control wins
        {100, 20, std::nullopt},
        {50, 120, std::nullopt}, // scope
        {50, 170, std::nullopt}, // meter
        {205, 15, 6},            // page 0 shown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LAYOUT.hit_test_shown(pages, c.x, c.y), c.hit) << c.x << "," << c.y;
    }
}

TEST(Layout, ShownPagesDecideWhichControlIsHit) {
    const std::vector<std::uint16_t> second{1};
    EXPECT_EQ(LAYOUT.hit_test_shown(second, 205, 15), lc::ControlId{5});
    // A group beyond the list counts as page 0.
    EXPECT_EQ(LAYOUT.hit_test_shown({}, 205, 15), lc::ControlId{6});
    // No control belongs to page 7, so both controls at this point are hidden. An unknown page
    // does not fall back to page 0, unlike a missing entry.
    const std::vector<std::uint16_t> none{7};
    EXPECT_EQ(LAYOUT.hit_test_shown(none, 205, 15), std::nullopt);
}

TEST(Layout, PageGroupsAndTabs) {
    EXPECT_EQ(LAYOUT.page_group("pages"), std::uint16_t{0});
    EXPECT_EQ(LAYOUT.page_group("other"), std::nullopt);
    // Controls outside any group carry an empty group name here, so an empty name must not match a
    // group.
    EXPECT_EQ(LAYOUT.page_group(""), std::nullopt);
    // Pairs of control id and page, ordered by page rather than by row. The Radio counts as a tab
    // as much as the Tab does, because both name the group.
    const std::vector<lc::TabControl> expected{{8, 0}, {7, 1}};
    EXPECT_EQ(LAYOUT.tabs(0), expected);
    EXPECT_TRUE(LAYOUT.tabs(1).empty());
    ASSERT_NE(LAYOUT.control(7), nullptr);
    EXPECT_EQ(LAYOUT.control(7)->name, "tab_b");
    // One past the last id gives null, so callers have to check before they dereference.
    EXPECT_EQ(LAYOUT.control(9), nullptr);
}

TEST(ControlKind, Names) {
    // Listed in the numeric order of ControlKind, since the loop turns the index into a kind. A
    // new kind needs its name at the matching place, or the loop reads past the end of this array.
    const char* names[] = {"knob",  "fader", "selector", "toggle", "button", "dropdown", "preset",
                           "action", "scope", "meter",   "canvas", "radio",  "tab"};
    for (std::uint16_t i = 0; i < lc::CONTROL_KIND_COUNT; ++i) {
        EXPECT_EQ(lc::kind_name(static_cast<ControlKind>(i)), names[i]);
    }
}

TEST(Key, FromName) {
    using K = lc::Key::Kind;
    // Three outcomes are kept apart: a key, no key at all for modifiers and locks, and Other for a
    // name that is not recognised.
    struct Case {
        std::string name;
        std::optional<lc::Key> key;
    };
    // A name of exactly one code point becomes a character, however many UTF-8 bytes it takes.
    // Matching is case-sensitive, so "enter" is Other, and so is malformed UTF-8, rather than
    // nullopt.
    const Case cases[] = {
        {"Enter", lc::Key::named(K::Enter)},
        {"Escape", lc::Key::named(K::Escape)},
        {"Backspace", lc::Key::named(K::Backspace)},
        {"Delete", lc::Key::named(K::Delete)},
        {"Tab", lc::Key::named(K::Tab)},
        {"ArrowUp", lc::Key::named(K::ArrowUp)},
        {"ArrowDown", lc::Key::named(K::ArrowDown)},
        {"ArrowLeft", lc::Key::named(K::ArrowLeft)},
        {"ArrowRight", lc::Key::named(K::ArrowRight)},
        {"Home", lc::Key::named(K::Home)},
        {"End", lc::Key::named(K::End)},
        {"PageUp", lc::Key::named(K::PageUp)},
        {"PageDown", lc::Key::named(K::PageDown)},
        {"Fn", std::nullopt},
        {"Alt", std::nullopt},
        {"Meta", std::nullopt},
        {"Shift", std::nullopt},
        {"Control", std::nullopt},
        {"AltGraph", std::nullopt},
        {"CapsLock", std::nullopt},
        {"a", lc::Key::from_char(U'a')},
        {" ", lc::Key::from_char(U' ')},
        {"\xC3\xA9", lc::Key::from_char(U'\u00E9')},
        {"\xF0\x9F\x8E\xB9", lc::Key::from_char(U'\U0001F3B9')},
        {"", lc::Key::named(K::Other)},
        {"ab", lc::Key::named(K::Other)},
        {"F1", lc::Key::named(K::Other)},
        {"enter", lc::Key::named(K::Other)},
        {"\xC3", lc::Key::named(K::Other)},          // truncated sequence
        {"\xC0\xAF", lc::Key::named(K::Other)},      // overlong
        {"\xED\xA0\x80", lc::Key::named(K::Other)},  // surrogate
        {"\xF4\x90\x80\x80", lc::Key::named(K::Other)},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lc::Key::from_name(c.name), c.key) << '"' << c.name << '"';
    }
}

TEST(Button, OtherButtonsCompareByNumber) {
    EXPECT_EQ(lc::Button::other(4), lc::Button::other(4));
    EXPECT_NE(lc::Button::other(4), lc::Button::other(5));
    EXPECT_NE(lc::Button::left(), lc::Button::right());
}
