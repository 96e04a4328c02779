/*
 * Exercises the editor's preset handling from loading, stepping and randomising to saving,
 * importing and restoring, mostly against a real directory of files. A test acts on the
 * EditorState and then reads its values, its session (name, place, comment, flash, modified mark),
 * the messages sent to the engine, or the files on disk. Reads and writes in the store may finish
 * later, so their results count only after collect_store_work() has taken them in; step() and
 * finish_store_work() poll for that. The fixture points XDG_DATA_HOME at a new temporary directory
 * before it makes a state and removes the directory afterwards.
 */
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/editor/preset_field.hpp>
#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/state/editor_presets.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fifo_guard.hpp"
#include "eventually.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace lb = loomcanvas::bridge;
namespace lm = loomcanvas::model;
using loomcanvas::EditorState;
using loomcanvas::Place;
using loomcanvas::Seed;
using loomcanvas::StepDirection;
using loomcanvas::UiPair;
using loomcanvas::core::DropPayload;
using loomcanvas::host_native::DirStore;

constexpr std::uint32_t LOW_GAIN = 0;       // continuous 0..20 dB, default 0
constexpr std::uint32_t LOW_AUTO_GAIN = 1;  // toggle, default on
constexpr std::uint32_t LOW_GAMMA = 2;      // continuous -1..1, default 0

// Keys count from one while indices count from zero: p1 sets LOW_GAIN at index 0 and p3 sets
// LOW_GAMMA at index 2. Passing another head lets a test change the product and version lines or
// leave them out.
std::string preset_text(std::string_view name, std::string_view body = "p1 = 3.5\n",
                        std::string_view head = "product = Tarvik\nversion = 0.2.0\n") {
    return "# loomcanvas preset\nformat = 1\n" + std::string(head) + "name = " + std::string(name) + "\n" +
           std::string(body);
}

// A file that can't be opened gives an empty string, so a comparison with expected text fails
// instead of the read throwing.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next call looks for it.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<float> defaults() {
    std::vector<float> values;
    // Follows the order of PARAMS, so a position here is the same index that values() and turn()
    // use.
    for (const lm::ParamSpec& spec : tarvik::PARAMS) values.push_back(spec.default_value);
    return values;
}

// The product's editor state over a real bridge, with a real preset directory
// in a fresh temporary XDG_DATA_HOME.
class EditorPresets : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array and not a literal, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/lc-editor-presets-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_temp = pattern;
        ::setenv("XDG_DATA_HOME", (m_temp / "data").c_str(), 1);
        // Has to come after XDG_DATA_HOME is set, as DirStore::default_for works out its directory
        // from it.
        state = make_state(true);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        fs::remove_all(m_temp);
    }

    // The factory presets are handed over together with the store, so they have no effect when
    // with_store is false.
    std::unique_ptr<EditorState> make_state(bool with_store, std::vector<lm::FactoryPreset> factory = {}) {
        lb::Bridge bridge = lb::bridge_with_frame(defaults(), 1024, 0);
        // Keeps the engine end of the bridge for as long as the fixture lives. New ones are added
        // at the back, which leaves the one from SetUp at the front for sent().
        m_engines.push_back(std::make_unique<lb::EngineEnd>(std::move(bridge.engine)));
        auto made = tarvik::state(std::make_unique<lb::UiLink>(std::move(bridge.ui)));
        made->set_app("Tarvik", "0.2.0");
        if (with_store) {
            auto store = DirStore::default_for("Zanthe Labs", "Tarvik");
            if (!store) ADD_FAILURE() << "no store under XDG_DATA_HOME";
            made->set_presets(std::make_unique<DirStore>(*store), std::move(factory));
        }
        return made;
    }

    // The preset directory DirStore::default_for picks.
    fs::path root() const { return m_temp / "data" / "Tarvik" / "presets"; }
    fs::path temp() const { return m_temp; }

    // Everything the editor sent to the first state's engine end since the last call.
    std::vector<lb::Message> sent() {
        // Popping empties the queue, so a second call returns only what came in between. A test
        // that assigns a new state does not see that state's messages here.
        std::vector<lb::Message> messages;
        while (auto message = m_engines.front()->pop()) messages.push_back(*message);
        return messages;
    }

    float value(std::uint32_t index) const { return state->values()[index]; }
    void turn(std::uint32_t index, float to) {
        // Plays a complete user gesture. It becomes one undo step and sets the modified mark, and
        // the flush passes the value on to the engine.
        lm::Edit edit = state->model().edit(lm::Origin::User);
        edit.begin(index);
        edit.set(index, to);
        edit.end(index);
        state->flush_engine();
    }
    // A step is read on the store's reader and taken in as the editor's tick
    // would, a failure then in the flash.
    std::string step(StepDirection direction) {
        // Cleared first, so that a flash found afterwards comes from this step and not from an
        // earlier action.
        state->session().flash.reset();
        const lm::Status stepped = state->step_preset(direction);
        EXPECT_TRUE(eventually([&] {
            state->collect_store_work();
            return !state->session().store || !state->session().store->reading();
        }));
        // Throws away the step's messages, so that a later sent() reports only what follows.
        sent();
        // A refusal known at once comes back in the status, while a failed read shows up later in
        // the flash. Both get the same prefix, so a test can compare either with one string.
        if (!stepped) return "error: " + stepped.error();
        if (state->session().flash) return "error: " + *state->session().flash;
        return state->session().name.value_or("(none)");
    }

    // Waits, with a generous deadline, for store work on the worker to finish
    // and finishes it as the editor's tick would.
    void finish_store_work() {
        // With no work under way the first half is true at once, so calling this after an import
        // that needed no worker does no harm. A failed ASSERT here leaves the helper but not the
        // test that called it.
        ASSERT_TRUE(eventually([&] { return !state->store_progress() || state->collect_store_work(); },
                               std::chrono::seconds(60)))
            << "store work never finished";
    }

    std::unique_ptr<EditorState> state;

