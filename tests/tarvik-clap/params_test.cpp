/*
 * Checks the plug-in's parameter extension through the C interface a host calls: the listed table,
 * the conversion between values and text, and values delivered by flush while the plug-in is
 * inactive and active. Each test works on the plugin and instance the fixture supplies. The
 * listing and text tests only query; the two flush tests send events and read the result back with
 * get_value, and the last also compares rendered audio across three instances.
 */
#include <cmath>
#include <string>

#include "plugin_fixture.hpp"

namespace {

using Params = PluginFixture;

// Ids run one above the row index get_info takes: Stereo is row 35 with id 36, Low Decay row 10
// with id 11. Mixing up the two addresses the neighbouring parameter.
constexpr clap_id LOW_GAIN = 1, LOW_GAMMA = 3, LOW_ON = 9, LOW_CRUSH_MODE = 6, LOW_DECAY = 11, STEREO = 36;

TEST_F(Params, ListsTheTableWithFlagsAndRanges) {
    const clap_plugin_params* p = instance->params();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count(plugin), 38u);
    clap_param_info info{};
    // Rows are counted from zero, so 38 is the first index past the end and has to be refused.
    EXPECT_FALSE(p->get_info(plugin, 38, &info));
    ASSERT_TRUE(p->get_info(plugin, 35, &info));
    EXPECT_STREQ(info.name, "Stereo");
    EXPECT_EQ(info.id, 36u);
    // Compared as a whole, so an extra flag fails the test just as a lost one does.
    EXPECT_EQ(info.flags, CLAP_PARAM_IS_STEPPED | (1u << 16) | CLAP_PARAM_IS_AUTOMATABLE);
    EXPECT_EQ(info.min_value, 0.0);
    EXPECT_EQ(info.max_value, 2.0);
    EXPECT_EQ(info.default_value, 2.0);
    EXPECT_STREQ(info.module, "");
    EXPECT_EQ(info.cookie, nullptr);
    ASSERT_TRUE(p->get_info(plugin, 10, &info));
    EXPECT_STREQ(info.name, "Low Decay");
    EXPECT_EQ(info.flags, CLAP_PARAM_IS_AUTOMATABLE);
    EXPECT_EQ(info.default_value, 300.0);
}

TEST_F(Params, ConvertsBetweenTextAndValues) {
    const clap_plugin_params* p = instance->params();
    double v = -1;
    EXPECT_TRUE(p->text_to_value(plugin, STEREO, "Linked", &v));
    EXPECT_EQ(v, 2.0);
    // A number beyond the range is accepted and clamped to the maximum, not refused.
    EXPECT_TRUE(p->text_to_value(plugin, STEREO, "7", &v));
    EXPECT_EQ(v, 2.0);
    // Low Gamma's value is the base-10 logarithm of the number shown: "2" parses to log10(2),
    // about 0.30103.
    EXPECT_TRUE(p->text_to_value(plugin, LOW_GAMMA, "2", &v));
    EXPECT_FLOAT_EQ(float(v), 0.30103f);
    EXPECT_FALSE(p->text_to_value(plugin, LOW_GAIN, "abc", &v));
    // Typed in the unit the value is shown in, or a scaled form of it; any other unit is no value.
    EXPECT_TRUE(p->text_to_value(plugin, LOW_DECAY, "1.5 s", &v));
    EXPECT_EQ(v, 1500.0);
    // A marker that neither refused text may overwrite: a failed conversion has to leave the
    // host's variable alone.
    v = -1;
    EXPECT_FALSE(p->text_to_value(plugin, LOW_DECAY, "5 dB", &v));
    EXPECT_FALSE(p->text_to_value(plugin, LOW_GAIN, "12 foo", &v));
    EXPECT_EQ(v, -1.0);
    EXPECT_FALSE(p->text_to_value(plugin, LOW_GAIN, "\xC3\x28", &v));  // not UTF-8
    EXPECT_FALSE(p->text_to_value(plugin, 99, "1", &v));
    EXPECT_FALSE(p->text_to_value(plugin, CLAP_INVALID_ID, "1", &v));

    char text[64];
    // Halfway on a switch counts as on.
    EXPECT_TRUE(p->value_to_text(plugin, LOW_ON, 0.5, text, sizeof text));
    EXPECT_STREQ(text, "On");
    EXPECT_TRUE(p->value_to_text(plugin, LOW_GAIN, 12.34, text, sizeof text));
    EXPECT_STREQ(text, "12.3 dB");
    // Four bytes hold three characters and the terminating zero.
    EXPECT_TRUE(p->value_to_text(plugin, LOW_CRUSH_MODE, 1, text, 4));
    EXPECT_STREQ(text, "Sym");  // cut to the host's buffer
    EXPECT_FALSE(p->value_to_text(plugin, 0, 1, text, sizeof text));
}

