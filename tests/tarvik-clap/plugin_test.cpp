/*
 * Drives the built plug-in library through its C interface and checks its exports, its description
 * and its behaviour over an instance's life. Two tests open the library on their own and one lists
 * its symbols from a shell, while the `Lifecycle` tests work on the `plugin`, `instance` and
 * `host` supplied by the fixture. Calls made in the wrong state must be refused through their
 * return value, and several of them must also leave a message in the host's log. That log
 * accumulates, so tests that compare it after earlier calls clear it first.
 */
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "plugin_fixture.hpp"

namespace {

TEST(TarvikLibrary, ExportsOnlyClapEntry) {
    const std::string command = "nm -D --defined-only '" + plugin_path() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string symbols;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) symbols += line;
    // `pclose` waits for the command and returns its status, so a missing `nm` or an unreadable
    // library fails here instead of passing for an empty listing.
    ASSERT_EQ(pclose(pipe), 0);
    // One line: "<address> <type> clap_entry".
    EXPECT_EQ(symbols.find('\n'), symbols.size() - 1) << symbols;
    // Needed beside the check above: with no symbols at all, `find` gives `npos` and `size() - 1`
    // wraps round to the same value, so only this line fails. The leading space keeps a longer
    // name that merely ends in `clap_entry` from matching.
    EXPECT_NE(symbols.find(" clap_entry\n"), std::string::npos) << symbols;
}

TEST(TarvikLibrary, DescribesOnePlugin) {
    std::string error;
    auto library = test_host::Library::open(plugin_path(), error);
    ASSERT_TRUE(library) << error;
    const clap_plugin_entry* entry = library->entry();
    EXPECT_EQ(entry->clap_version.major, 1u);
    EXPECT_EQ(entry->clap_version.minor, 2u);
    EXPECT_EQ(entry->clap_version.revision, 2u);
    const clap_plugin_factory* factory = library->factory();
    EXPECT_EQ(factory->get_plugin_count(factory), 1u);
    // Index 1 is the first one past the single plug-in and must give null, not a stray pointer.
    EXPECT_EQ(factory->get_plugin_descriptor(factory, 1), nullptr);
    const clap_plugin_descriptor* d = factory->get_plugin_descriptor(factory, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->id, "labs.zanthe.tarvik");
    EXPECT_STREQ(d->name, "Tarvik");
    EXPECT_STREQ(d->vendor, "Zanthe Labs");
    EXPECT_STREQ(d->version, "0.2.0");
    EXPECT_STREQ(d->url, "");
    EXPECT_STREQ(d->manual_url, "");
    EXPECT_STREQ(d->support_url, "");
    EXPECT_STREQ(d->description, "");
    EXPECT_STREQ(d->features[0], "audio-effect");
    EXPECT_STREQ(d->features[1], "distortion");
    EXPECT_STREQ(d->features[2], "stereo");
    // The feature list has no count, so a host walks it until this null.
    EXPECT_EQ(d->features[3], nullptr);
    EXPECT_EQ(entry->get_factory("clap.plugin-factory.x"), nullptr);
    test_host::Host host;
    // Ids must match in full: a trailing space or another case gives no plug-in. Neither does the
    // right id with a null host.
    EXPECT_EQ(factory->create_plugin(factory, host.clap(), "labs.zanthe.tarvik "), nullptr);
    EXPECT_EQ(factory->create_plugin(factory, host.clap(), "LABS.ZANTHE.TARVIK"), nullptr);
    EXPECT_EQ(factory->create_plugin(factory, nullptr, "labs.zanthe.tarvik"), nullptr);
}

using Lifecycle = PluginFixture;