private:
    fs::path m_temp;
    std::vector<std::unique_ptr<lb::EngineEnd>> m_engines;
};

TEST_F(EditorPresets, LoadAppliesEveryValueAsOneUndoStepAndReachesTheEngine) {
    turn(LOW_GAMMA, 0.5f);  // not in the preset: goes back to its default
    sent();
    // Set before the load so that the check further down can tell an untouched place from a
    // cleared one.
    state->session().place = Place::user("Pads");

    lm::Result<lm::Preset> preset = lm::Preset::parse(preset_text("Warm", "p1 = 3.5\np2 = 0\ncomment = soft\n"));
    ASSERT_TRUE(preset);
    state->load_preset(*preset);

    EXPECT_EQ(value(LOW_GAIN), 3.5f);
    EXPECT_EQ(value(LOW_AUTO_GAIN), 0.0f);
    EXPECT_EQ(value(LOW_GAMMA), 0.0f);
    const auto& session = state->session();
    EXPECT_EQ(session.name, "Warm");
    EXPECT_EQ(session.comment, "soft");
    EXPECT_FALSE(session.modified);
    EXPECT_FALSE(session.loading);
    EXPECT_EQ(session.place, Place::user("Pads"));  // the caller's to set

    std::vector<std::pair<std::uint32_t, float>> sets;
    for (const lb::Message& message : sent()) {
        if (message.kind == lb::MessageKind::Set) sets.emplace_back(message.index, message.value);
    }
    // The entry {2, 0.0f} matters most: gamma stood at 0.5 and is missing from the preset, so its
    // default has to be sent as well or the engine would keep the old value.
    EXPECT_EQ(sets, (std::vector<std::pair<std::uint32_t, float>>{{0, 3.5f}, {1, 0.0f}, {2, 0.0f}}));

    // A single undo takes back all three values: gain from 3.5 to 0, auto gain from 0 to 1 and
    // gamma from 0 to 0.5.
    ASSERT_TRUE(state->undo());
    EXPECT_EQ(value(LOW_GAIN), 0.0f);
    EXPECT_EQ(value(LOW_AUTO_GAIN), 1.0f);
    EXPECT_EQ(value(LOW_GAMMA), 0.5f);
    ASSERT_TRUE(state->undo());  // the knob turn before the load
    EXPECT_EQ(value(LOW_GAMMA), 0.0f);
    EXPECT_FALSE(state->undo());
}

TEST_F(EditorPresets, TurningAKnobAfterALoadMarksModifiedButTheLoadDoesNot) {
    turn(LOW_GAIN, 5.0f);
    EXPECT_TRUE(state->session().modified);
    // The mark set by the first turn is cleared by the load, although the load itself changes
    // values.
    state->load_preset(*lm::Preset::parse(preset_text("Warm")));
    EXPECT_FALSE(state->session().modified);
    turn(LOW_GAIN, 7.0f);
    EXPECT_TRUE(state->session().modified);
}

