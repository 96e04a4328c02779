/*
 * Exercises an editor state over a real bridge, with the test playing the engine and host side. A
 * Rig splits the bridge, gives the UI half to the state and keeps the engine half, so a test can
 * change the model and then inspect the messages, shared store and flags that come out. The
 * fixtures are tied together by position: parameter constants index TABLE, control ids index
 * CONTROLS, and bindings() follows the control order. Messages queue until drained, so tests that
 * check exact traffic first empty what construction or setup sent.
 */
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "param_rows.hpp"

namespace lb = loomcanvas::bridge;
namespace lc = loomcanvas::core;
namespace lm = loomcanvas::model;
namespace ctl = loomcanvas::controls;
using loomcanvas::EditorState;
using loomcanvas::NAME_LIMIT;
using loomcanvas::Place;
using loomcanvas::UiPair;
using lb::Message;
using lb::MessageKind;
using lc::ControlKind;
using lm::ParamKind;
using lm::ParamSpec;

namespace {

// The id is passed separately because it differs from the row's position: "Level" sits at index 0
// but has id 1. Edits, messages and the value store in these tests go by position.
constexpr ParamSpec row(std::string_view name, ParamKind kind, float min, float max, float def, std::uint32_t id,
                        std::span<const std::string_view> labels = {}) {
    ParamSpec s = param_row(name, kind, min, max, def, labels);
    s.id = id;
    s.decimals = 2;
    return s;
}

// Positions in TABLE, not ParamSpec ids. Reordering the table means changing these too, since
// values(), the bindings and the bridge messages are all indexed with them.
constexpr std::uint32_t LEVEL = 0;
constexpr std::uint32_t GAIN = 1;
constexpr std::uint32_t POWER = 2;
constexpr std::uint32_t MODE = 3;

// The tests lean on these defaults and ranges: an undone gain returns to 1, and a level match that
// asks for too much gain stops at 4.
const std::array<ParamSpec, 4> TABLE{
    row("Level", ParamKind::Continuous, 0.0f, 1.0f, 0.5f, 1),
    row("Gain", ParamKind::Continuous, 0.0f, 4.0f, 1.0f, 2),
    row("Power", ParamKind::Toggle, 0.0f, 1.0f, 0.0f, 3, OFF_ON),
    row("Mode", ParamKind::Choice, 0.0f, 2.0f, 0.0f, 4, MODES),
};

// The rectangle follows from the id, so controls sit side by side without overlap: id 6 covers x
// from 60 to 70, inside the 200 wide layout.
lc::Control control(lc::ControlId id, std::string_view name, ControlKind kind, std::string_view group = {},
                    std::uint16_t position = 0) {
    lc::Control c;
    c.rect = {10.0f * id, 0.0f, 10.0f, 40.0f};
    c.name = name;
    c.kind = kind;
    c.id = id;
    c.group = group;
    c.position = position;
    return c;
}

// Each id equals the control's index in CONTROLS and in the vector from bindings(), which lets a
// test replace a binding with b[id].
constexpr lc::ControlId KNOB = 0;
constexpr lc::ControlId METER = 3;
constexpr lc::ControlId PRESET = 4;
constexpr lc::ControlId RADIO = 5;
constexpr lc::ControlId GAIN_KNOB = 6;

// Two knobs share the table on purpose: "level" has a plain parameter binding, while "gain" gets
// one that depends on two parameters. The radio is the one control with a group and a position.
const std::array<lc::Control, 7> CONTROLS{
    control(KNOB, "level", ControlKind::Knob),
    control(1, "power", ControlKind::Button),
    control(2, "mode", ControlKind::Selector),
    control(METER, "out", ControlKind::Meter),
    control(PRESET, "preset", ControlKind::Preset),
    control(RADIO, "view", ControlKind::Radio, "view", 1),
    control(GAIN_KNOB, "gain", ControlKind::Knob),
};

// Three pages, so 0 to 2 are valid and 3 is the first index out of range. PAGES, GROUPS and LAYOUT
// are defined in this order because each is built from the one before, and globals in one source
// file initialise top to bottom.
const std::array<lc::Image, 3> PAGES{};
const std::array<lc::PageGroup, 1> GROUPS{lc::PageGroup{"view", PAGES, {0, 0, 100, 100}}};
const lc::Layout LAYOUT{CONTROLS, GROUPS, {200.0f, 100.0f}};

// A binding that ignores events and lists no parameters, so its control appears under none of them
// in controls_of().
ctl::BindingPtr nothing() {
    return std::make_unique<ctl::FnBinding>([](const lc::ControlEvent&, lm::Edit&) {},
                                           [](const lm::Model&) { return lc::ControlState{}; },
                                           std::vector<std::uint32_t>{});
}

// One binding per control, in id order. The state stops at construction if the count or a
// control's kind does not match, so a new control needs its entry at the same index here.
std::vector<ctl::BindingPtr> bindings() {
    std::vector<ctl::BindingPtr> b;
    b.push_back(std::make_unique<ctl::ParamKnob>(LEVEL));
    b.push_back(std::make_unique<ctl::ParamToggle>(POWER));
    b.push_back(std::make_unique<ctl::ParamSelector>(MODE));
    b.push_back(std::make_unique<ctl::Unbound>());
    b.push_back(nothing());
    b.push_back(nothing());
    // The gain knob also reads the level, so both parameters list it.
    b.push_back(std::make_unique<ctl::FnBinding>([](const lc::ControlEvent&, lm::Edit&) {},
                                                [](const lm::Model&) { return lc::ControlState{}; },
                                                std::vector<std::uint32_t>{GAIN, LEVEL}));
    return b;
}

// Reports fixed engine peak pairs.
class MeteringEngine final : public lb::Engine {
public:
    // The louder side is 0.5, which is the peak the level matching test divides by.
    std::array<float, 2> pair0{0.5f, 0.25f};
    void process(std::span<const std::span<float>>) noexcept override {}
    void set_param(std::uint32_t, float) noexcept override {}
    void reset() noexcept override {}
    // Reports pair 0 only; a test that needs other pairs writes them into live().engine_peaks
    // itself.
    void meters(lb::MeterSink& sink) noexcept override { sink.pair(0, pair0[0], pair0[1]); }
};

// An editor state over a real bridge; the test plays the engine side.
struct Rig {
    // Takes the bindings by value so that a test can pass in a broken set; they are then moved
    // into the state.
    explicit Rig(std::vector<ctl::BindingPtr> b = bindings(), std::size_t frame_words = 0) {
        std::vector<float> defaults;
        // Pushed in table order, so an index into the shared store means the same parameter as an
        // index into TABLE.
        for (const ParamSpec& p : TABLE) defaults.push_back(p.default_value);
        auto bridge = lb::bridge_with_frame(defaults, 1024, frame_words);
        engine = std::make_unique<lb::EngineEnd>(std::move(bridge.engine));
        state = std::make_unique<EditorState>(LAYOUT, TABLE, TABLE.size(), std::move(b),
                                              std::make_unique<lb::UiLink>(std::move(bridge.ui)));
    }