TEST_F(Lifecycle, PortsAndLatencyAnswerFixedValues) {
    const auto* ports = instance->extension<clap_plugin_audio_ports>(CLAP_EXT_AUDIO_PORTS);
    ASSERT_NE(ports, nullptr);
    for (bool is_input : {true, false}) {
        EXPECT_EQ(ports->count(plugin, is_input), 1u);
        clap_audio_port_info info{};
        ASSERT_TRUE(ports->get(plugin, 0, is_input, &info));
        EXPECT_EQ(info.id, 0u);
        EXPECT_STREQ(info.name, "main");
        EXPECT_EQ(info.flags, CLAP_AUDIO_PORT_IS_MAIN);
        EXPECT_EQ(info.channel_count, 2u);
        EXPECT_STREQ(info.port_type, "stereo");
        EXPECT_EQ(info.in_place_pair, 0u);
        // The count is 1 in both directions, so index 1 is already out of range.
        EXPECT_FALSE(ports->get(plugin, 1, is_input, &info));
    }
    const auto* notes = instance->extension<clap_plugin_note_ports>(CLAP_EXT_NOTE_PORTS);
    ASSERT_NE(notes, nullptr);
    // The note port extension exists but declares no ports, which makes even index 0 a refusal
    // below.
    EXPECT_EQ(notes->count(plugin, true), 0u);
    EXPECT_EQ(notes->count(plugin, false), 0u);
    clap_note_port_info note{};
    EXPECT_FALSE(notes->get(plugin, 0, true, &note));
    const auto* latency = instance->extension<clap_plugin_latency>(CLAP_EXT_LATENCY);
    ASSERT_NE(latency, nullptr);
    EXPECT_EQ(latency->get(plugin), 0u);
    EXPECT_EQ(plugin->get_extension(plugin, "clap.thread-check"), nullptr);
    // An id that merely begins with a known extension's id must not match it.
    EXPECT_EQ(plugin->get_extension(plugin, "clap.params.x"), nullptr);
}

TEST_F(Lifecycle, AudioCallsDoNothingUntilActivated) {
    EXPECT_FALSE(plugin->start_processing(plugin));
    plugin->reset(plugin);
    test_host::AudioBlock block(2, 16);
    clap_process process{};
    process.frames_count = 16;
    process.audio_inputs = &block.input;
    process.audio_outputs = &block.output;
    process.audio_inputs_count = 1;
    process.audio_outputs_count = 1;
    // A marker in the output buffer: if the refused `process` wrote silence or copied the input,
    // the 42 would be gone.
    block.out[0][3] = 42.0f;
    EXPECT_EQ(plugin->process(plugin, &process), CLAP_PROCESS_ERROR);
    EXPECT_EQ(block.out[0][3], 42.0f);
}

TEST_F(Lifecycle, ActivatesAgainAfterDeactivateButNotTwice) {
    ASSERT_TRUE(plugin->activate(plugin, 48000, 1, 512));
    EXPECT_FALSE(plugin->activate(plugin, 48000, 1, 512));
    EXPECT_TRUE(host->logged("activated twice"));
    // The refused second call must leave the first activation intact, so processing can still
    // start.
    EXPECT_TRUE(plugin->start_processing(plugin));
    plugin->stop_processing(plugin);
    plugin->deactivate(plugin);
    // Another sample rate this time, so the second activation can't lean on the settings of the
    // first.
    ASSERT_TRUE(plugin->activate(plugin, 44100, 1, 512));
    plugin->deactivate(plugin);
}

