/*
 * Drives a gesture recognizer with timestamped raw input and compares the control events that come
 * out, including their order. The tests take it from Idle to Pressed, and on to a click or to
 * Dragging, or into Held for other buttons and for presses on empty space. Hover, focus and the
 * click count carry over from one call to the next, so the steps within a test depend on their
 * order. Time is whatever number of milliseconds a step passes in, which lets a hold fire through
 * tick without waiting.
 */
#include <loomcanvas/core/gesture.hpp>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace lc = loomcanvas::core;
namespace ev = loomcanvas::core::event;
using lc::Button;
using lc::ControlEvent;
using lc::ControlKind;
using lc::Point;
using State = lc::GestureRecognizer::State;

namespace {

constexpr lc::ControlId A = 0;
constexpr lc::ControlId B = 1;
constexpr lc::ControlId PAGED = 3;

// The tests rely on these places: x or y from 50 up to 100 is a gap, "scope" is a kind that takes
// no pointer input, and "paged" can be hit only while page 1 of group 0 is shown.
constexpr std::array<lc::Control, 4> CONTROLS{{
    {{0, 0, 50, 50}, "a", nullptr, ControlKind::Knob, 0, "", A, std::nullopt},
    {{100, 0, 50, 50}, "b", nullptr, ControlKind::Knob, 0, "", B, std::nullopt},
    {{0, 100, 50, 50}, "scope", nullptr, ControlKind::Scope, 0, "", 2, std::nullopt},
    {{200, 0, 50, 50}, "paged", nullptr, ControlKind::Button, 0, "", PAGED, lc::PageRef{0, 1}},
}};
constexpr std::array<lc::PageGroup, 1> GROUPS{{{"pages", {}, {200, 0, 50, 50}}}};
constexpr lc::Layout LAYOUT{CONTROLS, GROUPS, {972, 700}};

constexpr lc::Mods NONE{};
constexpr lc::Mods SHIFT{true, false, false, false};

using Events = std::vector<std::pair<lc::ControlId, ControlEvent>>;

// Googletest builds a new fixture for each test, so the recognizer starts fresh there but keeps
// its state between the helper calls within a test.
class Gestures : public ::testing::Test {
protected:
    // The list starts empty on each call, so a helper returns just what its own input caused.
    Events feed(lc::RawKind kind, double time) {
        Events out;
        recognizer.handle(LAYOUT, lc::RawEvent{std::move(kind), time}, out);
        return out;
    }
    Events down(float x, float y, double t, Button b = Button::left()) {
        return feed(lc::raw::Down{NONE, {x, y}, b}, t);
    }
    Events up(float x, float y, double t, Button b = Button::left()) {
        return feed(lc::raw::Up{NONE, {x, y}, b}, t);
    }
    Events move(float x, float y, double t) { return feed(lc::raw::Move{NONE, {x, y}}, t); }
    Events tick(double now) {
        Events out;
        recognizer.tick(now, out);
        return out;
    }

    lc::GestureRecognizer recognizer;
};

}  // namespace

TEST_F(Gestures, ClickAndDoubleClickWithin400ms) {
    // No move came before, so the press arrives without a HoverEnter. Hover catches up on release,
    // as the last event below.
    EXPECT_EQ(down(10, 10, 0), (Events{{A, ev::Press{NONE, {10, 10}, Button::left()}}}));
    EXPECT_TRUE(move(12, 11, 10).empty());  // below the drag threshold
    EXPECT_EQ(up(12, 11, 50), (Events{{A, ev::Release{NONE, {12, 11}, Button::left()}},
                                      {A, ev::Click{NONE, 1}},
                                      {A, ev::HoverEnter{}}}));

    // The count measures from the last release to the next press.
    down(10, 10, 450);
    // The press at 450 comes exactly 400 ms after the release at 50 and still counts. Holding the
    // button for 250 ms does not matter. Index 1 is the Click, since Release always comes first in
    // these clicks.
    EXPECT_EQ(up(10, 10, 700).at(1).second, (ControlEvent{ev::Click{NONE, 2}}));
    down(10, 10, 1100);
    EXPECT_EQ(up(10, 10, 1150).at(1).second, (ControlEvent{ev::Click{NONE, 3}}));
    // 401 ms after the release at 1150, one too many, so the count starts again.
    down(10, 10, 1551);
    EXPECT_EQ(up(10, 10, 1560).at(1).second, (ControlEvent{ev::Click{NONE, 1}}));
    // Another control starts its own count.
    down(110, 10, 1600);
    const Events other = up(110, 10, 1610);
    EXPECT_EQ(other.at(1), (std::pair<lc::ControlId, ControlEvent>{B, ev::Click{NONE, 1}}));
    EXPECT_EQ(recognizer.state(), State::Idle);
}

