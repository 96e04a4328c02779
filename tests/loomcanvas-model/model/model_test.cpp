/*
 * Drives a model through user, host and replay edits and checks what they leave behind: stored
 * values, the event log and the undo stack. The model tests share a fixture with a small parameter
 * table; they open an edit for one origin and put sets between begin and end, so that the change
 * counts as one gesture. Logged events are read through a cursor that moves forward, so a read
 * returns just what was added since the one before. Host messages go in through a controller, and
 * the last test sends control events through a controller to its bindings.
 */
#include <loomcanvas/controls/binding.hpp>
#include <loomcanvas/controls/controller.hpp>
#include <loomcanvas/model/model.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace lm = loomcanvas::model;
namespace ctl = loomcanvas::controls;
using lm::EventKind;
using lm::Origin;

namespace {

// The death test spells out 38 in its expected message and the group test uses 37 as the last
// index, so both must change together with this number.
constexpr std::uint32_t N = 38;
constexpr std::uint32_t CHOICE = 1;  // a stepped row 0..3

// 38 rows like a product table: continuous 0..10 with default 5, one choice row.
const std::array<lm::ParamSpec, N>& table() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid for every model made from it.
    static const auto rows = [] {
        std::array<lm::ParamSpec, N> r{};
        for (std::uint32_t i = 0; i < N; ++i) {
            r[i].min = 0.0f;
            r[i].max = 10.0f;
            r[i].default_value = 5.0f;
            r[i].id = i + 1;
        }
        // This row leaves the common range: its largest value is 3 and its default is 1. Tests
        // that write 9 to the rows have to skip it.
        r[CHOICE].kind = lm::ParamKind::Choice;
        r[CHOICE].max = 3.0f;
        r[CHOICE].default_value = 1.0f;
        return r;
    }();
    return rows;
}

// GoogleTest builds a new fixture for each test, so a test starts from the default values, an
// empty undo history and a cursor at the start of the log.
struct ModelTest : ::testing::Test {
    lm::Model model{table()};
    ctl::Controller controller;
    std::uint64_t cursor = 0;

    // The log moves the cursor past what it returns, so a second call with no edit in between
    // gives an empty vector. Events are copied out so that a test can keep them while it goes on
    // editing.
    std::vector<lm::ModelEvent> read() {
        auto events = model.log().read(cursor);
        return {events.begin(), events.end()};
    }
    // One complete user drag with a single set. It adds an undo step only if the value at the end
    // differs from the one held at begin.
    void gesture(std::uint32_t index, float value) {
        auto edit = model.edit(Origin::User);
        edit.begin(index);
        edit.set(index, value);
        edit.end(index);
    }
};

}  // namespace

TEST_F(ModelTest, DragIsOneUndoStepReplayedAsOneGesture) {
    auto user = model.edit(Origin::User);
    user.begin(0);
    // Each of the 50 sets changes the value, from 5.1 up to 10, so each is logged. With the begin
    // and end events that makes 52.
    for (int k = 1; k <= 50; ++k) {
        user.set(0, 5.0f + 0.1f * static_cast<float>(k));
    }
    user.end(0);
    const float final_value = model.value(0);
    auto events = read();
    ASSERT_EQ(events.size(), 52u);
    EXPECT_EQ(events.front(), (lm::ModelEvent{EventKind::BeginGesture, Origin::User, 0, 0.0f}));
    EXPECT_EQ(events.back(), (lm::ModelEvent{EventKind::EndGesture, Origin::User, 0, 0.0f}));
    ASSERT_EQ(model.undo_stack().undo_count(), 1u);

    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.value(0), 5.0f);
    // Undo writes the start value once, inside its own begin and end, instead of playing the 50
    // sets backwards.
    const std::vector<lm::ModelEvent> replayed{
        {EventKind::BeginGesture, Origin::Replay, 0, 0.0f},
        {EventKind::Set, Origin::Replay, 0, 5.0f},
        {EventKind::EndGesture, Origin::Replay, 0, 0.0f},
    };
    EXPECT_EQ(read(), replayed);
    EXPECT_FALSE(model.undo());

    ASSERT_TRUE(model.redo());
    EXPECT_EQ(model.value(0), final_value);
    EXPECT_EQ(model.undo_stack().undo_count(), 1u) << "replays never record undo steps";
}

