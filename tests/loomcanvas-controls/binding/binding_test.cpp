/*
 * Checks the bindings that connect on-screen controls to model parameters. A binding is first
 * attached to a control and the parameter table, which either succeeds or explains the mismatch;
 * after that, input events go in through an edit and the control's look is read back from the
 * model. The fixture tests follow events through to values, log entries and undo steps, while the
 * attach tests compare the exact error texts. Drags keep state between events, so the order of
 * start, moves and end matters.
 */
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/controls/binding.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/model/model.hpp>
#include <tarvik/params.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "param_rows.hpp"

namespace lc = loomcanvas::core;
namespace lm = loomcanvas::model;
namespace ctl = loomcanvas::controls;
namespace ev = loomcanvas::core::event;
using lc::ControlEvent;
using lc::ControlKind;
using lm::ParamKind;
using lm::ParamScale;
using lm::ParamSpec;

namespace {

constexpr std::array<std::string_view, 4> SOLOS{"Off", "Low", "Mid", "High"};

// Positions in TABLE, which the model and every attach in the fixture share, so a reordered row
// needs its constant changed too.
constexpr std::uint32_t LEVEL = 0;
constexpr std::uint32_t PAN = 1;
constexpr std::uint32_t POWER = 2;
constexpr std::uint32_t MODE = 3;
constexpr std::uint32_t SOLO = 4;

const std::array<ParamSpec, 5> TABLE{
    param_row("Level", ParamKind::Continuous, 0.0f, 1.0f, 0.5f),
    param_row("Pan", ParamKind::Continuous, -1.0f, 1.0f, 0.0f, {}, ParamScale::bipolar()),
    param_row("Power", ParamKind::Toggle, 0.0f, 1.0f, 0.0f, OFF_ON),
    param_row("Mode", ParamKind::Choice, 0.0f, 2.0f, 0.0f, MODES),
    param_row("Solo", ParamKind::Choice, 0.0f, 3.0f, 0.0f, SOLOS),
};

// The images hold no pixels, because these tests depend on how many frames a skin has. They stand
// before the skins because objects at namespace scope in one file are initialised from top to
// bottom.
const std::array<lc::Image, 2> TWO_FRAMES{};
const std::array<lc::Image, 3> THREE_FRAMES{};
const lc::Skin BUTTON_SKIN{"button", TWO_FRAMES, 270.0f, 0.0f};
const lc::Skin TOGGLE3_SKIN{"toggle3", THREE_FRAMES, 270.0f, 0.0f};

lc::Control control(ControlKind kind, const lc::Skin* skin = nullptr,
                    lc::Rect rect = {0, 0, 40, 40}) {
    lc::Control c;
    c.rect = rect;
    c.name = "ctl";
    c.skin = skin;
    c.kind = kind;
    return c;
}

constexpr lc::Mods NONE{};
constexpr lc::Mods SHIFT{true, false, false, false};
constexpr lc::Mods COMMAND{false, false, true, true};

// Positive dy is downward, which lowers a value. The last point stays at the origin, so the tests
// move values through the delta alone.
ControlEvent drag_by(float dy, lc::Mods mods = NONE) { return ev::DragMove{mods, {0, dy}, {0, 0}}; }
ControlEvent wheel(float dy, lc::Mods mods = NONE) { return ev::Wheel{mods, {0, dy}}; }
ControlEvent click(std::uint8_t count = 1, lc::Mods mods = NONE) { return ev::Click{mods, count}; }
// The y here is a position in the same units as the control's rectangle, not an offset from its
// top: a control placed at y = 100 is pressed at 106.
ControlEvent press_at(float y, lc::Button b = lc::Button::left()) {
    return ev::Press{NONE, {10, y}, b};
}

class Bindings : public ::testing::Test {
protected:
    // Attaches the binding to a control and expects it to fit.
    void attach(ctl::Binding& b, const lc::Control& c) {
        const lm::Status s = b.attach(c, TABLE);
        ASSERT_TRUE(s.ok()) << s.error();
    }
    void send(ctl::Binding& b, const ControlEvent& e) {
        // Every event gets its own edit with user origin, gone when this returns. A gesture that
        // spans several events therefore has to live in the model and the binding, not in the
        // edit.
        lm::Edit edit = model.edit(lm::Origin::User);
        b.on_event(e, edit);
    }
    float normalized(std::uint32_t i) const { return TABLE[i].normalize(model.value(i)); }
    // Written with host origin, so it prepares a value without adding an undo step. The reset test
    // relies on this: five such writes and three resets leave an undo count of three.
    void set(std::uint32_t i, float v) { model.edit(lm::Origin::Host).set(i, v); }
    // Log events written since the last call.
    std::vector<lm::ModelEvent> new_events() {
        // Reading moves the cursor forward, so a second call returns only what was logged in
        // between. The events are copied out of the log's range so that later writes cannot
        // disturb them.
        const auto range = model.log().read(cursor);
        return {range.begin(), range.end()};
    }