TEST_F(Gestures, ClickCountStopsAt255) {
    // Each press follows the previous release by 9 ms, so the series never breaks. The click after
    // the loop is number 301, which a wrapping 8-bit count would report as 45.
    for (int i = 0; i < 300; ++i) {
        down(10, 10, i * 10.0);
        up(10, 10, i * 10.0 + 1);
    }
    down(10, 10, 3000);
    EXPECT_EQ(up(10, 10, 3001).at(1).second, (ControlEvent{ev::Click{NONE, 255}}));
}

TEST_F(Gestures, DragStartsBeyondThreeUnits) {
    down(10, 10, 0);
    EXPECT_TRUE(move(13, 10, 1).empty());  // exactly 3 units
    EXPECT_EQ(recognizer.state(), State::Pressed);
    // Crossing the threshold yields two events at once. DragStart carries the position of the
    // press but the modifiers of this move, since the press had none.
    const Events start = feed(lc::raw::Move{SHIFT, {13.01f, 10}}, 2);
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].second, (ControlEvent{ev::DragStart{SHIFT, {10, 10}}}));
    const auto* first = std::get_if<ev::DragMove>(&start[1].second);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->delta.x, 3.01f);  // the whole offset from the press
    EXPECT_EQ(first->delta.y, 0.0f);
    EXPECT_EQ(recognizer.state(), State::Dragging);
    EXPECT_EQ(recognizer.pressed(), A);

    // Later moves report the step since the previous one, also outside the control.
    const Events next = move(13.01f, 70, 3);
    // Measured from the previous move at (13.01, 10), not from the press, which would give (3.01,
    // 60).
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(std::get<ev::DragMove>(next[0].second).delta, (Point{0, 60}));

    // No click after a drag; the drag names the control it ended over.
    EXPECT_EQ(up(120, 20, 4), (Events{{A, ev::Release{NONE, {120, 20}, Button::left()}},
                                      {A, ev::DragEnd{B, NONE}},
                                      {B, ev::HoverEnter{}}}));
    // A drag forgets the last click, so a quick press afterwards counts 1.
    down(10, 10, 0);
    up(10, 10, 5);
    down(10, 10, 10);
    // 30 units from the press, so this second press turns into a drag instead of a second click.
    move(40, 10, 11);
    up(40, 10, 12);
    // Only 15 ms after the release of the click at 5. Without the drag in between, this press
    // would have continued that count.
    down(10, 10, 20);
    EXPECT_EQ(up(10, 10, 21).at(1).second, (ControlEvent{ev::Click{NONE, 1}}));
}

TEST_F(Gestures, DragEndingOffEveryControlHasNoTarget) {
    down(10, 10, 0);
    move(300, 300, 1);
    const Events end = up(300, 300, 2);
    EXPECT_EQ(end.at(1).second, (ControlEvent{ev::DragEnd{std::nullopt, NONE}}));
    // Release and DragEnd alone: with no control under the pointer, no HoverEnter follows.
    EXPECT_EQ(end.size(), 2u);
}

TEST_F(Gestures, OtherButtonsHoldWithoutClickOrDrag) {
    EXPECT_EQ(down(10, 10, 0, Button::right()),
              (Events{{A, ev::Press{NONE, {10, 10}, Button::right()}}}));
    EXPECT_EQ(recognizer.state(), State::Held);
    EXPECT_EQ(recognizer.held(), A);
    // Far beyond the drag threshold, yet only a left press can become a drag. Hover stays frozen
    // too while the button is down.
    EXPECT_TRUE(move(40, 40, 1).empty());
    EXPECT_TRUE(down(110, 10, 2).empty());  // a second press while held is ignored
    EXPECT_TRUE(up(40, 40, 3).empty());     // the left button does not end it
    EXPECT_EQ(recognizer.state(), State::Held);
    // The point (40, 40) is still inside A, where a left button would have clicked. Here no Click
    // stands between Release and HoverEnter.
    EXPECT_EQ(up(40, 40, 4, Button::right()),
              (Events{{A, ev::Release{NONE, {40, 40}, Button::right()}}, {A, ev::HoverEnter{}}}));
    EXPECT_EQ(recognizer.state(), State::Idle);

    // An other button ends only with its own number.
    down(10, 10, 10, Button::other(8));
    EXPECT_TRUE(up(10, 10, 11, Button::other(9)).empty());
    // The release of button 8 above already left A hovered by the earlier right click, so Release
    // is the single event.
    EXPECT_EQ(up(10, 10, 12, Button::other(8)).size(), 1u);  // hover unchanged
}

