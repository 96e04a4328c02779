/*
 * Checks how the CLAP entry holder counts its users, hands out the plug-in factory and creates
 * plug-ins. Each test builds its own holder around a fake product, fetches the factory and calls
 * through the CLAP function tables as a host would. The fake DSP and editor share one global
 * parameter table, which set_table fills. That table outlives a single test, so a test that
 * creates a plug-in sets the ids it needs first. Plug-ins are destroyed before the holder's
 * deinit.
 */
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include <loomcanvas/clap/entry.hpp>
#include <tarvik/params.hpp>
#include <tarvik/state.hpp>
#include <test_host/host.hpp>

namespace {

using loomcanvas::clap::EntryHolder;

class SilentEngine final : public loomcanvas::bridge::Engine {
public:
    void process(std::span<const std::span<float>>) noexcept override {}
    void set_param(std::uint32_t, float) noexcept override {}
    void reset() noexcept override {}
};

// A product whose table can be broken on purpose.
std::array<loomcanvas::model::ParamSpec, 3> g_table{};

// The descriptor test expects these strings in this order, followed by a null pointer.
constexpr std::array<std::string_view, 2> FEATURES{"audio-effect", "stereo"};
constexpr loomcanvas::plugin::Identity IDENTITY{
    .name = "Fake", .maker = "Tester", .version = "1.0.0", .clap_id = "test.fake", .clap_features = FEATURES};

class FakeDsp final : public loomcanvas::plugin::DspProduct {
public:
    // Returns a view of the global table, not a copy, so a later set_table is visible through it.
    // The editor below returns the same view, which keeps both halves of the product in agreement.
    std::span<const loomcanvas::model::ParamSpec> params() const override { return g_table; }
    std::unique_ptr<loomcanvas::bridge::Engine> make_engine(float) const override {
        return std::make_unique<SilentEngine>();
    }
};

class FakeEditor final : public loomcanvas::plugin_ui::EditorProduct {
public:
    FakeEditor() : EditorProduct(IDENTITY) {}
    std::span<const loomcanvas::model::ParamSpec> params() const override { return g_table; }
    std::unique_ptr<loomcanvas::EditorState> build_state(
        std::unique_ptr<loomcanvas::bridge::EngineLink> link) const override {
        return tarvik::state(std::move(link));
    }
    std::unique_ptr<loomcanvas::PresetStore> preset_store() const override { return nullptr; }
    std::unique_ptr<loomcanvas::core::RasterSource> raster() const override { return nullptr; }
};

std::unique_ptr<loomcanvas::plugin::DspProduct> make_dsp() { return std::make_unique<FakeDsp>(); }
std::unique_ptr<loomcanvas::plugin_ui::EditorProduct> make_editor() { return std::make_unique<FakeEditor>(); }

const clap_plugin_factory* factory_of(EntryHolder& holder) {
    // The cast is valid only for this factory id, since get_factory returns an untyped pointer. A
    // null result stays null.
    return static_cast<const clap_plugin_factory*>(holder.get_factory(CLAP_PLUGIN_FACTORY_ID));
}

void set_table(std::array<std::uint32_t, 3> ids) {
    const char* names[] = {"One", "Two", "Three"};
    for (std::size_t i = 0; i < 3; ++i) {
        // All rows start as the same real parameter and differ only in name and id, so an invalid
        // table can be blamed on the ids alone. The names reappear in the expected error texts.
        g_table[i] = tarvik::PARAMS[0];
        g_table[i].name = names[i];
        g_table[i].id = ids[i];
    }
}

TEST(EntryHolder, GetFactoryInitialisesAndOneDeinitTearsDown) {
    EntryHolder holder(IDENTITY, &make_dsp, &make_editor);
    const auto* factory = factory_of(holder);
    ASSERT_NE(factory, nullptr);
    // No init was called: asking for the factory took the first reference itself, and one deinit
    // gives it back.
    EXPECT_EQ(holder.reference_count(), 1u);
    EXPECT_EQ(factory->get_plugin_count(factory), 1u);
    holder.deinit();
    EXPECT_EQ(holder.reference_count(), 0u);
    holder.deinit();  // harmless without init
    // The count stops at zero and does not wrap round.
    EXPECT_EQ(holder.reference_count(), 0u);
}

TEST(EntryHolder, CountsInitsAndKeepsTheDescriptorUntilTheLastDeinit) {
    EntryHolder holder(IDENTITY, &make_dsp, &make_editor);
    ASSERT_TRUE(holder.init());
    ASSERT_TRUE(holder.init());
    const auto* factory = factory_of(holder);
    // With references already held, fetching the factory adds none, so two deinits are enough.
    EXPECT_EQ(holder.reference_count(), 2u);
    holder.deinit();
    // One reference is left at this point, so the factory and its descriptor must still work.
    const clap_plugin_descriptor* d = factory->get_plugin_descriptor(factory, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->id, "test.fake");
    EXPECT_STREQ(d->features[0], "audio-effect");
    EXPECT_STREQ(d->features[1], "stereo");
    // CLAP feature lists have no length field; the null pointer marks the end.
    EXPECT_EQ(d->features[2], nullptr);
    EXPECT_EQ(d->clap_version.minor, 2u);
    EXPECT_EQ(d->clap_version.revision, 2u);
    // The holder offers one plug-in, so index 0 is the only valid one.
    EXPECT_EQ(factory->get_plugin_descriptor(factory, 1), nullptr);
    holder.deinit();
    EXPECT_EQ(holder.reference_count(), 0u);
}

TEST(EntryHolder, FactoryIdsMustMatchExactly) {
    EntryHolder holder(IDENTITY, &make_dsp, &make_editor);
    EXPECT_EQ(holder.get_factory(nullptr), nullptr);
    // Two characters too many here and one too few below: a prefix match in either direction would
    // fail this test.
    EXPECT_EQ(holder.get_factory("clap.plugin-factory.x"), nullptr);
    EXPECT_EQ(holder.get_factory("clap.plugin-factor"), nullptr);
    EXPECT_NE(holder.get_factory("clap.plugin-factory"), nullptr);
    holder.deinit();
}

TEST(EntryHolder, InvalidTablesFailInitWithTheDetailOnStderr) {
    struct Case {
        std::array<std::uint32_t, 3> ids;
        const char* detail;
    };
    // In the first case the gap is at index 1, named "Two". In the second, rows 0 and 2 share id
    // 7, so the message names "One" and "Three".
    const Case cases[] = {
        {{1, loomcanvas::model::NO_ID, 3},
         "test.fake: param 1 (\"Two\") has no id. Give every ParamSpec a stable `.id(n)`; hosts save automation "
         "and projects against it\n"},
        {{7, 2, 7}, "test.fake: params \"One\" and \"Three\" share id 7. Param ids must be unique\n"},
    };
    for (const Case& c : cases) {
        set_table(c.ids);
        EntryHolder holder(IDENTITY, &make_dsp, &make_editor);
        test_host::Host host;
        const auto* factory = factory_of(holder);
        const clap_plugin* plugin = factory->create_plugin(factory, host.clap(), "test.fake");
        // Creation succeeds even with a bad table; the refusal comes from the plug-in's init.
        ASSERT_NE(plugin, nullptr);
        // Capturing starts right before init and ends right after it, so the text compared is what
        // init wrote and nothing else.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(plugin->init(plugin));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.detail);
        // The host's log gets only a short notice, while the detail goes to stderr.
        EXPECT_TRUE(host.logged("invalid parameter table (details on stderr)"));
        // Nothing works after a failed init, and the refusal is reported.
        EXPECT_FALSE(plugin->activate(plugin, 48000, 1, 512));
        EXPECT_EQ(plugin->get_extension(plugin, CLAP_EXT_PARAMS), nullptr);
        // Looks at the newest log entry, so it has to follow directly after the refused calls.
        EXPECT_EQ(host.logs.back().severity, 5 /* CLAP_LOG_HOST_MISBEHAVING */);
        plugin->destroy(plugin);
        holder.deinit();
    }
    // Puts valid ids back, because the table is shared by all tests in the process.
    set_table({1, 2, 3});
}

TEST(EntryHolder, CreatePluginNeedsTheExactIdAndAHost) {
    set_table({1, 2, 3});
    EntryHolder holder(IDENTITY, &make_dsp, &make_editor);
    test_host::Host host;
    const auto* factory = factory_of(holder);
    // A trailing space, different letter case, a null id and a null host are each refused with a
    // null pointer.
    EXPECT_EQ(factory->create_plugin(factory, host.clap(), "test.fake "), nullptr);
    EXPECT_EQ(factory->create_plugin(factory, host.clap(), "TEST.FAKE"), nullptr);
    EXPECT_EQ(factory->create_plugin(factory, host.clap(), nullptr), nullptr);
    EXPECT_EQ(factory->create_plugin(factory, nullptr, "test.fake"), nullptr);
    const clap_plugin* plugin = factory->create_plugin(factory, host.clap(), "test.fake");
    ASSERT_NE(plugin, nullptr);
    EXPECT_STREQ(plugin->desc->name, "Fake");
    plugin->destroy(plugin);
    // A destroyed plug-in refuses further calls instead of crashing.
    EXPECT_FALSE(plugin->init(plugin));
    // Both this call and the init above go through `plugin` after its destroy, so the struct has
    // to stay readable until the holder's deinit, which must come last.
    plugin->destroy(plugin);
    holder.deinit();
}

}  // namespace