    // Empties the queue as it reads. Calling it and ignoring the result is how tests discard
    // earlier traffic before the step they check.
    std::vector<Message> messages() {
        std::vector<Message> out;
        while (auto m = engine->pop()) out.push_back(*m);
        return out;
    }

    // The buffers are taken by value because the spans need mutable samples that stay alive until
    // write_block returns.
    void block(std::vector<std::vector<float>> buffers) {
        std::vector<std::span<float>> channels(buffers.begin(), buffers.end());
        engine->tap().write_block(meters, channels);
    }

    // One complete user gesture, flushed to the engine: it yields a begin, a set and an end
    // message, and counts as a single undo step.
    void drag(std::uint32_t param, float to) {
        lm::Edit edit = state->model().edit(lm::Origin::User);
        edit.begin(param);
        edit.set(param, to);
        edit.end(param);
        state->flush_engine();
    }

    MeteringEngine meters;
    std::unique_ptr<lb::EngineEnd> engine;
    // Declared last and therefore destroyed first, so the state and its UI link are gone before
    // the engine end.
    std::unique_ptr<EditorState> state;
};

// EXPECT_DEATH treats its message as a regular expression. Escaping keeps the match literal:
// "knob.level" becomes "knob\.level", so the dot cannot stand for some other character.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// A store that holds nothing; restoring a factory place only needs one to exist.
// No presets; only the folders it is given.
class EmptyStore final : public loomcanvas::PresetStore {
public:
    explicit EmptyStore(std::vector<std::string> folders = {}) : m_folders(std::move(folders)) {}
    std::vector<loomcanvas::Folder> tree() const override {
        // The tree starts with a default Folder and the named ones follow, so it is not empty even
        // when no folders are given.
        std::vector<loomcanvas::Folder> out{loomcanvas::Folder{}};
        for (const std::string& name : m_folders) out.push_back({name, {}});
        return out;
    }
    std::optional<std::string> read(const loomcanvas::PresetPath&) const override { return std::nullopt; }
    lm::Status write(const loomcanvas::PresetPath&, std::string_view) override { return refused(); }
    lm::Status remove(const loomcanvas::PresetPath&) override { return refused(); }
    lm::Status add_folder(std::string_view) override { return refused(); }
    lm::Status rename_folder(std::string_view, std::string_view) override { return refused(); }
    lm::Status remove_folder(std::string_view) override { return refused(); }
    lm::Status rename(const loomcanvas::PresetPath&, std::string_view) override { return refused(); }
    lm::Status move_to(const loomcanvas::PresetPath&, std::optional<std::string_view>) override { return refused(); }

private:
    // Shared by all the changing operations, so each fails with the same error and the store stays
    // as it was constructed.
    static lm::Status refused() { return lm::Error{"read only"}; }
    std::vector<std::string> m_folders;
};

// Construction checks

using EditorStateDeathTest = testing::Test;

// Checks that a mismatch between controls and bindings ends the process at construction with a
// message naming the control. GoogleTest runs suites whose names end in DeathTest ahead of the
// others.
TEST(EditorStateDeathTest, ProductTablesThatDoNotFitStopWithTheControlNamed) {
    struct Case {
        const char* what;
        lc::ControlId control;
        std::function<ctl::BindingPtr()> binding;  // replaces the control's binding; none drops the last one
        std::string message;
    };
    // Each row breaks one rule and keeps the others: param 9 comes with the right binding type for
    // a knob, while the toggle binding uses a valid parameter on the wrong kind of control. The
    // radio row shows that a grouped control is named by kind, group and position.
    const std::vector<Case> cases{
        {"too few bindings", 0, nullptr, "one binding per control is required"},
        {"param beyond the table", KNOB, [] { return std::make_unique<ctl::ParamKnob>(9); },
         "control \"knob.level\" is bound to param 9 but the param table has only 4 entries"},
        {"attach refuses", KNOB, [] { return std::make_unique<ctl::ParamToggle>(POWER); },
         "control \"knob.level\" is a knob but is bound with ParamToggle, which drives toggles and buttons. "
         "Use the knob's own binding"},
        {"a radio is named by group and position", RADIO, [] { return std::make_unique<ctl::ParamKnob>(LEVEL); },
         "control \"radio.view.1\" is a radio but is bound with ParamKnob, which drives knobs. Use the radio's own "
         "binding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The block runs in a child process, so the bindings are built inside it and the loop goes
        // on with the next case after the abort.
        EXPECT_DEATH(
            {
                auto b = bindings();
                if (c.binding) {
                    b[c.control] = c.binding();
                } else {
                    // Leaves six bindings for seven controls.
                    b.pop_back();
                }
                Rig rig(std::move(b));
            },
            escaped(c.message));
    }
}

// The call passes the group as index 0, but the message has to name it "view". Page 3 is the first
// index past the three pages.
TEST(EditorStateDeathTest, ShowingAPageOutsideItsGroupStops) {
    Rig rig;
    EXPECT_DEATH(rig.state->show_page(0, 3), escaped("page group view has no page 3"));
}

TEST(EditorState, StartsWithPageZeroSentAndControlsListedPerParameter) {
    Rig rig;
    // Construction alone sends the page, so the engine side learns which one is shown without
    // waiting for a click.
    EXPECT_EQ(rig.messages(), std::vector<Message>{Message::page_shown(0, 0)});
    ASSERT_EQ(rig.state->pages().size(), 1u);
    EXPECT_EQ(rig.state->pages()[0], 0);

    // The begin and end iterators come from two separate calls, so controls_of() must return a
    // view of one stored list and not a fresh copy each time.
    const std::vector<lc::ControlId> level(rig.state->controls_of(LEVEL).begin(), rig.state->controls_of(LEVEL).end());
    EXPECT_EQ(level, (std::vector<lc::ControlId>{KNOB, GAIN_KNOB}));
    EXPECT_EQ(rig.state->controls_of(MODE).size(), 1u);
    EXPECT_EQ(rig.state->svg_id(METER), "meter.out");
    EXPECT_EQ(rig.state->live().meters.size(), 1u);
    // The page message by itself is no reason to ask the host for a flush.
    EXPECT_FALSE(rig.state->host_flush_needed());
}

TEST(EditorState, ShowPageSendsOnlyChanges) {
    Rig rig;
    rig.messages();
    // Page 0 is already shown, so this must neither raise pages_changed nor queue a message; the
    // check at the end finds the message for page 2 alone.
    rig.state->show_page(0, 0);
    EXPECT_FALSE(rig.state->pages_changed);
    rig.state->show_page(0, 2);
    EXPECT_TRUE(rig.state->pages_changed);
    EXPECT_EQ(rig.messages(), std::vector<Message>{Message::page_shown(0, 2)});
}

TEST(EditorState, SetWidgetKeepsOnlyTheLastFactory) {
    Rig rig;
    int made = 0;
    rig.state->set_widget(METER, [&made](EditorState&) { made = 1; return std::unique_ptr<loomcanvas::EditorWidget>(); });
    // A second factory for the same control replaces the first, so one entry remains and calling
    // it sets made to 2. A control without a factory gives a null pointer, which callers have to
    // check.
    rig.state->set_widget(METER, [&made](EditorState&) { made = 2; return std::unique_ptr<loomcanvas::EditorWidget>(); });
    ASSERT_EQ(rig.state->widget_factories().size(), 1u);
    (*rig.state->widget_factory(METER))(*rig.state);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(rig.state->widget_factory(KNOB), nullptr);
}

// Host exchange

TEST(EditorState, PumpTakesHostValuesWithoutEchoingThem) {
    // Values travel both ways here. Those from the host update the model silently, while the same
    // kind of change by the user is sent on, stored and flagged for a host flush.
    Rig rig;
    rig.messages();
    rig.engine->publish_host(LEVEL, 0.25f);
    rig.engine->publish_host(MODE, 2.0f);
    // pump() returns how many values it took, so the call further down with nothing new gives 0.
    EXPECT_EQ(rig.state->pump(), 2u);
    EXPECT_EQ(rig.state->values()[LEVEL], 0.25f);
    EXPECT_EQ(rig.state->values()[MODE], 2.0f);
    // An echo would hand the host its own value back as though the user had moved the control.
    EXPECT_TRUE(rig.messages().empty());
    EXPECT_FALSE(rig.state->host_flush_needed());
    EXPECT_FALSE(rig.state->session().modified);
    EXPECT_EQ(rig.state->pump(), 0u);

    // The same value set by the user goes to the engine.
    rig.drag(LEVEL, 0.75f);
    EXPECT_EQ(rig.messages(), (std::vector<Message>{Message::begin_gesture(LEVEL), Message::set(LEVEL, 0.75f),
                                                    Message::end_gesture(LEVEL)}));
    EXPECT_EQ(rig.engine->shared().store_value(LEVEL), 0.75f);
    // Reading the flag also clears it, so one change asks for one flush.
    EXPECT_TRUE(rig.state->take_host_flush());
    EXPECT_FALSE(rig.state->take_host_flush());
}

TEST(EditorState, AGestureWithoutAValueAsksForAFlushButDoesNotModifyThePreset) {
    Rig rig;
    rig.messages();
    // The gesture is left open without a set. The host still has to hear that it began, but no
    // value differs from the preset.
    lm::Edit edit = rig.state->model().edit(lm::Origin::User);
    edit.begin(GAIN);
    rig.state->flush_engine();
    EXPECT_EQ(rig.messages(), std::vector<Message>{Message::begin_gesture(GAIN)});
    EXPECT_TRUE(rig.state->host_flush_needed());
    EXPECT_FALSE(rig.state->session().modified);
}

TEST(EditorState, ACompleteHostStateResetsTheRestAndLoadsTheEngine) {
    Rig rig;
    // Moves the gain away from its default, so the reset below is visible, and leaves an undo step
    // that the load has to remove.
    rig.drag(GAIN, 3.0f);
    rig.state->take_host_flush();
    rig.messages();
    ASSERT_EQ(rig.state->model().undo_stack().undo_count(), 1u);

    // Gain is absent and falls back to its default of 1, although it stood at 3. The NaN for power
    // is not stored and the parameter ends at 0. The pairs need not follow table order.
    rig.state->handle_host(ctl::HostState{{{LEVEL, 0.1f}, {MODE, 1.0f}, {POWER, NAN}}});
    const std::array<float, 4> expected{0.1f, 1.0f, 0.0f, 1.0f};
    for (std::uint32_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rig.state->values()[i], expected[i]) << i;
        EXPECT_EQ(rig.engine->shared().store_value(i), expected[i]) << i;
    }
    // The engine is told once to load the whole store, which replaces the separate set messages.
    EXPECT_TRUE(rig.engine->take_load());
    EXPECT_TRUE(rig.messages().empty()) << "host values are not sent back one by one";
    EXPECT_TRUE(rig.state->take_host_flush());
    // Old steps describe values from before the load, so undoing one would mix two states. The
    // history is emptied instead.
    EXPECT_EQ(rig.state->model().undo_stack().undo_count(), 0u);
    EXPECT_FALSE(rig.state->undo());
}

TEST(EditorState, UndoAndRedoReachTheEngine) {
    Rig rig;
    rig.drag(GAIN, 3.0f);
    rig.messages();
    rig.state->take_host_flush();

    EXPECT_TRUE(rig.state->undo());
    // An undo reaches the engine as a full gesture around the old value, here the default of 1,
    // just as if the user had dragged it back.
    EXPECT_EQ(rig.messages(), (std::vector<Message>{Message::begin_gesture(GAIN), Message::set(GAIN, 1.0f),
                                                    Message::end_gesture(GAIN)}));
    EXPECT_TRUE(rig.state->take_host_flush());
    EXPECT_TRUE(rig.state->redo());
    EXPECT_EQ(rig.messages(), (std::vector<Message>{Message::begin_gesture(GAIN), Message::set(GAIN, 3.0f),
                                                    Message::end_gesture(GAIN)}));
    EXPECT_FALSE(rig.state->redo());

    // Refused while a gesture is open, and nothing is sent.
    lm::Edit edit = rig.state->model().edit(lm::Origin::User);
    // The open gesture on the level blocks undo altogether, although the step on the stack belongs
    // to the gain.
    edit.begin(LEVEL);
    rig.state->flush_engine();
    rig.messages();
    EXPECT_FALSE(rig.state->undo());
    EXPECT_TRUE(rig.messages().empty());
    EXPECT_EQ(rig.state->values()[GAIN], 3.0f);
}

TEST(EditorState, TheFirstUserChangeMarksThePresetModifiedButALoadDoesNot) {
    Rig rig;
    // The drag has user origin and would normally mark the preset, so it is the loading flag alone
    // that holds the mark back.
    rig.state->session().loading = true;
    rig.drag(LEVEL, 0.2f);
    EXPECT_FALSE(rig.state->session().modified);
    rig.state->session().loading = false;
    rig.drag(LEVEL, 0.3f);
    EXPECT_TRUE(rig.state->session().modified);
}

TEST(EditorState, TheViewReadsEveryEventOnceAndKeepsItUntilThen) {
    Rig rig;
    rig.drag(LEVEL, 0.2f);
    // drag() has already flushed the engine, yet its three events remain. The log drops events
    // only after the view has read them too.
    EXPECT_EQ(rig.state->model().log().size(), 3u) << "the view has not read them yet";
    std::vector<lm::EventKind> seen;
    rig.state->read_view([&seen](const lm::ModelEvent& e) { seen.push_back(e.kind); });
    EXPECT_EQ(seen, (std::vector<lm::EventKind>{lm::EventKind::BeginGesture, lm::EventKind::Set,
                                                lm::EventKind::EndGesture}));
    EXPECT_EQ(rig.state->model().log().size(), 0u);
}

// Tooltips and level matching

TEST(EditorState, DescribeNamesTheParameterAndItsValueOrThePresetComment) {
    // A control bound to several parameters is described by the first in its list: the gain knob
    // lists gain, then level, and shows "Gain" at its untouched default of 1. Without a parameter
    // or a comment there is no text at all.
    Rig rig;
    rig.drag(LEVEL, 0.25f);
    EXPECT_EQ(rig.state->describe(KNOB), "Level  " + TABLE[LEVEL].format(0.25f));
    EXPECT_EQ(rig.state->describe(GAIN_KNOB), "Gain  " + TABLE[GAIN].format(1.0f));
    EXPECT_EQ(rig.state->describe(METER), std::nullopt);
    EXPECT_EQ(rig.state->describe(PRESET), std::nullopt);
    rig.state->session().comment = "warm";
    EXPECT_EQ(rig.state->describe(PRESET), "warm");
}

TEST(EditorState, MatchLevelSetsTheGainThatBringsThePeakToTheTarget) {
    Rig rig;
    // The samples are silent; the block is written so that the engine's fixed peak pair is
    // reported, and update_live() then brings it into the state.
    rig.block({{0.0f, 0.0f}});
    rig.state->update_live();
    rig.messages();

    // An unmeasured pair or an unknown parameter is refused before anything is edited, so the
    // message and undo counts below include only the successful call.
    EXPECT_FALSE(rig.state->match_level(4, GAIN, -6.0f));
    EXPECT_FALSE(rig.state->match_level(0, 99, -6.0f));
    EXPECT_TRUE(rig.state->match_level(0, GAIN, -6.0f));
    // A target of −6 dB is 10^(−6/20), about 0.501. Divided by the louder peak of 0.5 this gives a
    // gain of about 1.002.
    EXPECT_NEAR(rig.state->values()[GAIN], std::pow(10.0f, -0.3f) / 0.5f, 1e-6);
    // Begin, set and end, sent without a flush_engine() call from the test.
    EXPECT_EQ(rig.messages().size(), 3u);
    EXPECT_EQ(rig.state->model().undo_stack().undo_count(), 1u);

    // Clamped to the range; a quiet, NaN or missing measurement is refused.
    EXPECT_TRUE(rig.state->match_level(0, GAIN, 40.0f));
    // A target of 40 dB is a factor of 100 and would need a gain of 200, so the value stops at the
    // maximum of 4.
    EXPECT_EQ(rig.state->values()[GAIN], 4.0f);
    // One NaN side is passed over and the other used, whichever side it is. The match is refused
    // only when both are NaN.
    rig.state->live().engine_peaks[1] = {NAN, 0.5f};
    EXPECT_TRUE(rig.state->match_level(1, LEVEL, -60.0f));
    rig.state->live().engine_peaks[2] = {0.5f, NAN};
    EXPECT_TRUE(rig.state->match_level(2, LEVEL, -60.0f));
    rig.state->live().engine_peaks[1] = {NAN, NAN};
    EXPECT_FALSE(rig.state->match_level(1, LEVEL, 0.0f));
    // A peak of 0.001 is −60 dB, which counts as too quiet to match. The result is a refusal, not
    // a gain clamped to the maximum.
    rig.state->live().engine_peaks[1] = {0.001f, 0.0f};
    EXPECT_FALSE(rig.state->match_level(1, LEVEL, 0.0f));
}

// UI state

TEST(EditorState, UiStateOfAFreshSessionHoldsOnlyThePages) {
    // Preset keys are left out while they hold nothing, so a fresh session saves just one "page."
    // key for its group.
    Rig rig;
    EXPECT_EQ(rig.state->ui_state(), (std::vector<UiPair>{{"page.view", "0"}}));
}

TEST(EditorState, UiStateRoundTripsThroughANewState) {
    Rig first;
    first.state->show_page(0, 2);
    auto& s = first.state->session();
    s.name = "Crunchy “Bass”";
    s.comment = "line one";
    s.place = Place::user("Drums");
    s.modified = true;
    const std::vector<UiPair> pairs = first.state->ui_state();
    EXPECT_EQ(pairs, (std::vector<UiPair>{{"page.view", "2"},
                                          {"preset.name", "Crunchy “Bass”"},
                                          {"preset.comment", "line one"},
                                          {"preset.place", "user:Drums"},
                                          {"preset.modified", "1"}}));

    Rig second;
    // The store must be in place before the restore, because a user place is accepted only if its
    // folder exists there.
    second.state->set_presets(std::make_unique<EmptyStore>(std::vector<std::string>{"Drums"}), {});
    second.state->restore_ui_state(pairs);
    EXPECT_EQ(second.state->ui_state(), pairs);
    EXPECT_EQ(second.state->pages()[0], 2);

    // A user place without a folder is written as "user:" with nothing after the colon, which
    // stays distinct from having no place at all.
    first.state->session().place = Place::user(std::nullopt);
    EXPECT_EQ(first.state->ui_state()[3], (UiPair{"preset.place", "user:"}));
}

TEST(EditorState, RestoreUiStateSkipsMalformedPairsOneByOne) {
    struct Case {
        std::vector<UiPair> pairs;
        std::uint16_t page;
        std::optional<Place> place;
        bool modified;
    };
    // For pages, a bad value leaves the earlier good one standing: 70000 does not fit 16 bits, and
    // 3 is a number but no page. For the place, a later unreadable value clears the earlier one. A
    // modified value of "true" does not count as "1".
    const std::vector<Case> cases{
        {{{"page.view", "+2"}}, 2, std::nullopt, false},
        {{{"page.view", "1"}, {"page.view", "-1"}}, 1, std::nullopt, false},
        {{{"page.view", "1"}, {"page.view", ""}}, 1, std::nullopt, false},
        {{{"page.view", "1"}, {"page.view", "+"}}, 1, std::nullopt, false},
        {{{"page.view", "1"}, {"page.view", "70000"}}, 1, std::nullopt, false},
        {{{"page.view", "1"}, {"page.view", "2x"}}, 1, std::nullopt, false},
        {{{"page.view", "1"}, {"page.view", "3"}}, 1, std::nullopt, false},
        {{{"page.view", "1"}, {"page.views", "2"}, {"page.", "2"}}, 1, std::nullopt, false},
        {{{"preset.place", "user:"}}, 0, Place::user(std::nullopt), false},
        {{{"preset.place", "user:Bass"}}, 0, Place::user("Bass"), false},
        {{{"preset.place", "factory:Bass"}}, 0, std::nullopt, false},
        {{{"preset.place", "user:Bass"}, {"preset.place", "elsewhere"}}, 0, std::nullopt, false},
        {{{"preset.modified", "1"}, {"unknown", "x"}}, 0, std::nullopt, true},
        {{{"preset.modified", "true"}}, 0, std::nullopt, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Rig rig;
        rig.state->set_presets(std::make_unique<EmptyStore>(std::vector<std::string>{"Bass"}), {});
        // Start from a dirty session, so that cases without preset pairs prove that a restore
        // first clears the old place and the modified mark.
        rig.state->session().modified = true;
        rig.state->session().place = Place::factory("Old");
        rig.state->restore_ui_state(cases[i].pairs);
        EXPECT_EQ(rig.state->pages()[0], cases[i].page);
        EXPECT_EQ(rig.state->session().place, cases[i].place);
        EXPECT_EQ(rig.state->session().modified, cases[i].modified);
        EXPECT_EQ(rig.state->session().name, std::nullopt);
    }
}

// A saved state is outside input: nothing in it may name a place outside the
// store or a name the store cannot keep.
TEST(EditorState, HostileRestoredPairsAreReplacedOrDroppedAndTheRestRestored) {
    // Two bytes in UTF-8 for the last character make this 60,000 characters but 60,001 bytes; the
    // limit is compared with a byte size below.
    const std::string long_name = std::string(59999, 'a') + "\u00e9";
    // 247 ASCII bytes, then a two-byte character that would cross the limit.
    const std::string cut_inside = std::string(247, 'b') + "\u00e9" + "tail";
    struct Case {
        const char* what;
        UiPair bad;
        std::optional<Place> place;
        std::optional<std::string> name;
    };
    // What happens depends on the key. A bad place ends as no place, even after a valid
    // "user:Bass"; an overlong name is shortened, back to a whole character if need be; an unknown
    // key changes nothing.
    const Case cases[] = {
        {"a path up and out of the store", {"preset.place", "user:../../../etc"}, std::nullopt, "Kept"},
        {"a path into a folder", {"preset.place", "user:Bass/../../x"}, std::nullopt, "Kept"},
        {"an absolute path", {"preset.place", "user:/etc"}, std::nullopt, "Kept"},
        {"the folder itself", {"preset.place", "user:."}, std::nullopt, "Kept"},
        {"a folder the store lacks", {"preset.place", "user:Leads"}, std::nullopt, "Kept"},
        {"a folder name padded with blanks", {"preset.place", "user: Bass"}, std::nullopt, "Kept"},
        {"a factory category this product lacks", {"preset.place", "factory:../x"}, std::nullopt, "Kept"},
        {"a 60,000-character name", {"preset.name", long_name}, Place::user("Bass"), std::string(NAME_LIMIT, 'a')},
        {"a name cut inside a character", {"preset.name", cut_inside}, Place::user("Bass"), std::string(247, 'b')},
        {"an unknown key", {"preset.path", "/etc/passwd"}, Place::user("Bass"), "Kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.state->set_presets(std::make_unique<EmptyStore>(std::vector<std::string>{"Bass"}), {});
        // The bad pair comes last, after the good ones it must not undo.
        const std::vector<UiPair> pairs{{"page.view", "2"},
                                        {"preset.name", "Kept"},
                                        {"preset.place", "user:Bass"},
                                        {"preset.modified", "1"},
                                        c.bad};
        rig.state->restore_ui_state(pairs);
        EXPECT_EQ(rig.state->session().place, c.place);
        EXPECT_EQ(rig.state->session().name, c.name);
        EXPECT_TRUE(rig.state->session().modified);
        EXPECT_EQ(rig.state->pages()[0], 2);
        // Saving again must not bring the rejected data back, so the written pairs are checked for
        // the unknown key and for length as well.
        for (const UiPair& saved : rig.state->ui_state()) {
            EXPECT_NE(saved.key, "preset.path");
            EXPECT_LE(saved.value.size(), NAME_LIMIT);
        }
    }
}

TEST(EditorState, AFactoryPlaceNeedsAStoreAndThatCategory) {
    Rig rig;
    // The category exists only because a factory preset names it; the store itself has no folders.
    rig.state->set_presets(std::make_unique<EmptyStore>(), {lm::FactoryPreset{"Bass", "Deep", "# loomcanvas preset\n"}});
    const std::vector<UiPair> bass{{"preset.place", "factory:Bass"}};
    rig.state->restore_ui_state(bass);
    EXPECT_EQ(rig.state->session().place, Place::factory("Bass"));
    EXPECT_EQ(rig.state->ui_state().back(), (UiPair{"preset.place", "factory:Bass"}));

    // No preset has this category, so the place ends up empty and the "Bass" from the first
    // restore does not linger.
    const std::vector<UiPair> leads{{"preset.place", "factory:Leads"}};
    rig.state->restore_ui_state(leads);
    EXPECT_EQ(rig.state->session().place, std::nullopt);
}

}  // namespace