TEST_F(EditorPresets, SteppingGoesThroughFactoryThenTopLevelThenFoldersAndWraps) {
    write_file(root() / "b.preset", preset_text("b"));
    // The file name wins over the name line.
    write_file(root() / "A.preset", preset_text("name line ignored"));
    write_file(root() / "Pads" / "Warm.preset", preset_text("Warm", "p1 = 7\n"));
    write_file(root() / "bass" / "Sub.preset", preset_text("Sub"));
    // Factory presets are given when the store is installed, so the state is made anew. It finds
    // the files written above.
    state = make_state(true, {{"Keys", "Organ", preset_text("Organ", "p1 = 2\n")},
                              {"Bass", "Thump", preset_text("Thump")}});

    // Factory presets keep the order they were given in. The folder bass comes before Pads, which
    // shows that case is ignored: by character code, capital P would sort before small b. The
    // seventh step wraps round to Organ.
    const std::vector<std::string> forward{"Organ", "Thump", "A", "b", "Sub", "Warm", "Organ"};
    for (const std::string& expected : forward) EXPECT_EQ(step(StepDirection::Forward), expected);
    EXPECT_EQ(state->session().place, Place::factory("Keys"));
    EXPECT_EQ(value(LOW_GAIN), 2.0f);

    // The current preset is Organ, the first entry, so one step back wraps to the last one.
    EXPECT_EQ(step(StepDirection::Backward), "Warm");
    EXPECT_EQ(state->session().place, Place::user("Pads"));
    EXPECT_EQ(value(LOW_GAIN), 7.0f);
    EXPECT_EQ(step(StepDirection::Backward), "Sub");
    EXPECT_EQ(state->session().place, Place::user("bass"));

    // Each step is one undo step.
    ASSERT_TRUE(state->undo());
    // Sub has the helper's p1 of 3.5, so undoing the step to it returns to the 7 of Warm.
    EXPECT_EQ(value(LOW_GAIN), 7.0f);

    // After "Init" the first or the last entry.
    state->init_preset();
    EXPECT_EQ(step(StepDirection::Backward), "Warm");
    state->init_preset();
    EXPECT_EQ(step(StepDirection::Forward), "Organ");
}

TEST_F(EditorPresets, SteppingFromADeletedPresetStartsAgainAtTheEnds) {
    for (const char* name : {"A", "B", "C"}) write_file(root() / (std::string(name) + ".preset"), preset_text(name));
    EXPECT_EQ(step(StepDirection::Forward), "A");
    EXPECT_EQ(step(StepDirection::Forward), "B");
    fs::remove(root() / "B.preset");
    // With B gone the current name is no longer in the list, so there is no place to go on from.
    // The step yields A, the first entry, and not C, which came after B.
    EXPECT_EQ(step(StepDirection::Forward), "A");
    EXPECT_EQ(step(StepDirection::Forward), "C");
    fs::remove(root() / "C.preset");
    // Only A is left by now, so it is also the last entry, which is where a step back begins.
    EXPECT_EQ(step(StepDirection::Backward), "A");
}

TEST_F(EditorPresets, SteppingRefusalsLeaveTheSoundAsItWas) {
    auto without_store = make_state(false);
    EXPECT_EQ(without_store->step_preset(StepDirection::Forward).error(), "No presets yet");
    EXPECT_EQ(step(StepDirection::Forward), "error: No presets yet");  // empty store

    write_file(root() / "Bad.preset", "just some words\n");
    write_file(root() / "Broken.preset", "name = \xff\xfe\n");  // listed, but unreadable as UTF-8
    // Moves the gain away from its default; otherwise a refusal that reset the sound would pass
    // unnoticed.
    turn(LOW_GAIN, 4.0f);
    EXPECT_EQ(step(StepDirection::Forward),
              "error: \u201CBad\u201D: line 1: expected `key = value`, found \"just some words\"");
    // The failed step to Bad did not make it the current preset. Stepping back therefore starts
    // from no preset at all and takes the last entry, Broken.
    EXPECT_EQ(step(StepDirection::Backward), "error: \u201CBroken\u201D has gone");
    EXPECT_EQ(value(LOW_GAIN), 4.0f);
    EXPECT_EQ(state->session().name, std::nullopt);
    EXPECT_TRUE(state->session().modified);
}

TEST_F(EditorPresets, InitResetsEverythingAsOneUndoStep) {
    state->load_preset(*lm::Preset::parse(preset_text("Warm", "p1 = 3.5\np3 = 0.25\ncomment = c\n")));
    state->session().place = Place::user(std::nullopt);
    turn(LOW_GAIN, 9.0f);

    state->init_preset();
    EXPECT_EQ(std::vector<float>(state->values().begin(), state->values().end()), defaults());
    const auto& session = state->session();
    EXPECT_EQ(session.name, std::nullopt);
    EXPECT_EQ(session.place, std::nullopt);
    EXPECT_EQ(session.comment, std::nullopt);
    EXPECT_FALSE(session.modified);

    // One undo restores both the turned gain of 9 and the loaded gamma of 0.25, so the reset is a
    // single step however many values it touches.
    ASSERT_TRUE(state->undo());
    EXPECT_EQ(value(LOW_GAIN), 9.0f);
    EXPECT_EQ(value(LOW_GAMMA), 0.25f);
}