TEST_F(Gestures, PressOnEmptySpaceHoldsAndClearsFocus) {
    down(10, 10, 0);
    up(10, 10, 1);
    EXPECT_EQ(recognizer.focused(), A);
    // Nothing is pressed, so there is no event to send, but the recognizer still enters Held and
    // waits for the matching release.
    EXPECT_TRUE(down(300, 300, 2).empty());
    EXPECT_EQ(recognizer.state(), State::Held);
    EXPECT_EQ(recognizer.focused(), std::nullopt);
    EXPECT_TRUE(move(10, 10, 3).empty());  // no hover while a button is held
    // A was hovered since the release at 1. Hover is worked out again only now, at the point of
    // the release, and finds nothing there. No Release is sent, as no control received the press.
    EXPECT_EQ(up(300, 300, 4), (Events{{A, ev::HoverLeave{}}}));
}

TEST_F(Gestures, FocusLostAndCancelEndTheDrag) {
    down(10, 10, 0);
    move(30, 10, 1);
    // The pointer is still over A at (30, 10), but an interrupted drag reports no target and sends
    // no Release. A receiver has to treat DragEnd as the end of the gesture here.
    EXPECT_EQ(feed(lc::raw::FocusLost{}, 2), (Events{{A, ev::DragEnd{std::nullopt, NONE}}}));
    EXPECT_EQ(recognizer.state(), State::Idle);
    EXPECT_EQ(recognizer.focused(), std::nullopt);
    EXPECT_TRUE(up(30, 10, 3).empty());  // the late release belongs to no gesture

    down(10, 10, 10);
    move(10, 30, 11);
    Events out;
    recognizer.cancel(out);
    EXPECT_EQ(out, (Events{{A, ev::DragEnd{std::nullopt, NONE}}}));
    EXPECT_EQ(recognizer.state(), State::Idle);
    out.clear();
    // Cancelling in Idle has nothing to end, so a repeated call sends no second DragEnd.
    recognizer.cancel(out);
    EXPECT_TRUE(out.empty());
}

TEST_F(Gestures, HoldOnceAfterRestingHalfASecond) {
    EXPECT_EQ(move(10, 10, 1000),
              (Events{{A, ev::HoverEnter{}}, {A, ev::HoverMove{{10, 10}}}}));
    // The delay runs from the move at 1000: 499 ms is too early, 500 ms is enough. Once the hold
    // has fired, further ticks stay silent until the pointer moves.
    EXPECT_TRUE(tick(1499).empty());
    EXPECT_EQ(tick(1500), (Events{{A, ev::Hold{}}}));
    EXPECT_TRUE(tick(3000).empty());

    // Moving re-arms the delay.
    EXPECT_EQ(move(20, 20, 3000), (Events{{A, ev::HoverMove{{20, 20}}}}));
    EXPECT_TRUE(tick(3200).empty());
    EXPECT_EQ(move(21, 20, 3200).size(), 1u);
    // 600 ms after the move at 3000 but only 400 after the one at 3200, which set the due time to
    // 3700.
    EXPECT_TRUE(tick(3600).empty());
    EXPECT_EQ(tick(3700), (Events{{A, ev::Hold{}}}));

    // Moving to another control leaves the first.
    EXPECT_EQ(move(110, 10, 4000), (Events{{A, ev::HoverLeave{}},
                                           {B, ev::HoverEnter{}},
                                           {B, ev::HoverMove{{110, 10}}}}));
    EXPECT_EQ(feed(lc::raw::Leave{}, 4100), (Events{{B, ev::HoverLeave{}}}));
    // The move at 4000 would have made a hold due at 4500. Leaving the window dropped the hover
    // and the timer with it.
    EXPECT_TRUE(tick(5000).empty());
    EXPECT_EQ(recognizer.hovered(), std::nullopt);
}