    lm::Model model{TABLE};
    std::uint64_t cursor = 0;
};

}  // namespace

TEST_F(Bindings, KnobDragIsOneGestureAndOneUndoStep) {
    ctl::ParamKnob knob(LEVEL);
    attach(knob, control(ControlKind::Knob));
    send(knob, ev::DragStart{NONE, {0, 0}});
    send(knob, drag_by(20));  // downward lowers by 20 / 200
    EXPECT_FLOAT_EQ(model.value(LEVEL), 0.4f);
    send(knob, drag_by(20, SHIFT));  // fine: a tenth
    EXPECT_FLOAT_EQ(model.value(LEVEL), 0.39f);
    // -400 would add two whole ranges, so the value stops at 1.0.
    send(knob, drag_by(-400));  // clamped at the top
    EXPECT_EQ(model.value(LEVEL), 1.0f);
    send(knob, ev::DragEnd{std::nullopt, NONE});

    const auto events = new_events();
    // One gesture begin, one value for each of the three moves, and one gesture end.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events.front().kind, lm::EventKind::BeginGesture);
    EXPECT_EQ(events.back().kind, lm::EventKind::EndGesture);
    EXPECT_EQ(model.undo_stack().undo_count(), 1u);
    EXPECT_TRUE(model.gesture(LEVEL).idle());

    // Without a DragStart, moves and ends do nothing.
    send(knob, drag_by(50));
    send(knob, ev::DragEnd{std::nullopt, NONE});
    EXPECT_TRUE(new_events().empty());
}

TEST_F(Bindings, KnobDropsBrokenDeltas) {
    ctl::ParamKnob knob(LEVEL);
    attach(knob, control(ControlKind::Knob));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    send(knob, ev::DragStart{NONE, {0, 0}});
    // A drag adds up its deltas, and a NaN once added would make every later sum NaN. It has to be
    // skipped before the addition, so the next 20 units still give 0.5 - 20 / 200 = 0.4.
    send(knob, drag_by(nan));
    send(knob, drag_by(20));
    send(knob, ev::DragEnd{std::nullopt, NONE});
    EXPECT_FLOAT_EQ(model.value(LEVEL), 0.4f);  // the NaN step changed nothing
    send(knob, wheel(std::numeric_limits<float>::infinity()));
    EXPECT_FLOAT_EQ(model.value(LEVEL), 0.4f);
}

TEST_F(Bindings, KnobResetsOnDoubleOrCommandClick) {
    ctl::ParamKnob knob(LEVEL);
    attach(knob, control(ControlKind::Knob));
    struct Case {
        ControlEvent event;
        bool resets;
    };
    // Two or more clicks reset, as does a single one with the command modifier. The press is
    // listed because a reset must wait for the click.
    const Case cases[] = {
        {click(1), false}, {click(2), true}, {click(3), true}, {click(1, COMMAND), true},
        {press_at(10), false},
    };
    for (const Case& c : cases) {
        set(LEVEL, 0.9f);
        send(knob, c.event);
        EXPECT_EQ(model.value(LEVEL), c.resets ? 0.5f : 0.9f) << c.event.index();
    }
    EXPECT_EQ(model.undo_stack().undo_count(), 3u);  // each reset is one step
}