// Texts are compared instead of values because display rounds: 12.34 dB shows as "12.3 dB" and
// parses back to 12.3, which must show the same text again.
TEST_F(Params, TextRoundTripsAcrossEveryRange) {
    const clap_plugin_params* p = instance->params();
    for (std::uint32_t i = 0; i < p->count(plugin); ++i) {
        clap_param_info info{};
        ASSERT_TRUE(p->get_info(plugin, i, &info));
        // Both ends are included, 41 points in all. On stepped parameters many of them fall
        // between steps, such as 0.05 on Stereo's range of 0 to 2.
        for (int step = 0; step <= 40; ++step) {
            const double value = info.min_value + (info.max_value - info.min_value) * step / 40.0;
            char first[128], second[128];
            ASSERT_TRUE(p->value_to_text(plugin, info.id, value, first, sizeof first));
            double parsed = 0;
            ASSERT_TRUE(p->text_to_value(plugin, info.id, first, &parsed)) << info.name << " " << first;
            ASSERT_TRUE(p->value_to_text(plugin, info.id, parsed, second, sizeof second));
            EXPECT_STREQ(first, second) << info.name << " at " << value;
        }
    }
}

// Nothing activates the plug-in here, so flush alone has to make the values visible to get_value.
// Gain sent as 25 is held to its limit of 20, and the switch sent as 0.6 settles on 1.
TEST_F(Params, InactiveFlushClampsAndPublishesHostValues) {
    const clap_plugin_params* p = instance->params();
    double v = -1;
    ASSERT_TRUE(p->get_value(plugin, LOW_GAIN, &v));
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(p->get_value(plugin, 99, &v));

    test_host::InputEvents in;
    test_host::OutputEvents out;
    in.param_value(0, LOW_GAIN, 25.0);
    in.param_value(0, LOW_ON, 0.6);
    // Same type number as a parameter value but in event space 1 instead of the core space, so it
    // must be ignored; if it were taken, Stereo would drop from 2 to 0.
    clap_event_param_value foreign{};
    foreign.header = {sizeof foreign, 0, 1, CLAP_EVENT_PARAM_VALUE, 0};
    foreign.param_id = STEREO;
    foreign.value = 0;
    in.push(foreign.header);
    // Modulation is an offset and must not change the stored value: Stereo still reads 2 despite
    // an amount of -2.
    clap_event_param_mod mod{};
    mod.header = {sizeof mod, 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_MOD, 0};
    mod.param_id = STEREO;
    mod.amount = -2;
    in.push(mod.header);
    p->flush(plugin, in.list(), out.list());
    ASSERT_TRUE(p->get_value(plugin, LOW_GAIN, &v));
    EXPECT_EQ(v, 20.0);
    ASSERT_TRUE(p->get_value(plugin, LOW_ON, &v));
    EXPECT_EQ(v, 1.0);
    ASSERT_TRUE(p->get_value(plugin, STEREO, &v));
    EXPECT_EQ(v, 2.0);
    // Values that came from the host are not echoed back to it.
    EXPECT_TRUE(out.events().empty());
}

TEST_F(Params, ActiveFlushReachesTheEngineAndTheEditor) {
    // The same change through an active flush and as a block event at time 0
    // gives the same audio; without it the audio differs.
    constexpr clap_id MID_BITS = 15;
    // Activates the given instance, delivers the change by flush, as an event or not at all, then
    // renders one block of a fixed sine and returns the output. The instance is left active.
    auto block_after = [&](const clap_plugin* p, bool flush, bool as_event) {
        EXPECT_TRUE(p->activate(p, 48000, 1, 512));
        const auto* params = static_cast<const clap_plugin_params*>(p->get_extension(p, CLAP_EXT_PARAMS));
        test_host::InputEvents change;
        change.param_value(0, MID_BITS, 3.4);
        test_host::InputEvents none;
        test_host::OutputEvents out;
        // Sent between activate and process, so the very first sample already has to use the new
        // value to match the event at time 0.
        if (flush) params->flush(p, change.list(), out.list());
        test_host::AudioBlock block(2, 256);
        for (auto& channel : block.in)
            for (std::size_t i = 0; i < channel.size(); ++i) channel[i] = 0.6f * std::sin(0.05f * float(i));
        const clap_process process = block.process(256, as_event ? change : none, out);
        EXPECT_EQ(p->process(p, &process), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
        return block.out;
    };
    const auto flushed = block_after(plugin, true, false);
    double v = 0;
    ASSERT_TRUE(instance->params()->get_value(plugin, MID_BITS, &v));
    // The value passes through single precision, so it reads back as 3.4f widened to double, which
    // is not equal to 3.4.
    EXPECT_EQ(v, double(3.4f));
    plugin->deactivate(plugin);

    std::string error;
    // Each further rendering uses a fresh instance, so no engine state left by an earlier block
    // can affect the sample-for-sample comparison.
    auto other = test_host::Instance::create(*library, *host, "labs.zanthe.tarvik", error);
    ASSERT_TRUE(other) << error;
    EXPECT_EQ(block_after(other->plugin(), false, true), flushed);
    auto third = test_host::Instance::create(*library, *host, "labs.zanthe.tarvik", error);
    ASSERT_TRUE(third) << error;
    EXPECT_NE(block_after(third->plugin(), false, false), flushed);
}

}  // namespace