TEST(Seed, DisplayFormIsCrockfordBase32MostSignificantFirst) {
    // Five characters carry five bits each, 25 in all. 838141 splits into 0, 25, 18, 15 and 29,
    // which read 0, S, J, F and X. The alphabet leaves out I, L, O and U, which is why 18 is J and
    // 21 is N.
    EXPECT_EQ(Seed{0}.display(), "00000");
    EXPECT_EQ(Seed{Seed::MASK}.display(), "ZZZZZ");
    EXPECT_EQ(Seed{838141}.display(), "0SJFX");
    EXPECT_EQ(Seed{(10u << 20) | (18u << 15) | (19u << 10) | (21u << 5) | 31u}.display(), "AJKNZ");
    // Bits beyond those that MASK covers are dropped, so all 64 ones give the largest seed.
    EXPECT_EQ(Seed::from_bits(~0ull), Seed{Seed::MASK});
}

TEST_F(EditorPresets, RandomPresetsFromAZeroStateUseTheKnownSeeds) {
    turn(LOW_GAIN, 1.0f);
    state->session().place = Place::user(std::nullopt);
    // A new state draws its seeds in a fixed sequence, so three rounds pin down both the start and
    // how it moves on. The first, 0SJFX, is the seed 838141 used in other tests.
    for (const char* seed : {"0SJFX", "554CW", "ZK2GN"}) {
        state->randomise_preset();
        sent();
        const auto& session = state->session();
        EXPECT_EQ(session.name, "Random");
        EXPECT_EQ(session.comment, "Random, seed " + std::string(seed));
        EXPECT_EQ(session.place, std::nullopt);
        EXPECT_FALSE(session.modified);
    }
}

TEST_F(EditorPresets, RandomPresetOfASeedIsReproducibleAndInRange) {
    state->randomise_preset_seeded(Seed{838141});
    const std::vector<float> first(state->values().begin(), state->values().end());
    // The default randomiser draws in table order: a position per continuous
    // parameter, a step per toggle.
    EXPECT_FLOAT_EQ(first[LOW_GAIN], 17.3464412689209f);
    EXPECT_EQ(first[LOW_AUTO_GAIN], 1.0f);
    EXPECT_FLOAT_EQ(first[LOW_GAMMA], 0.05949687957763672f);
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Clamping leaves a value unchanged only if it already lies in its parameter's range, so
        // this checks the range without repeating the limits.
        EXPECT_EQ(tarvik::PARAMS[i].clamp(first[i]), first[i]) << tarvik::PARAMS[i].name;
    }

    state->init_preset();
    ASSERT_TRUE(state->undo());  // one step back to the random sound
    EXPECT_EQ(std::vector<float>(state->values().begin(), state->values().end()), first);
    // The neighbouring seed has to sound different, and going back to the first one has to give
    // the same floats again, whatever was drawn in between.
    state->randomise_preset_seeded(Seed{838142});
    EXPECT_NE(std::vector<float>(state->values().begin(), state->values().end()), first);
    state->randomise_preset_seeded(Seed{838141});
    EXPECT_EQ(std::vector<float>(state->values().begin(), state->values().end()), first);
}

TEST_F(EditorPresets, ProductRandomiserAndSeedClassifierHooks) {
    // A reference to the state's own session: hooks set through it take effect, and later checks
    // see what the calls have changed.
    auto& session = state->session();
    session.randomiser = [](loomcanvas::Rng&, std::span<const float>, std::span<const float> defaults_) {
        std::vector<float> values(defaults_.begin(), defaults_.end());
        values[LOW_GAIN] = 12.0f;
        // The sound brings its own name, folder and comment. The folder ends up only as a
        // suggestion for saving, and the seed is added to the comment, giving "Soft, seed 0SJFX".
        return loomcanvas::RandomSound{values, "Lush", "Pads", "Soft"};
    };
    session.seed_classifier = [](Seed) { return 7u; };
    state->randomise_preset();
    EXPECT_EQ(session.name, "Lush");
    EXPECT_EQ(session.comment, "Soft, seed 0SJFX");
    EXPECT_EQ(session.suggested_folder, "Pads");
    EXPECT_EQ(session.last_seed_class, 7u);
    EXPECT_EQ(value(LOW_GAIN), 12.0f);
    // Any later load forgets the suggestion.
    state->init_preset();
    EXPECT_EQ(session.suggested_folder, std::nullopt);
}