TEST_F(Bindings, KnobWheelAddsAHundredthOrOneChoice) {
    ctl::ParamKnob knob(LEVEL);
    attach(knob, control(ControlKind::Knob));
    // One wheel unit is 0.01 and shift makes it 0.001, so 0.5 goes to 0.51, then 0.511, and two
    // units down give 0.491. The wheel event of zero adds no undo step, which keeps the count at
    // three.
    send(knob, wheel(1));
    EXPECT_FLOAT_EQ(model.value(LEVEL), 0.51f);
    send(knob, wheel(1, SHIFT));
    EXPECT_FLOAT_EQ(model.value(LEVEL), 0.511f);
    send(knob, wheel(-2));
    EXPECT_FLOAT_EQ(model.value(LEVEL), 0.491f);
    send(knob, wheel(0));
    EXPECT_EQ(model.undo_stack().undo_count(), 3u);

    ctl::ParamKnob stepped(MODE);
    attach(stepped, control(ControlKind::Knob));
    EXPECT_EQ(stepped.steps(), 3u);
    // On a stepped parameter only the sign of the wheel delta counts. 0.1 and 3 both move one
    // choice up, and shift does not make the step finer, so the values run 1, 2, 2, 1.
    send(stepped, wheel(0.1f));
    EXPECT_EQ(model.value(MODE), 1.0f);
    send(stepped, wheel(3));
    send(stepped, wheel(3));  // held at the last choice
    EXPECT_EQ(model.value(MODE), 2.0f);
    send(stepped, wheel(-1, SHIFT));
    EXPECT_EQ(model.value(MODE), 1.0f);
}

TEST_F(Bindings, Displays) {
    set(PAN, 0.5f);
    set(POWER, 1.0f);
    set(MODE, 1.0f);

    ctl::ParamKnob pan(PAN);
    attach(pan, control(ControlKind::Knob));
    ctl::ParamKnob level(LEVEL);
    attach(level, control(ControlKind::Knob));
    ctl::ParamKnob mode_knob(MODE);
    attach(mode_knob, control(ControlKind::Knob));
    ctl::ParamToggle power(POWER);
    attach(power, control(ControlKind::Button));
    ctl::ParamSelector mode(MODE);
    attach(mode, control(ControlKind::Selector));
    ctl::Unbound scope;
    attach(scope, control(ControlKind::Scope));

    const auto state = [](float value, float origin, std::uint16_t steps) {
        lc::ControlState s;
        s.value = value;
        s.origin = origin;
        s.steps = steps;
        return s;
    };
    // Pan 0.5 in the range -1 to 1 shows as (0.5 + 1) / 2 = 0.75, and its bipolar scale puts the
    // origin at the middle, 0.5. The others start from 0. Steps is 0 for a continuous parameter
    // and the number of positions otherwise, even when a knob shows it.
    EXPECT_EQ(pan.display(model), state(0.75f, 0.5f, 0));
    EXPECT_EQ(level.display(model), state(0.5f, 0.0f, 0));
    EXPECT_EQ(mode_knob.display(model), state(0.5f, 0.0f, 3));
    EXPECT_EQ(power.display(model), state(1.0f, 0.0f, 2));
    EXPECT_EQ(mode.display(model), state(0.5f, 0.0f, 3));
    EXPECT_EQ(scope.display(model), lc::ControlState{});
    EXPECT_EQ(pan.params(), std::vector<std::uint32_t>{PAN});
    EXPECT_TRUE(scope.params().empty());
    EXPECT_EQ(pan.describe(), std::nullopt);
    EXPECT_EQ(pan.cursor(), std::nullopt);
}

TEST_F(Bindings, ToggleFlipsOncePerClickOnly) {
    ctl::ParamToggle power(POWER);
    attach(power, control(ControlKind::Toggle, &BUTTON_SKIN));
    // Press, drag off and release without a click: nothing changes.
    send(power, press_at(5));
    send(power, ev::DragStart{NONE, {0, 0}});
    send(power, drag_by(30));
    send(power, ev::Release{NONE, {0, 40}, lc::Button::left()});
    send(power, ev::DragEnd{std::nullopt, NONE});
    send(power, wheel(1));
    EXPECT_TRUE(new_events().empty());

    send(power, click());
    EXPECT_EQ(model.value(POWER), 1.0f);
    // The click count is ignored here, so the second click of a fast pair flips the toggle back
    // instead of being lost.
    send(power, click(2));
    EXPECT_EQ(model.value(POWER), 0.0f);
    EXPECT_EQ(model.undo_stack().undo_count(), 2u);
}