TEST_F(ModelTest, DragBackToItsStartLeavesNoUndoStep) {
    auto user = model.edit(Origin::User);
    user.begin(2);
    user.set(2, 8.0f);
    // 5 is the default and so the value at begin. The end compares against that start, not against
    // the last set, and finds nothing to undo.
    user.set(2, 5.0f);
    user.end(2);
    EXPECT_EQ(model.undo_stack().undo_count(), 0u);
}

// The host's event is at index 2, after the begin and the first user set. Undo returns to 5, the
// value at begin, and not to the host's 9: a single host value changes the parameter but leaves
// the start of the drag alone. A complete host state does move that start, as a later test shows.
TEST_F(ModelTest, HostAutomationDuringADragKeepsTheDragAndItsStart) {
    auto user = model.edit(Origin::User);
    user.begin(0);
    user.set(0, 6.0f);
    controller.handle_host(model, ctl::HostValue{0, 9.0f});
    EXPECT_EQ(model.value(0), 9.0f);
    EXPECT_EQ(model.gesture(0).state, static_cast<std::uint8_t>(Origin::User)) << "the drag is still open";
    user.set(0, 7.0f);
    user.end(0);

    auto events = read();
    EXPECT_EQ(events[2], (lm::ModelEvent{EventKind::Set, Origin::Host, 0, 9.0f}));
    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.value(0), 5.0f);
}

TEST_F(ModelTest, OnlyTheNewest100GesturesAreUndoable) {
    // Neighbouring gestures end on different values (9.5 for k = 9, 0.5 for k = 10, 1.5 for k =
    // 11), so all 101 record a step and exactly one has to be dropped.
    for (int k = 1; k <= 101; ++k) {
        gesture(0, static_cast<float>(k % 10) + 0.5f);
    }
    EXPECT_EQ(model.undo_stack().undo_count(), 100u);
    for (int k = 0; k < 100; ++k) {
        ASSERT_TRUE(model.undo()) << "undo " << k;
    }
    EXPECT_FALSE(model.undo());
    // The oldest step (default -> 1.5) is gone, so the value rests where it took it.
    EXPECT_EQ(model.value(0), 1.5f);
}

TEST_F(ModelTest, NewUserEditAfterUndoClearsRedo) {
    gesture(0, 1.0f);
    gesture(0, 2.0f);
    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.undo_stack().redo_count(), 1u);
    // The new edit is on another parameter than the undone one; the redo history is shared by the
    // whole table and goes all the same.
    gesture(3, 4.0f);
    EXPECT_EQ(model.undo_stack().redo_count(), 0u);
    EXPECT_FALSE(model.redo());
}

TEST_F(ModelTest, UndoAndRedoRefuseWhileAGestureIsOpen) {
    gesture(0, 1.0f);
    gesture(0, 2.0f);
    ASSERT_TRUE(model.undo());
    auto user = model.edit(Origin::User);
    // The open gesture is on parameter 4, while the steps to undo and redo belong to parameter 0:
    // one open gesture anywhere blocks both. A refused call must leave the values and the log
    // untouched.
    user.begin(4);
    const std::uint64_t before = model.log().end();
    EXPECT_FALSE(model.undo());
    EXPECT_FALSE(model.redo());
    EXPECT_EQ(model.value(0), 1.0f);
    EXPECT_EQ(model.log().end(), before);
    // Nothing was set on parameter 4, so closing the gesture records no step and the redo entry
    // survives.
    user.end(4);
    EXPECT_TRUE(model.redo());
    EXPECT_EQ(model.value(0), 2.0f);
}

TEST_F(ModelTest, HostAndReplayGesturesNeverRecordUndo) {
    for (Origin origin : {Origin::Host, Origin::Replay}) {
        auto edit = model.edit(origin);
        edit.begin(6);
        edit.set(6, static_cast<float>(origin) + 1.0f);
        edit.end(6);
    }
    EXPECT_EQ(model.undo_stack().undo_count(), 0u);
}