TEST_F(EditorPresets, SaveInPlaceOnlyForUserPresets) {
    // An empty optional means there is no user preset to write back to. That is different from a
    // status with an error, which reports an attempt that failed.
    EXPECT_EQ(state->save_preset_in_place(), std::nullopt);  // Init
    state->randomise_preset();
    EXPECT_EQ(state->save_preset_in_place(), std::nullopt);
    // An imported preset has a name but no place, so the name alone is not enough for saving in
    // place.
    state->import_and_flash(preset_text("Dropped"));
    EXPECT_EQ(state->save_preset_in_place(), std::nullopt);
    state->session().place = Place::factory("Keys");
    EXPECT_EQ(state->save_preset_in_place(), std::nullopt);

    write_file(root() / "Pads" / "Warm.preset", preset_text("Warm", "p1 = 3.5\n"));
    EXPECT_EQ(step(StepDirection::Forward), "Warm");
    turn(LOW_GAIN, 6.0f);
    ASSERT_TRUE(state->session().modified);

    std::optional<lm::Status> done;
    // There are two results: the returned status tells whether the save could start, and the
    // callback delivers the outcome once the work has been collected. The callback writes to done
    // by reference, so done has to outlive the save.
    const std::optional<lm::Status> saved = state->save_preset_in_place([&](lm::Status outcome) { done = outcome; });
    ASSERT_TRUE(saved.has_value());
    ASSERT_TRUE(*saved) << saved->error();
    ASSERT_TRUE(eventually([&] {
        state->collect_store_work();
        return done.has_value();
    }));
    ASSERT_TRUE(*done) << done->error();
    EXPECT_FALSE(state->session().modified);
    // Read back from disk, since the session's cleared mark alone would not prove that the new
    // gain of 6 was written.
    const lm::Result<lm::Preset> written = lm::Preset::parse(read_file(root() / "Pads" / "Warm.preset"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->values_for(tarvik::PARAMS)[LOW_GAIN], 6.0f);
    EXPECT_EQ(written->product, "Tarvik");
    EXPECT_EQ(written->version, "0.2.0");
}

TEST_F(EditorPresets, WriteUserPresetNamesAndPlacesTheSound) {
    state->randomise_preset_seeded(Seed{42});
    turn(LOW_GAIN, 2.5f);
    // The blanks around the name are trimmed before it becomes the session's name and the file
    // name. The Keys folder does not exist yet and is made by the save.
    ASSERT_TRUE(state->write_user_preset("  Lead  ", "Keys"));
    const auto& session = state->session();
    EXPECT_EQ(session.name, "Lead");
    EXPECT_EQ(session.place, Place::user("Keys"));
    EXPECT_FALSE(session.modified);
    const lm::Result<lm::Preset> written = lm::Preset::parse(read_file(root() / "Keys" / "Lead.preset"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->name, "Lead");
    // The comment from the random sound survives both the knob turn and the new name. Seed 42 is 1
    // * 32 + 10, hence 0001A.
    EXPECT_EQ(written->comment, "Random, seed 0001A");
    // Compares floats exactly, so the text must hold enough digits to give back the same value
    // when parsed.
    EXPECT_EQ(written->values_for(tarvik::PARAMS), std::vector<float>(state->values().begin(), state->values().end()));

    EXPECT_EQ(state->write_user_preset("a/b", std::nullopt).error(),
              "\"a/b\" can't be a preset name (no / \\ : or leading dot)");
    // The refused name must not replace that of the last successful save.
    EXPECT_EQ(session.name, "Lead");
    EXPECT_EQ(make_state(false)->write_user_preset("Lead", std::nullopt).error(), "no presets");
}

TEST_F(EditorPresets, CurrentPresetTextNamesInitWhenThereIsNoName) {
    turn(LOW_GAIN, 3.5f);
    const loomcanvas::PresetText current = state->current_preset_text();
    // The session itself has no name here; "Init" is filled in for the text only.
    EXPECT_EQ(current.name, "Init");
    EXPECT_TRUE(current.text.starts_with("# loomcanvas preset\nformat = 1\nproduct = Tarvik\nversion = 0.2.0\n"
                                         "name = Init\n"))
        << current.text;
    // The part after the # names the parameter for a human reader, while p1 is the key that is
    // parsed.
    EXPECT_NE(current.text.find("p1 = 3.5  # Low Gain\n"), std::string::npos);
}

TEST_F(EditorPresets, ImportRefusalsGiveExactMessagesAndKeepTheSound) {
    struct Case {
        std::string text;
        std::string flash;
    };
    const std::string bank_head = "# loomcanvas preset library\nlibrary = 1\n";
    // The third entry has neither product nor version: a missing product passes as this one, and a
    // missing version is read as 0.1.0. The versions also show that a different minor number is
    // enough for a refusal, as 0.3.0 is not 0.2.x. Line numbers in the messages count from 1 and
    // include the heading comment.
    const std::vector<Case> cases{
        {preset_text("X", "", "product = Other\nversion = 0.2.0\n"),
         "Couldn't import: it is a Other preset, not Tarvik"},
        {preset_text("X", "", "product = Tarvik\nversion = 0.3.0\n"),
         "Couldn't import: it was made by Tarvik 0.3.0; this is 0.2.0, which reads 0.2.x"},
        {preset_text("X", "", ""), "Couldn't import: it was made by Tarvik 0.1.0; this is 0.2.0, which reads 0.2.x"},
        {preset_text("X", "", "version = 0.2\n"), "Couldn't import: its version \u201C0.2\u201D isn't major.minor.patch"},
        {"hello\n", "Couldn't import: line 1: expected `key = value`, found \"hello\""},
        {"", "Couldn't import: no `name = ...` line"},
        {bank_head + "product = Other\nversion = 0.2.0\n[Warm]\n" + preset_text("Warm"),
         "Couldn't import: it is a Other preset, not Tarvik"},
        {"# loomcanvas preset library\nlibrary = 2\n",
         "Couldn't import: line 2: preset library version \"2\" is not supported (this build reads version 1)"},
    };
    turn(LOW_GAIN, 4.0f);
    for (const Case& c : cases) {
        state->import_and_flash(c.text);
        // A bank may be merged on the store's worker, so its message is read only after that work
        // has ended.
        finish_store_work();
        EXPECT_EQ(state->session().flash, c.flash) << c.text;
        EXPECT_EQ(value(LOW_GAIN), 4.0f);
        EXPECT_EQ(state->session().name, std::nullopt);
        EXPECT_TRUE(state->session().modified);
    }
    // The bare reason is returned here; the "Couldn't import: " in front of it is added by
    // import_and_flash().
    EXPECT_EQ(state->import_preset_text(cases.front().text).error(), "it is a Other preset, not Tarvik");
    // Whether the preset directory gets created is left open. What counts is that no refused
    // import has put anything in it.
    EXPECT_TRUE(!fs::exists(root()) || fs::is_empty(root()));

    auto without_store = make_state(false);
    // The bank itself is valid, so what stops it is the lack of a store to put its presets in.
    without_store->import_and_flash(bank_head + "product = Tarvik\nversion = 0.2.0\n[Warm]\n" + preset_text("Warm"));
    EXPECT_EQ(without_store->session().flash, "Couldn't import: this editor keeps no user presets");
}

TEST_F(EditorPresets, DroppedPresetLoadsAsAnUnsavedSound) {
    // The extension is in capitals on purpose, since case must not matter for a dropped file.
    const fs::path file = temp() / "drop" / "Bass.PRESET";
    write_file(file, preset_text("Bass", "p1 = 11\ncomment = deep\n"));
    // Gives the session a user place that the import has to clear. If it stayed, a later save in
    // place would write to that preset.
    state->session().place = Place::user(std::nullopt);

    EXPECT_TRUE(loomcanvas::import_drop(*state, DropPayload{std::vector<fs::path>{file}}));
    const auto& session = state->session();
    EXPECT_EQ(session.flash, "Imported \u201CBass\u201D");
    EXPECT_EQ(session.name, "Bass");
    EXPECT_EQ(session.comment, "deep");
    EXPECT_EQ(session.place, std::nullopt);
    EXPECT_EQ(value(LOW_GAIN), 11.0f);
    EXPECT_FALSE(fs::exists(root()));  // nothing was saved
    ASSERT_TRUE(state->undo());
    EXPECT_EQ(value(LOW_GAIN), 0.0f);
}

TEST_F(EditorPresets, DroppedBankMergesWithoutOverwriting) {
    write_file(root() / "warm.preset", preset_text("warm", "p1 = 1\n"));
    const fs::path file = temp() / "drop" / "Mine.PresetBank";
    // A heading in brackets gives the place of the preset that follows: [Warm] goes to the top
    // level and [Pads/Soft] into the folder Pads. The existing file warm differs from Warm only in
    // case, which still counts as a clash.
    write_file(file, "# loomcanvas preset library\nlibrary = 1\nproduct = Tarvik\nversion = 0.2.0\n\n[Warm]\n" +
                         preset_text("Warm", "p1 = 2\n") + "\n[Pads/Soft]\n" + preset_text("Soft"));
    const fs::path notes = temp() / "drop" / "notes.txt";
    write_file(notes, "not a preset");

    EXPECT_TRUE(loomcanvas::import_drop(*state, DropPayload{std::vector<fs::path>{file, notes}}));
    finish_store_work();
    // Counts the presets of the bank and ignores notes.txt, which came in the same drop.
    EXPECT_EQ(state->session().flash, "Imported 2 presets (1 renamed)");
    EXPECT_EQ(read_file(root() / "warm.preset"), preset_text("warm", "p1 = 1\n"));
    // Only the file is renamed. Its text still says "name = Warm", which is enough because the
    // file name wins when presets are listed.
    EXPECT_EQ(read_file(root() / "Warm 2.preset"), preset_text("Warm", "p1 = 2\n"));
    EXPECT_TRUE(fs::is_regular_file(root() / "Pads" / "Soft.preset"));
    EXPECT_EQ(state->session().name, std::nullopt);  // a bank doesn't change the sound
    EXPECT_EQ(value(LOW_GAIN), 0.0f);
}

TEST_F(EditorPresets, DropsThatAreNotTakenOrCannotBeRead) {
    const fs::path notes = temp() / "notes.txt";
    write_file(notes, preset_text("Notes"));
    state->flash_preset("before");
    // The result tells whether the drop was taken, not whether the import worked. A drop that
    // isn't taken also leaves the flash alone.
    EXPECT_FALSE(loomcanvas::import_drop(*state, DropPayload{std::vector<fs::path>{notes}}));
    EXPECT_EQ(state->session().flash, "before");
    // No import service has been set on this state, so there is nobody to offer the text to.
    EXPECT_FALSE(loomcanvas::import_drop(*state, DropPayload{std::u32string(U"# loomcanvas preset")}));

    // The last accepted file's outcome stays.
    const fs::path bad = temp() / "Bad.preset";
    write_file(bad, "name = \xff\n");
    // The text file is passed over and the missing preset is taken, because its name alone decides
    // that. The failure to read it then appears in the flash.
    EXPECT_TRUE(loomcanvas::import_drop(*state, DropPayload{std::vector<fs::path>{notes, temp() / "Gone.preset"}}));
    EXPECT_EQ(state->session().flash, "Couldn't import \u201CGone.preset\u201D: no such file or directory");
    EXPECT_TRUE(loomcanvas::import_drop(*state, DropPayload{std::vector<fs::path>{bad}}));
    EXPECT_EQ(state->session().flash, "Couldn't import \u201CBad.preset\u201D: the file is not valid UTF-8");
    fs::create_directories(temp() / "Folder.preset");
    EXPECT_TRUE(loomcanvas::import_drop(*state, DropPayload{std::vector<fs::path>{temp() / "Folder.preset"}}));
    EXPECT_EQ(state->session().flash, "Couldn't import \u201CFolder.preset\u201D: is a directory");
    // A huge file is refused before it fills memory (a sparse file costs no disk).
    const fs::path huge = temp() / "Huge.preset";
    write_file(huge, "");
    // One byte more than 64 MiB.
    fs::resize_file(huge, (64u << 20) + 1);
    EXPECT_TRUE(loomcanvas::import_drop(*state, DropPayload{std::vector<fs::path>{huge}}));
    EXPECT_EQ(state->session().flash, "Couldn't import \u201CHuge.preset\u201D: the file is too large for a preset or bank");
    // A FIFO or a device that carries a preset's name is refused without waiting on it.
    FifoGuard fifo(temp() / "Pipe.preset");
    ASSERT_TRUE(fifo.made());
    // Reading from this device never ends, so the check has to look at what the link points to
    // before any reading starts.
    fs::create_symlink("/dev/zero", temp() / "Zero.preset");
    for (const char* name : {"Pipe.preset", "Zero.preset"}) {
        // Reset in each round, so that a message left by the previous file can't be mistaken for
        // this one's.
        state->flash_preset("before");
        EXPECT_TRUE(loomcanvas::import_drop(*state, DropPayload{std::vector<fs::path>{temp() / name}}));
        EXPECT_EQ(state->session().flash, "Couldn't import \u201C" + std::string(name) + "\u201D: not a regular file");
    }
    EXPECT_FALSE(fifo.had_to_unblock());
    EXPECT_EQ(state->session().name, std::nullopt);
}

// An import service that takes dropped texts starting with "take".
class TextService final : public loomcanvas::PresetIo {
public:
    void export_text(std::string_view, loomcanvas::ExportText) override {}
    void import() override {}
    bool import_dropped(std::u32string_view text) override {
        // Recorded before the decision, so refused texts are listed as well and a test can see
        // that they were offered.
        offered.emplace_back(text);
        return text.starts_with(U"take");
    }
    std::optional<loomcanvas::IoEvent> take_event() override { return std::nullopt; }
    std::vector<std::u32string> offered;
};

TEST_F(EditorPresets, DroppedTextGoesToTheImportService) {
    // Shared, so the test can still look at what was offered after the state has received the
    // service.
    auto service = std::make_shared<TextService>();
    state->set_preset_io(service);
    EXPECT_TRUE(loomcanvas::import_drop(*state, DropPayload{std::u32string(U"take me")}));
    EXPECT_FALSE(loomcanvas::import_drop(*state, DropPayload{std::u32string(U"leave me")}));
    EXPECT_EQ(service->offered, (std::vector<std::u32string>{U"take me", U"leave me"}));
    // TextService overrides neither share() nor can_share(), so these are the base class's answers
    // for a service without sharing.
    EXPECT_EQ(service->share("x").error(), "sharing isn't available here");
    EXPECT_FALSE(service->can_share());
}

TEST(IsImportFile, PresetAndBankExtensionsInAnyCase) {
    struct Case {
        std::string_view name;
        bool accepted;
    };
    // The extension has to end the name, but nothing needs to stand before its dot, so ".preset"
    // passes and "preset" does not. The Kelvin sign becomes a plain k in Unicode lower case, which
    // turns that name into one ending in "presetbank"; folding ASCII letters alone would miss it.
    const std::vector<Case> cases{
        {"Bass.preset", true},          {"Bass.PRESET", true},       {"Mine.PresetBank", true},
        {"a.b.presetbank", true},       {".preset", true},           {"x.presetban\u212A", true},  // Kelvin sign
        {"notes.txt", false},           {"Bass.preset.txt", false},  {"Bass.presets", false},
        {"preset", false},              {"Bass.prese", false},       {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(loomcanvas::is_import_file(c.name), c.accepted) << c.name;
}

TEST_F(EditorPresets, UiStateKeysRoundTripThroughANewState) {
    write_file(root() / "Pads" / "Warm.preset", preset_text("Warm", "p1 = 3.5\ncomment = soft\n"));
    EXPECT_EQ(step(StepDirection::Forward), "Warm");
    turn(LOW_GAIN, 6.0f);
    const std::vector<UiPair> pairs = state->ui_state();
    // The place is written as its kind, a colon and the folder. The parameter values are not among
    // the pairs, so restoring them brings back the labels and not the sound.
    EXPECT_EQ(pairs, (std::vector<UiPair>{{"preset.name", "Warm"},
                                          {"preset.comment", "soft"},
                                          {"preset.place", "user:Pads"},
                                          {"preset.modified", "1"}}));

    auto restored = make_state(true);
    restored->restore_ui_state(pairs);
    EXPECT_EQ(restored->ui_state(), pairs);
    EXPECT_EQ(restored->session().place, Place::user("Pads"));

    // This product has no factory presets, so a factory place is dropped.
    const std::vector<UiPair> factory{{"preset.place", "factory:Bass"}, {"preset.modified", "yes"}};
    // Restoring replaces what was there: with no name among these pairs, the earlier "Warm" is
    // gone. The value "yes" does not count as modified, unlike the "1" that ui_state() writes.
    restored->restore_ui_state(factory);
    EXPECT_EQ(restored->session().place, std::nullopt);
    EXPECT_FALSE(restored->session().modified);
    EXPECT_EQ(restored->session().name, std::nullopt);
}

TEST_F(EditorPresets, PresetFieldRedrawsOnlyWhenNameFlashOrModifiedChange) {
    loomcanvas::PresetField field;
    EXPECT_FALSE(field.update(*state));  // a fresh field already matches a fresh session
    EXPECT_EQ(field.shown_text(), "Init");

    state->load_preset(*lm::Preset::parse(preset_text("Warm")));
    EXPECT_TRUE(field.update(*state));
    // The previous call has remembered what it shows, so asking again without a change reports
    // nothing to redraw.
    EXPECT_FALSE(field.update(*state));
    EXPECT_EQ(field.shown_text(), "Warm");

    turn(LOW_GAIN, 1.0f);
    EXPECT_TRUE(field.update(*state));
    EXPECT_TRUE(field.shows_modified());
    turn(LOW_GAIN, 2.0f);  // still modified: nothing new to show
    EXPECT_FALSE(field.update(*state));

    state->flash_preset("Saved \u201CWarm\u201D");
    EXPECT_TRUE(field.update(*state));
    EXPECT_EQ(field.shown_text(), "Saved \u201CWarm\u201D");
    // The session is still modified here, but the mark belongs to the name, and the flash is shown
    // in its place. Once the flash is cleared the name returns, and that counts as a change too.
    EXPECT_FALSE(field.shows_modified());
    state->session().flash.reset();
    EXPECT_TRUE(field.update(*state));
    EXPECT_EQ(field.shown_text(), "Warm");
}

}  // namespace