TEST_F(Bindings, SelectorJumpsToTheClickedPosition) {
    // Travel: cap height min(0.6 · 20, 0.25 · 60) = 12, so values run over 48 units.
    ctl::ParamSelector mode(MODE);
    attach(mode, control(ControlKind::Toggle, &TOGGLE3_SKIN, {0, 100, 20, 60}));
    EXPECT_EQ(mode.count(), 3u);
    struct Case {
        float y;
        float value;
    };
    // The cap's centre travels from 154 at the foot up to 106, and the value is (154 - y) / 48 x
    // 2, rounded. At 141 that is 0.54, giving 1; at 119 it is 1.46, also 1. Presses at 100 and 159
    // lie beyond the travel and are held at its ends.
    const Case cases[] = {{106, 2}, {100, 2}, {130, 1}, {141, 1}, {154, 0}, {159, 0}, {119, 1}};
    for (const Case& c : cases) {
        send(mode, press_at(c.y));
        send(mode, click());
        EXPECT_EQ(model.value(MODE), c.value) << c.y;
    }

    // Other buttons set nothing to jump to; a click without a press does nothing.
    set(MODE, 0);
    // A left press at 106 would have chosen 2. The position remembered from the loop was used up
    // by its last click, so this click finds nothing to jump to.
    send(mode, press_at(106, lc::Button::right()));
    send(mode, click());
    EXPECT_EQ(model.value(MODE), 0.0f);

    // Command-click resets instead of jumping.
    set(MODE, 2);
    // The press at 130 would select 1, so ending at the default 0 shows that the reset wins over
    // the jump.
    send(mode, press_at(130));
    send(mode, click(1, COMMAND));
    EXPECT_EQ(model.value(MODE), 0.0f);
}

TEST_F(Bindings, SelectorDragFollowsThePointerAndWheelSteps) {
    ctl::ParamSelector mode(MODE);
    // In a 60-unit control at y = 0 the travel runs from 54 up to 6, so the drag begins at the
    // foot, where the value is 0.
    attach(mode, control(ControlKind::Selector, nullptr, {0, 0, 20, 60}));
    send(mode, press_at(54));
    send(mode, ev::DragStart{NONE, {10, 54}});
    send(mode, drag_by(-24));  // half the travel up
    EXPECT_EQ(model.value(MODE), 1.0f);
    send(mode, drag_by(-24));
    EXPECT_EQ(model.value(MODE), 2.0f);
    send(mode, drag_by(-100));
    // From the top, 12 of 48 units leaves 0.75 of the travel, or 1.5 choices, which rounds to 2.
    send(mode, drag_by(12));  // the drag value is clamped, so this moves back from the top
    EXPECT_EQ(model.value(MODE), 2.0f);
    send(mode, ev::DragEnd{std::nullopt, NONE});
    EXPECT_EQ(model.undo_stack().undo_count(), 1u);
    EXPECT_TRUE(model.gesture(MODE).idle());
    // The press before the drag leaves nothing pending.
    send(mode, click());
    EXPECT_EQ(model.value(MODE), 2.0f);

    // Each wheel event moves one whole choice whatever its size, and stops at 0.
    send(mode, wheel(-1));
    EXPECT_EQ(model.value(MODE), 1.0f);
    send(mode, wheel(-0.2f));
    EXPECT_EQ(model.value(MODE), 0.0f);
    send(mode, wheel(-1));
    EXPECT_EQ(model.value(MODE), 0.0f);
    send(mode, wheel(2));
    EXPECT_EQ(model.value(MODE), 1.0f);
}

TEST_F(Bindings, UnboundIgnoresEverything) {
    ctl::Unbound unbound;
    attach(unbound, control(ControlKind::Canvas));
    for (const ControlEvent& e : {click(2), wheel(1), press_at(1), drag_by(5)}) {
        send(unbound, e);
    }
    EXPECT_TRUE(new_events().empty());
}

