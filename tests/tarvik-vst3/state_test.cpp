#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include <test_host/host.hpp>
#include <test_host/streams.hpp>

#include "vst3_rig.hpp"

namespace {

using State = Vst3Rig;

// Moves some rows away from their defaults through the audio path, as automation does.
void change_some(test_host::vst3::Plugin& plugin) {
    ASSERT_TRUE(plugin.start(48000.0, 64));
    test_host::vst3::ParamChanges changes;
    changes.add(tarvik::PARAMS[0].id, 0, 0.9);
    changes.add(tarvik::PARAMS[5].id, 10, 1.0);
    changes.add(tarvik::PARAMS[37].id, 63, 0.25);
    std::vector<float> left(64), right(64);
    float* out[2] = {left.data(), right.data()};
    ASSERT_EQ(plugin.process(nullptr, out, 64, &changes), V3_OK);
    plugin.stop();
}

// The controller's state: format word, UI pairs, then the zoom's bits.
std::vector<std::uint8_t> with_zoom(std::vector<std::uint8_t> pairs, float zoom) {
    const auto bits = std::bit_cast<std::uint32_t>(zoom);
    for (int shift = 0; shift < 32; shift += 8) pairs.push_back(std::uint8_t(bits >> shift));
    return pairs;
}

// The width the controller's view asks for at host scale 1.
std::int32_t view_width(test_host::vst3::Plugin& plugin) {
    auto** view = plugin.controller_table().ctrl.create_view(plugin.controller(), "editor");
    if (!view) return 0;
    const auto& table = test_host::vst3::table<v3_plugin_view_content_scale_cpp>(view);
    table.scale.set_content_scale_factor(view, 1.0f);
    v3_view_rect rect{};
    test_host::vst3::table<v3_plugin_view_cpp>(view).view.get_size(view, &rect);
    table.unref(view);
    return rect.right - rect.left;
}

TEST_F(State, RoundTripRestoresEveryValueOnBothSides) {
    change_some(*plugin);
    const auto blob = plugin->save();
    ASSERT_FALSE(blob.empty());
    auto restored = another();
    ASSERT_EQ(restored->load(blob), V3_OK);
    EXPECT_EQ(restored->save(), blob);
    const auto& ctrl = restored->controller_table().ctrl;
    for (const auto& [row, sent] : {std::pair{0, 0.9}, {5, 1.0}, {37, 0.25}}) {
        const auto& spec = tarvik::PARAMS[std::size_t(row)];
        EXPECT_EQ(ctrl.get_parameter_normalised(restored->controller(), spec.id),
                  double(spec.normalize(float(plain(spec.id, sent)))))
            << spec.name;
    }
}

// A host that sets a value on the controller and saves before the next audio
// block still saves that value: the controller tells the component at once.
TEST_F(State, ValueSetOnTheControllerIsSavedBeforeAnyBlock) {
    ASSERT_TRUE(plugin->start(48000.0, 64));
    ASSERT_EQ(controller().set_parameter_normalised(plugin->controller(), id_of(3), 0.0), V3_OK);
    auto restored = another();
    ASSERT_EQ(restored->load(plugin->save()), V3_OK);
    EXPECT_EQ(restored->controller_table().ctrl.get_parameter_normalised(restored->controller(), id_of(3)), 0.0);
}

// The component's state is the CLAP build's blob: either build reads the other's.
TEST_F(State, BlobIsTheClapBuildsBlob) {
    std::string error;
    auto library = test_host::Library::open(TARVIK_CLAP_PATH, error);
    ASSERT_TRUE(library) << error;
    test_host::Host host;
    auto clap = test_host::Instance::create(*library, host, "labs.zanthe.tarvik", error);
    ASSERT_TRUE(clap) << error;

    change_some(*plugin);
    const auto ours = plugin->save();
    test_host::InStream in(ours);
    ASSERT_TRUE(clap->state()->load(clap->plugin(), in.stream()));
    test_host::OutStream theirs;
    ASSERT_TRUE(clap->state()->save(clap->plugin(), theirs.stream()));
    // The CLAP build adds its editor's UI pairs; this build keeps them as given.
    auto restored = another();
    ASSERT_EQ(restored->load(theirs.bytes), V3_OK);
    EXPECT_EQ(restored->save(), theirs.bytes);
    for (const auto& spec : tarvik::PARAMS) {
        EXPECT_EQ(restored->controller_table().ctrl.get_parameter_normalised(restored->controller(), spec.id),
                  double(spec.normalize(float(*clap->value(spec.id)))))
            << spec.name;
    }
}

// A blob of another product, of a newer build, cut short, or a stream that
// fails is refused, and everything stays as it was.
TEST_F(State, ForeignNewerOrDamagedStateIsRefusedAndTheRestKept) {
    change_some(*plugin);
    const auto good = plugin->save();
    auto newer = good;
    newer[4] = 99;
    auto cut = good;
    cut.resize(good.size() / 2);
    const std::vector<std::vector<std::uint8_t>> bad{
        {}, {'R', 'I', 'F', 'F', 1, 0, 0, 0}, newer, cut, {'L', 'M', 'C', 'V', 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F},
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(plugin->load(bad[i]), V3_OK);
        EXPECT_EQ(plugin->save(), good);
    }
    test_host::vst3::Stream failing(good);
    failing.fail = true;
    EXPECT_NE(plugin->component_table().comp.set_state(plugin->component(), failing.get()), V3_OK);
    EXPECT_NE(plugin->component_table().comp.get_state(plugin->component(), failing.get()), V3_OK);
    EXPECT_EQ(plugin->save(), good);
    // A stream that moves one byte per call still carries the whole state.
    test_host::vst3::Stream trickle(good, 1);
    EXPECT_EQ(plugin->component_table().comp.set_state(plugin->component(), trickle.get()), V3_OK);
    test_host::vst3::Stream slow({}, 1);
    EXPECT_EQ(plugin->component_table().comp.get_state(plugin->component(), slow.get()), V3_OK);
    EXPECT_EQ(slow.bytes, good);
}

// The controller keeps the editor's UI pairs; a newer layout is refused.
TEST_F(State, ControllerStateKeepsUiPairsAndRefusesANewerLayout) {
    const auto& ctrl = controller();
    std::vector<std::uint8_t> pairs{1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 't', 'a', 'b', 3, 0, 'm', 'i', 'd'};
    test_host::vst3::Stream in(pairs);
    ASSERT_EQ(ctrl.set_state(plugin->controller(), in.get()), V3_OK);
    test_host::vst3::Stream out;
    ASSERT_EQ(ctrl.get_state(plugin->controller(), out.get()), V3_OK);
    EXPECT_EQ(out.bytes, with_zoom(pairs, 1.0f));

    auto newer = pairs;
    newer[0] = 2;
    auto cut = pairs;
    cut.resize(pairs.size() - 2);
    for (const auto& bytes : {newer, cut}) {
        test_host::vst3::Stream bad(bytes);
        EXPECT_NE(ctrl.set_state(plugin->controller(), bad.get()), V3_OK);
    }
    test_host::vst3::Stream again;
    ASSERT_EQ(ctrl.get_state(plugin->controller(), again.get()), V3_OK);
    EXPECT_EQ(again.bytes, with_zoom(pairs, 1.0f));
}

// The zoom travels with the controller's state, snapped to a step, and the
// view opens at it; a zoom that is no number leaves the one in use.
TEST_F(State, ControllerStateKeepsTheZoomOnItsSteps) {
    const std::vector<std::uint8_t> pairs{1, 0, 0, 0, 0, 0, 0, 0};
    const struct {
        float saved;
        float kept;
    } cases[] = {{1.5f, 1.5f}, {1.3f, 1.25f}, {1e30f, 2.0f}, {-4.0f, 0.75f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        auto first = another();
        ASSERT_TRUE(first);
        const auto& ctrl = first->controller_table().ctrl;
        test_host::vst3::Stream in(with_zoom(pairs, c.saved));
        ASSERT_EQ(ctrl.set_state(first->controller(), in.get()), V3_OK);
        test_host::vst3::Stream out;
        ASSERT_EQ(ctrl.get_state(first->controller(), out.get()), V3_OK);
        EXPECT_EQ(out.bytes, with_zoom(pairs, c.kept));
        EXPECT_EQ(view_width(*first), std::lround(972.0f * c.kept));

        // Another instance loads what this one saved.
        auto second = another();
        ASSERT_TRUE(second);
        test_host::vst3::Stream copy(out.bytes);
        ASSERT_EQ(second->controller_table().ctrl.set_state(second->controller(), copy.get()), V3_OK);
        EXPECT_EQ(view_width(*second), std::lround(972.0f * c.kept));
    }
}

}  // namespace