TEST_F(Gestures, NoHoldWhilePressed) {
    // Arms a hold for 500, which the press at 100 must disarm.
    move(10, 10, 0);
    down(10, 10, 100);
    EXPECT_TRUE(tick(1000).empty());
    up(10, 10, 1100);  // same control: hover unchanged, timer stays disarmed
    EXPECT_TRUE(tick(2000).empty());
    // The single HoverLeave shows that A stayed hovered through the press and release.
    EXPECT_EQ(feed(lc::raw::Leave{}, 2100).size(), 1u);
}

TEST_F(Gestures, WheelKeysAndDrops) {
    const lc::Key enter = lc::Key::named(lc::Key::Kind::Enter);
    // Keys go by focus, not by pointer, and without a focused control they are dropped.
    EXPECT_TRUE(feed(lc::raw::Keyboard{enter, NONE, true}, 0).empty());  // no focus yet
    EXPECT_EQ(feed(lc::raw::Wheel{SHIFT, {110, 10}, {0, 1}}, 0),
              (Events{{B, ev::Wheel{SHIFT, {0, 1}}}}));

    // The wheel reaches controls in any state; keys go to the focused control.
    down(10, 10, 1);
    move(10, 40, 2);
    // A is being dragged at this moment, yet the wheel goes to B because its own position lies
    // over B.
    EXPECT_EQ(feed(lc::raw::Wheel{NONE, {110, 10}, {0, -2}}, 3),
              (Events{{B, ev::Wheel{NONE, {0, -2}}}}));
    EXPECT_EQ(feed(lc::raw::Keyboard{enter, SHIFT, false}, 4),
              (Events{{A, ev::Key{enter, SHIFT, false}}}));

    const std::vector<std::filesystem::path> files{"/tmp/x.preset"};
    EXPECT_EQ(feed(lc::raw::DropFiles{files, {120, 20}}, 5),
              (Events{{B, ev::Drop{lc::DropPayload{files}}}}));
    EXPECT_EQ(feed(lc::raw::DropText{U"hi", {20, 20}}, 6),
              (Events{{A, ev::Drop{lc::DropPayload{std::u32string{U"hi"}}}}}));
    EXPECT_TRUE(feed(lc::raw::DropText{U"hi", {500, 500}}, 7).empty());
}

TEST_F(Gestures, DisplayControlsNeverReceivePointerEvents) {
    EXPECT_TRUE(move(10, 110, 0).empty());
    EXPECT_TRUE(down(10, 110, 1).empty());
    // To the recognizer a press on a display control is a press on empty space, so it holds
    // without a target.
    EXPECT_EQ(recognizer.state(), State::Held);
    EXPECT_TRUE(up(10, 110, 2).empty());
    EXPECT_TRUE(feed(lc::raw::Wheel{NONE, {10, 110}, {0, 1}}, 3).empty());
    EXPECT_TRUE(feed(lc::raw::DropText{U"x", {10, 110}}, 4).empty());
}

TEST_F(Gestures, HiddenPagesDropHoverAndFocus) {
    EXPECT_TRUE(move(210, 10, 0).empty());  // page 1 is not shown yet
    // The list is indexed by page group: entry 0 holds the page shown in group 0.
    const std::vector<std::uint16_t> second{1};
    recognizer.set_shown_pages(LAYOUT, second);
    EXPECT_EQ(move(210, 10, 1).front().second, (ControlEvent{ev::HoverEnter{}}));
    down(210, 10, 2);
    up(210, 10, 3);
    EXPECT_EQ(recognizer.focused(), PAGED);

    const std::vector<std::uint16_t> first{0};
    // set_shown_pages has no event list to write to, so hover and focus on a control that
    // disappears are cleared silently. Whoever calls it must not wait for a HoverLeave.
    recognizer.set_shown_pages(LAYOUT, first);
    EXPECT_EQ(recognizer.hovered(), std::nullopt);
    EXPECT_EQ(recognizer.focused(), std::nullopt);
    EXPECT_TRUE(tick(10000).empty());
    EXPECT_TRUE(feed(lc::raw::Leave{}, 4).empty());  // hover went without HoverLeave
}