TEST_F(Bindings, DimmedFollowsItsConditionAndStillWorks) {
    // The condition gets the values of the whole table, indexed by parameter and not by position
    // in the dependency list. That list adds to the inner binding's parameters without repeating
    // them, so LEVEL, named by both, is reported once and first.
    auto dimmed = ctl::dimmed_when(std::make_unique<ctl::ParamKnob>(LEVEL), {POWER, LEVEL},
                                  [](std::span<const float> v) { return v[POWER] < 0.5f; });
    attach(*dimmed, control(ControlKind::Knob));
    EXPECT_EQ(dimmed->params(), (std::vector<std::uint32_t>{LEVEL, POWER}));

    EXPECT_TRUE(dimmed->display(model).dimmed);
    EXPECT_EQ(dimmed->display(model).value, 0.5f);
    send(*dimmed, wheel(1));  // a dimmed control keeps working
    EXPECT_FLOAT_EQ(model.value(LEVEL), 0.51f);
    set(POWER, 1.0f);
    EXPECT_FALSE(dimmed->display(model).dimmed);
}

TEST_F(Bindings, FnBindingRunsTheProductsFunctions) {
    // A solo button for band value 2: radio-like, and can switch itself off.
    constexpr float band = 2.0f;
    // The first function handles events and must open and close its own gesture around the write;
    // the second builds the display; the list is what params() reports. Being constexpr, band can
    // be read in both without a capture.
    ctl::FnBinding solo(
        [](const ControlEvent& e, lm::Edit& edit) {
            if (std::holds_alternative<ev::Click>(e)) {
                edit.begin(SOLO);
                edit.set(SOLO, edit.model().value(SOLO) == band ? 0.0f : band);
                edit.end(SOLO);
            }
        },
        [](const lm::Model& m) {
            lc::ControlState s;
            s.value = m.value(SOLO) == band ? 1.0f : 0.0f;
            s.steps = 2;
            return s;
        },
        {SOLO});
    attach(solo, control(ControlKind::Button));
    EXPECT_EQ(solo.params(), std::vector<std::uint32_t>{SOLO});
    send(solo, click());
    EXPECT_EQ(model.value(SOLO), band);
    EXPECT_EQ(solo.display(model).value, 1.0f);
    send(solo, click());
    EXPECT_EQ(model.value(SOLO), 0.0f);
    send(solo, wheel(1));
    EXPECT_EQ(model.value(SOLO), 0.0f);
}