TEST_F(Lifecycle, RefusesRatesTheEngineCannotRunAt) {
    // The engine runs at the rate narrowed to a float: each of these is a
    // double a host could pass, but none is a positive normal float.
    const double refused[] = {0.0, -48000.0, std::nan(""), HUGE_VAL,
                              1e-300 /* 0 as a float */, 1e-40 /* subnormal */, 1e300 /* beyond a float */};
    for (double rate : refused) {
        // Without this, the message left by the previous rate would satisfy the check for the
        // current one.
        host->logs.clear();
        EXPECT_FALSE(plugin->activate(plugin, rate, 1, 512)) << rate;
        EXPECT_TRUE(host->logged("invalid sample rate")) << rate;
        EXPECT_FALSE(plugin->start_processing(plugin)) << "still inactive after " << rate;
    }
    // The extremes that are normal floats run and give finite audio.
    for (double rate : {double(FLT_MIN), double(FLT_MAX)}) {
        // `FLT_MIN` is the smallest normal float, not the most negative one, so both ends of the
        // accepted range are positive.
        ASSERT_TRUE(plugin->activate(plugin, rate, 1, 512)) << rate;
        test_host::AudioBlock block(2, 512);
        for (auto& channel : block.in)
            for (std::size_t i = 0; i < channel.size(); ++i) channel[i] = 0.5f * std::sin(0.05f * float(i));
        test_host::InputEvents in;
        test_host::OutputEvents out;
        const clap_process process = block.process(512, in, out);
        ASSERT_EQ(plugin->process(plugin, &process), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
        for (const auto& channel : block.out)
            for (float s : channel) ASSERT_TRUE(std::isfinite(s)) << rate;
        // The next rate in the loop could not be activated while this one is still active.
        plugin->deactivate(plugin);
    }
}

TEST_F(Lifecycle, WithoutHostLogRefusalsGoToStandardError) {
    // Replaces the fixture's instance with one whose host offers no log.
    open({.log = false});
    ASSERT_TRUE(plugin->activate(plugin, 48000, 1, 512));
    // Capture starts after the successful activation, so the exact comparison below sees nothing
    // but the refusal's own text.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(plugin->activate(plugin, 48000, 1, 512));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "activated twice\n");
    plugin->deactivate(plugin);
}

TEST_F(Lifecycle, CallsAfterDestroyAreRefusedAndReported) {
    // The extension tables are fetched while the instance is alive, because the calls below go
    // through them after `destroy`.
    const auto* notes = instance->extension<clap_plugin_note_ports>(CLAP_EXT_NOTE_PORTS);
    const auto* latency = instance->extension<clap_plugin_latency>(CLAP_EXT_LATENCY);
    const auto* params = instance->params();
    ASSERT_TRUE(notes && latency && params);
    instance->destroy();
    host->logs.clear();
    clap_note_port_info note{};
    EXPECT_EQ(notes->count(plugin, true), 0u);
    EXPECT_FALSE(notes->get(plugin, 0, false, &note));
    EXPECT_EQ(latency->get(plugin), 0u);
    EXPECT_EQ(params->count(plugin), 0u);
    EXPECT_FALSE(plugin->activate(plugin, 48000, 1, 512));
    // Listed in the order of the calls above, since the log is compared entry by entry. A call
    // added there needs its name here at the same place.
    const char* expected[] = {"note_ports.count", "note_ports.get", "latency.get", "params.count", "activate"};
    // One entry per call, no more and no fewer. As an assertion it also keeps the indexing below
    // within the log.
    ASSERT_EQ(host->logs.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(host->logs[i].severity, 5 /* CLAP_LOG_HOST_MISBEHAVING */);
        EXPECT_EQ(host->logs[i].text, std::string("host misbehaving: ") + expected[i] + " called after destroy");
    }
}

TEST(TarvikCalls, BeforeInitAreRefusedAndReported) {
    std::string error;
    auto library = test_host::Library::open(plugin_path(), error);
    ASSERT_TRUE(library) << error;
    test_host::Host host;
    // Created straight from the factory and never given `init`, which is the state under test.
    const clap_plugin* plugin =
        library->factory()->create_plugin(library->factory(), host.clap(), "labs.zanthe.tarvik");
    ASSERT_NE(plugin, nullptr);
    EXPECT_FALSE(plugin->activate(plugin, 48000, 1, 512));
    EXPECT_EQ(plugin->get_extension(plugin, CLAP_EXT_PARAMS), nullptr);
    ASSERT_FALSE(host.logs.empty());
    EXPECT_EQ(host.logs.front().severity, 5 /* CLAP_LOG_HOST_MISBEHAVING */);
    // `activate` was the first call made, so its message must be the first in the log.
    EXPECT_EQ(host.logs.front().text, "host misbehaving: activate called before a successful init");
    // The test holds a bare pointer, so it must destroy the plug-in itself, while the host and the
    // library still exist.
    plugin->destroy(plugin);
}

}  // namespace