TEST_F(ModelTest, SetClampsRoundsAndLogsOnlyRealChanges) {
    struct Case {
        std::uint32_t index;
        float given;
        float stored;
    };
    // Each stored value differs from the one the row held before, so the first set logs exactly
    // one event. For the choice row that runs 1, 2, 3, 0. Keep this when adding or reordering
    // cases.
    const Case cases[] = {
        {0, 12.0f, 10.0f}, {0, -1.0f, 0.0f}, {CHOICE, 2.4f, 2.0f}, {CHOICE, 2.6f, 3.0f}, {CHOICE, -5.0f, 0.0f},
    };
    auto user = model.edit(Origin::User);
    for (const Case& c : cases) {
        user.set(c.index, c.given);
        EXPECT_EQ(model.value(c.index), c.stored) << c.given;
        auto events = read();
        ASSERT_EQ(events.size(), 1u);
        // The event carries the stored value, not the given one: 12 is logged as 10.
        EXPECT_EQ(events[0].value, c.stored);
        user.set(c.index, c.given);
        EXPECT_TRUE(read().empty()) << "same value again";
    }
    EXPECT_EQ(model.undo_stack().undo_count(), 0u) << "sets outside a gesture are not undoable";
}

TEST_F(ModelTest, ResetIsOneUndoableGesture) {
    gesture(CHOICE, 3.0f);
    // Reset opens and closes its own gesture, so it needs no begin or end here. It is the second
    // step, and undoing it brings back 3 rather than the default.
    model.edit(Origin::User).reset(CHOICE);
    EXPECT_EQ(model.value(CHOICE), 1.0f);
    EXPECT_EQ(model.undo_stack().undo_count(), 2u);
    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.value(CHOICE), 3.0f);
}

TEST_F(ModelTest, GroupIsOneUndoStepAndSkipsEqualValues) {
    std::vector<float> values(model.values().begin(), model.values().end());
    // Moves the cursor past anything already logged, so that the next read shows only what the
    // group adds.
    read();
    model.edit(Origin::User).group(values);
    EXPECT_TRUE(read().empty());
    EXPECT_EQ(model.undo_stack().undo_count(), 0u);

    values[0] = 1.0f;
    values[9] = 2.0f;
    values[37] = 3.0f;
    model.edit(Origin::User).group(values);
    // Three rows changed, each with a begin, a set and an end; the 35 equal rows log nothing.
    EXPECT_EQ(read().size(), 9u);
    ASSERT_EQ(model.undo_stack().undo_count(), 1u);
    ASSERT_TRUE(model.undo());
    for (std::uint32_t i : {0u, 9u, 37u}) {
        EXPECT_EQ(model.value(i), 5.0f);
    }
}

TEST_F(ModelTest, GroupsDoNotNest) {
    auto& undo = model.undo_stack();
    undo.begin_group();
    gesture(0, 1.0f);
    undo.begin_group();  // ignored: the first group stays open
    gesture(1, 2.0f);
    undo.end_group();
    EXPECT_FALSE(undo.group_open());
    gesture(2, 3.0f);
    undo.end_group();  // nothing open: nothing happens
    // Parameters 0 and 1 share the step of the first group, and the gesture on parameter 2, made
    // after that group closed, is a step of its own.
    EXPECT_EQ(undo.undo_count(), 2u);
    ASSERT_TRUE(model.undo());
    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.value(0), 5.0f);
    EXPECT_EQ(model.value(1), 1.0f);
}

TEST_F(ModelTest, CompleteHostStateResetsEverythingNotNamed) {
    for (std::uint32_t i = 0; i < N; ++i) {
        if (i != CHOICE) {
            gesture(i, 9.0f);
        }
    }
    // Leaves steps on both the undo and the redo side, so that the checks below prove that both
    // are cleared.
    ASSERT_TRUE(model.undo());
    ASSERT_GT(model.undo_stack().undo_count(), 0u);
    ASSERT_GT(model.undo_stack().redo_count(), 0u);
    read();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Parameter 3 is named twice and the later 4 wins. NaN for parameter 8 leads to its default,
    // and the index N, one past the table, is ignored, whereas the same index in a direct set
    // stops the program.
    controller.handle_host(model, ctl::HostState{{{3, 2.0f}, {7, 1.0f}, {3, 4.0f}, {8, nan}, {N, 1.0f}}});
    for (std::uint32_t i = 0; i < N; ++i) {
        const float want = i == 3 ? 4.0f : i == 7 ? 1.0f : table()[i].default_value;
        EXPECT_EQ(model.value(i), want) << "parameter " << i;
    }
    EXPECT_EQ(model.undo_stack().undo_count(), 0u);
    EXPECT_EQ(model.undo_stack().redo_count(), 0u);
    for (const auto& e : read()) {
        EXPECT_EQ(e.origin, Origin::Host);
        EXPECT_EQ(e.kind, EventKind::Set);
    }
}