TEST(BindingAttach, Messages) {
    using Make = std::function<ctl::BindingPtr()>;
    // Cases hold factories rather than bindings, so each row attaches a fresh one.
    const auto knob = [](std::uint32_t p) { return [p] { return std::make_unique<ctl::ParamKnob>(p); }; };
    const auto toggle = [](std::uint32_t p) {
        return [p] { return std::make_unique<ctl::ParamToggle>(p); };
    };
    const auto selector = [](std::uint32_t p) {
        return [p] { return std::make_unique<ctl::ParamSelector>(p); };
    };
    const Make unbound = [] { return std::make_unique<ctl::Unbound>(); };
    // Attaching checks only the parameter indices, so the two functions may be null here.
    const auto fn = [](std::vector<std::uint32_t> ps) {
        return [ps] {
            return std::make_unique<ctl::FnBinding>(nullptr, nullptr, ps);
        };
    };
    const auto dimmed = [](Make inner, std::uint32_t p) {
        return [inner, p] {
            return ctl::dimmed_when(inner(), {p}, [](std::span<const float>) { return true; });
        };
    };
    struct Case {
        Make make;
        lc::Control control;
        std::string message;  // empty: fits
    };
    // The index is checked first, since a bad one leaves no table row to examine. After that come
    // the kind of control, the skin's frame count where the control is a toggle, and the kind of
    // parameter. A dimmed binding passes on its inner binding's complaint and also has the indices
    // of its own condition checked.
    const std::vector<Case> cases{
        {knob(5), control(ControlKind::Knob),
         "is bound to param 5 but the param table has only 5 entries"},
        {toggle(70), control(ControlKind::Knob),  // the index is checked first
         "is bound to param 70 but the param table has only 5 entries"},
        {knob(LEVEL), control(ControlKind::Toggle),
         "is a toggle but is bound with ParamKnob, which drives knobs. Use the toggle's own binding"},
        {knob(POWER), control(ControlKind::Knob),
         "uses ParamKnob on param \"Power\", which is discrete (a toggle). ParamKnob needs a "
         "continuous param; use a selector, toggle or radio control for discrete ones"},
        {knob(MODE), control(ControlKind::Knob), ""},
        {toggle(POWER), control(ControlKind::Knob),
         "is a knob but is bound with ParamToggle, which drives toggles and buttons. Use the "
         "knob's own binding"},
        {toggle(POWER), control(ControlKind::Toggle, &TOGGLE3_SKIN),
         "has skin \"toggle3\" of 3 frames, a 3-way switch, but is bound with ParamToggle, which "
         "flips between two. Bind it with ParamSelector to a stepped param"},
        {toggle(LEVEL), control(ControlKind::Button, &BUTTON_SKIN),
         "uses ParamToggle on param \"Level\", which is not a toggle. Make it "
         "ParamSpec::toggle(..)"},
        {toggle(POWER), control(ControlKind::Button, &BUTTON_SKIN), ""},
        {toggle(POWER), control(ControlKind::Toggle), ""},
        {selector(MODE), control(ControlKind::Knob),
         "is a knob but is bound with ParamSelector, which drives selectors. Use the knob's own "
         "binding"},
        {selector(POWER), control(ControlKind::Selector),
         "uses ParamSelector on param \"Power\", which is not stepped. Make it "
         "ParamSpec::stepped(..), or use a fader for a continuous param"},
        {selector(SOLO), control(ControlKind::Toggle, &TOGGLE3_SKIN),
         "is a toggle with skin \"toggle3\" of 3 frames, but param \"Solo\" has 4 positions. Give "
         "the skin one frame per position, foot first (down, middle, up)"},
        {selector(MODE), control(ControlKind::Toggle, &TOGGLE3_SKIN), ""},
        {selector(SOLO), control(ControlKind::Selector, &TOGGLE3_SKIN), ""},  // frames: toggles only
        {unbound, control(ControlKind::Knob),
         "is a knob but is bound with Unbound, which binds only display controls (scope, meter, "
         "canvas). Use the knob's own binding"},
        {unbound, control(ControlKind::Scope), ""},
        {unbound, control(ControlKind::Meter), ""},
        {unbound, control(ControlKind::Canvas), ""},
        {dimmed(unbound, POWER), control(ControlKind::Canvas), ""},
        {dimmed(unbound, 9), control(ControlKind::Canvas),
         "is bound to param 9 but the param table has only 5 entries"},
        {dimmed(toggle(POWER), LEVEL), control(ControlKind::Knob),
         "is a knob but is bound with ParamToggle, which drives toggles and buttons. Use the "
         "knob's own binding"},
        {fn({SOLO}), control(ControlKind::Tab), ""},
        {fn({SOLO, 5}), control(ControlKind::Button),
         "is bound to param 5 but the param table has only 5 entries"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The temporary binding is destroyed at the end of this statement, and the status is read
        // afterwards.
        const lm::Status s = cases[i].make()->attach(cases[i].control, TABLE);
        EXPECT_EQ(s.ok() ? std::string{} : s.error(), cases[i].message) << "case " << i;
    }
}

TEST(BindingAttach, ProductTable) {
    // The product's Stereo row is a three-way choice: a knob on it is stepped.
    constexpr std::uint32_t STEREO = 35;
    // The index is written by hand, so the name is asserted first: a reordered product table stops
    // the test here instead of failing on an unrelated row.
    ASSERT_EQ(tarvik::PARAMS[STEREO].name, "Stereo");
    ctl::ParamKnob stereo(STEREO);
    lc::Control knob = control(ControlKind::Knob);
    ASSERT_TRUE(stereo.attach(knob, tarvik::PARAMS).ok());
    EXPECT_EQ(stereo.steps(), 3u);
}
