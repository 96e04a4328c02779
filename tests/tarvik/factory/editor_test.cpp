// The factory bank inside the product's editor: stepping, Save becoming Save
// As, and the place a saved session restores.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/state/editor_state.hpp>
#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/model/preset.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>

#include "command.hpp"
#include "eventually.hpp"

namespace {

namespace fs = std::filesystem;
namespace lb = loomcanvas::bridge;
namespace lm = loomcanvas::model;
using loomcanvas::EditorState;
using loomcanvas::Place;
using loomcanvas::StepDirection;

// Steps as the editor's ticks take a step in: read on the store's reader.
bool step(EditorState& state, StepDirection direction) {
    // This only starts the step. A refusal here means there is no read to wait for.
    if (!state.step_preset(direction).ok()) return false;
    // Each poll first takes in what the store has finished and then asks whether a read is still
    // open, so the loop ends with the result already in the session.
    const bool answered = eventually([&] {
        state.collect_store_work();
        return !state.session().store->reading();
    });
    // Fails on a timeout, and also when the read ended but left a flash in the session.
    return answered && !state.session().flash;
}

class FactoryInEditor : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        // The user preset is in place before a test makes its store, so stepping can reach it
        // after the bank.
        fs::create_directories(dir / "data" / "Tarvik" / "presets");
        // Only p4 is set. Unlike a factory preset, a user preset may leave parameters out.
        std::ofstream(dir / "data" / "Tarvik" / "presets" / "Mine.preset")
            << "# loomcanvas preset\nproduct = Tarvik\nversion = 0.2.0\nname = Mine\np4 = 2\n";
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        // The variable belongs to the whole process, so it is dropped above before the base class
        // finishes with the folder it points into.
        TempDirTest::TearDown();
    }
    // Each call builds a separate bridge and a separate store over the same data folder. Two
    // states from one test therefore share what is on disk, the user preset included, but no
    // session.
    std::unique_ptr<EditorState> make_state() {
        std::vector<float> defaults;
        for (const auto& spec : tarvik::PARAMS) defaults.push_back(spec.default_value);
        lb::Bridge bridge = lb::bridge_with_frame(defaults, 1024, 0);
        // The UI half goes into the state below; the engine half has to be kept here, or it would
        // be destroyed when this function returns.
        m_engines.push_back(std::make_unique<lb::EngineEnd>(std::move(bridge.engine)));
        auto state = tarvik::state(std::make_unique<lb::UiLink>(std::move(bridge.ui)));
        state->set_app("Tarvik", "0.2.0");
        auto store = loomcanvas::host_native::DirStore::default_for("Zanthe Labs", "Tarvik");
        EXPECT_TRUE(store.has_value());
        state->set_presets(std::make_unique<loomcanvas::host_native::DirStore>(*store), tarvik::factory_presets());
        return state;
    }

private:
    // A list, since a test may make more than one state. As a fixture member it outlives the
    // states, which are locals of the test body.
    std::vector<std::unique_ptr<lb::EngineEnd>> m_engines;
};

TEST_F(FactoryInEditor, SteppingVisitsTheBankInOrderThenTheUserPresets) {
    auto state = make_state();
    const auto& bank = tarvik::factory_presets();
    // A fresh state stands before the first preset, so the first step forward lands on the front
    // of the bank and not on its second entry.
    for (const lm::FactoryPreset& entry : bank) {
        ASSERT_TRUE(step(*state, StepDirection::Forward));
        EXPECT_EQ(state->session().name, entry.name);
        EXPECT_EQ(state->session().place, Place::factory(entry.category));
        const auto expected = lm::Preset::parse(entry.text)->values_for(tarvik::PARAMS);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), state->values().begin())) << entry.name;
        EXPECT_FALSE(state->session().modified);
    }
    // The bank is used up, so this step crosses over to the user's presets. With one of them, a
    // full cycle is the bank's size plus one.
    ASSERT_TRUE(step(*state, StepDirection::Forward));
    EXPECT_EQ(state->session().name, "Mine");
    ASSERT_TRUE(step(*state, StepDirection::Forward));
    EXPECT_EQ(state->session().name, bank.front().name) << "wraps around to the first factory preset";
    ASSERT_TRUE(step(*state, StepDirection::Backward));
    EXPECT_EQ(state->session().name, "Mine");
}

TEST_F(FactoryInEditor, AFactoryPresetIsNeverOverwrittenAndItsPlaceIsRestored) {
    auto state = make_state();
    // Two steps from a fresh state reach index 1, the entry compared below.
    ASSERT_TRUE(step(*state, StepDirection::Forward));
    ASSERT_TRUE(step(*state, StepDirection::Forward));
    const lm::FactoryPreset& second = tarvik::factory_presets()[1];
    // Save has no place to write to: the caller opens Save As instead.
    EXPECT_FALSE(state->save_preset_in_place().has_value());

    // The saved data goes into a second state that has never stepped, so its name and place can
    // only come from what was saved.
    const auto saved = state->ui_state();
    auto restored = make_state();
    restored->restore_ui_state(saved);
    EXPECT_EQ(restored->session().name, second.name);
    EXPECT_EQ(restored->session().place, Place::factory(second.category));
    // From the restored place, stepping goes on to the third factory preset.
    ASSERT_TRUE(step(*restored, StepDirection::Forward));
    EXPECT_EQ(restored->session().name, tarvik::factory_presets()[2].name);
}

}  // namespace