TEST_F(ModelTest, CompleteHostStateRebasesAnOpenDrag) {
    auto user = model.edit(Origin::User);
    user.begin(5);
    user.set(5, 8.0f);
    controller.handle_host(model, ctl::HostState{{{5, 2.0f}}});
    // The complete state replaces the start of the open drag, 5 before, with the host's 2. The
    // drag then ends at 3 and its step runs from 2 to 3.
    EXPECT_EQ(model.gesture(5).start_value, 2.0f);
    user.set(5, 3.0f);
    user.end(5);
    ASSERT_TRUE(model.undo());
    EXPECT_EQ(model.value(5), 2.0f) << "undo lands on the host's state, not before it";
}

TEST(EventLog, ReadersKeepTheirOwnCursorsAndCompactionKeepsUnread) {
    lm::EventLog log;
    for (std::uint32_t i = 0; i < 5; ++i) {
        log.push({EventKind::Set, Origin::User, i, 0.0f});
    }
    std::uint64_t engine = 0;
    std::uint64_t redraw = 0;
    EXPECT_EQ(log.read(engine).size(), 5);
    // Holds copies of the two cursors, so it has to be filled again before the second compact.
    // Compacting keeps everything from the lowest cursor on, here 0.
    std::array<std::uint64_t, 2> cursors{engine, redraw};
    log.compact(cursors);
    EXPECT_EQ(log.base(), 0u) << "the redraw reader has read nothing";

    log.push({EventKind::Set, Origin::User, 5, 0.0f});
    EXPECT_EQ(log.read(redraw).size(), 6);
    auto more = log.read(engine);
    ASSERT_EQ(more.size(), 1);
    EXPECT_EQ(more.front().index, 5u);

    redraw = 4;  // a reader that has read only part of the log
    cursors = {engine, redraw};
    log.compact(cursors);
    // The lowest cursor is now 4, so events 0 to 3 go and events 4 and 5 remain. Positions keep
    // counting from the first event ever pushed.
    EXPECT_EQ(log.base(), 4u);
    EXPECT_EQ(log.size(), 2u);

    std::uint64_t stale = 1;  // older than the base: starts at the first retained event
    auto rest = log.read(stale);
    ASSERT_EQ(rest.size(), 2);
    EXPECT_EQ(rest.front().index, 4u);
    EXPECT_EQ(stale, 6u);
}

TEST(ModelDeath, IndexOutsideTheTableStopsTheProgram) {
    lm::Model model(table());
    // The statement runs in a child process, so the abort doesn't end the test program. N is the
    // first index past the last row.
    EXPECT_DEATH(model.edit(Origin::User).set(N, 1.0f), "parameter index 38 is outside the table of 38");
}

namespace {

// Sets parameter 0 to the click count, so the test sees which binding got the
// event and with what origin.
class CountingBinding final : public ctl::Binding {
public:
    // One entry for each event delivered, of whatever kind, so an empty vector proves that the
    // binding was not called.
    std::vector<Origin> origins;
    void on_event(const loomcanvas::core::ControlEvent& event, lm::Edit& edit) override {
        origins.push_back(edit.origin());
        if (const auto* click = std::get_if<loomcanvas::core::event::Click>(&event)) {
            edit.set(0, static_cast<float>(click->count));
        }
    }
    loomcanvas::core::ControlState display(const lm::Model&) const override { return {}; }
    std::vector<std::uint32_t> params() const override { return {0}; }
};

}  // namespace

TEST_F(ModelTest, ControlEventsReachTheirBindingAsUserEdits) {
    std::vector<ctl::BindingPtr> bindings;
    bindings.push_back(std::make_unique<CountingBinding>());
    bindings.push_back(std::make_unique<CountingBinding>());
    ctl::Controller owner(std::move(bindings));
    // The controller owns the bindings after the move, so the test has to reach them through it.
    // The cast holds because both were made as CountingBinding.
    auto& second = static_cast<CountingBinding&>(owner.binding(1));

    owner.handle_control(model, 1, loomcanvas::core::event::Click{{}, 2});
    EXPECT_EQ(second.origins, std::vector<Origin>{Origin::User});
    EXPECT_TRUE(static_cast<CountingBinding&>(owner.binding(0)).origins.empty());
    EXPECT_EQ(model.value(0), 2.0f);
    // Two bindings make 0 and 1 the valid controls, so 2 is the first one without a binding.
    EXPECT_DEATH(owner.handle_control(model, 2, loomcanvas::core::event::Hold{}), "control 2 has no binding");
}
