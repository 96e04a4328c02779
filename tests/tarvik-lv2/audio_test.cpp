#include <sndfile.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <test_host/events.hpp>
#include <test_host/host.hpp>

#include "alloc_counter.hpp"
#include "command.hpp"
#include "lv2_rig.hpp"
#include "requirement.hpp"

namespace {

constexpr int RATE = 48000;

// Interleaved stereo samples of a file, or nothing when it cannot be read.
std::vector<float> read_samples(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return {};
    std::vector<float> out(std::size_t(info.frames) * std::size_t(info.channels));
    sf_readf_float(file, out.data(), info.frames);
    sf_close(file);
    return out;
}

void write_input(const std::string& path, std::size_t frames) {
    SF_INFO info{};
    info.samplerate = RATE;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> noise(-0.2f, 0.2f);
    std::vector<float> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[2 * i] = 0.6f * std::sin(0.011f * float(i)) + noise(rng);
        samples[2 * i + 1] = 0.5f * std::sin(0.037f * float(i)) + noise(rng);
    }
    sf_writef_float(file, samples.data(), sf_count_t(frames));
    sf_close(file);
}

// Bit for bit, with the first differing sample named.
void expect_same_bits(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    ASSERT_FALSE(want.empty());
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(got[i]), std::bit_cast<std::uint32_t>(want[i]))
            << "sample " << i / 2 << " channel " << i % 2 << ": " << got[i] << " instead of " << want[i];
    }
}

struct Setting {
    const char* name;
    const char* text;  // as tarvik-render takes it
};
// A setting of every kind: a toggle, a choice, skewed and bipolar knobs.
constexpr Setting SETTINGS[] = {
    {"Low On", "On"},      {"Low Bit Depth", "3"}, {"Mid Gamma", "2"},
    {"Stereo", "Separate"}, {"High Decay", "700"}, {"Mix", "80"},
};

// The port symbol and the plain value the text stands for, as the LV2 tools take them.
std::pair<std::string, std::string> port_setting(const Setting& s) {
    for (const auto& spec : tarvik::PARAMS) {
        if (spec.name != s.name) continue;
        char value[32];
        std::snprintf(value, sizeof value, "%.9g", double(spec.parse(s.text).value()));
        return {std::string(spec.symbol), value};
    }
    ADD_FAILURE() << "no parameter " << s.name;
    return {};
}

struct OfflineTools : TempDirTest {
    void SetUp() override {
        TempDirTest::SetUp();
        write_input(path("in.wav"), 4001);
    }
    std::vector<float> clap(unsigned block) {
        std::string command = std::string(TARVIK_RENDER) + " " + path("in.wav") + " -o " + path("clap.wav") +
                              " --plugin " + TARVIK_CLAP_PATH + " --block " + std::to_string(block);
        for (const Setting& s : SETTINGS) command += std::string(" --set '") + s.name + "=" + s.text + "'";
        const Outcome outcome = run_command(command);
        EXPECT_EQ(outcome.code, 0) << outcome.out;
        return read_samples(path("clap.wav"));
    }
    // The LV2 tools find the bundle through LV2_PATH, as they would in ~/.lv2.
    std::string lv2_path() const { return "LV2_PATH=" + std::string(TARVIK_LV2_BUNDLE) + "/.. "; }
};

TEST_F(OfflineTools, Lv2fileGivesTheClapBuildsSamplesAtEveryBlockSize) {
    if (!OUTSIDE_HOSTS_CAN_LOAD) GTEST_SKIP() << SANITIZED_SKIP;
    if (run_command("command -v lv2file").code != 0) TARVIK_MISSING("lv2file (Debian package lv2file; scripts/setup.sh installs it)");
    for (const unsigned block : {256u, 37u}) {
        SCOPED_TRACE("block " + std::to_string(block));
        std::string command = lv2_path() + "lv2file --ignore-clipping -i " + path("in.wav") + " -o " + path("lv2.wav") +
                              " -b " + std::to_string(block);
        for (const Setting& s : SETTINGS) {
            const auto [symbol, value] = port_setting(s);
            command += " -p " + symbol + ":" + value;
        }
        const Outcome outcome = run_command(command + " " + TARVIK_URI);
        ASSERT_EQ(outcome.code, 0) << outcome.out;
        expect_same_bits(read_samples(path("lv2.wav")), clap(block));
    }
}

// lv2apply offers the plug-in no feature at all.
TEST_F(OfflineTools, Lv2applyWithoutHostFeaturesGivesTheClapBuildsSamples) {
    if (!OUTSIDE_HOSTS_CAN_LOAD) GTEST_SKIP() << SANITIZED_SKIP;
    if (run_command("command -v lv2apply").code != 0) TARVIK_MISSING("lv2apply (Debian package lilv-utils; scripts/setup.sh installs it)");
    std::string command = lv2_path() + "lv2apply -i " + path("in.wav") + " -o " + path("lv2.wav");
    for (const Setting& s : SETTINGS) {
        const auto [symbol, value] = port_setting(s);
        command += " -c " + symbol + " " + value;
    }
    const Outcome outcome = run_command(command + " " + TARVIK_URI);
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    expect_same_bits(read_samples(path("lv2.wav")), clap(512));
}

// lv2bench offers no feature either, and runs every block size it is given.
TEST_F(OfflineTools, Lv2benchRunsThePluginWithoutHostFeatures) {
    if (!OUTSIDE_HOSTS_CAN_LOAD) GTEST_SKIP() << SANITIZED_SKIP;
    if (run_command("command -v lv2bench").code != 0) TARVIK_MISSING("lv2bench (Debian package lilv-utils; scripts/setup.sh installs it)");
    const Outcome outcome = run_command(lv2_path() + "lv2bench -b 37 -n 4810 " + TARVIK_URI);
    EXPECT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_NE(outcome.out.find(TARVIK_URI), std::string::npos) << outcome.out;
}

// The same signal through both builds, block by block, in this process.
struct BothBuilds : testing::Test {
    void SetUp() override {
        std::string error;
        library = test_host::Library::open(TARVIK_CLAP_PATH, error);
        ASSERT_TRUE(library) << error;
        instance = test_host::Instance::create(*library, host, "labs.zanthe.tarvik", error);
        ASSERT_TRUE(instance) << error;
        ASSERT_NE(world.plugin(), nullptr);
    }
    static std::vector<float> signal(std::size_t frames, unsigned seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> noise(-0.3f, 0.3f);
        std::vector<float> out(frames);
        for (std::size_t i = 0; i < frames; ++i) out[i] = 0.5f * std::sin(0.02f * float(seed + i)) + noise(rng);
        return out;
    }
    // Runs `frames` of the shared signal through the LV2 instance; appends its output.
    static void run_lv2(Lv2Instance& lv2, std::size_t at, std::uint32_t frames, std::vector<float>& out) {
        for (int c = 0; c < 2; ++c) {
            const auto s = signal(at + frames, unsigned(c + 1));
            std::copy(s.begin() + std::ptrdiff_t(at), s.end(), lv2.in[std::size_t(c)].begin());
        }
        lv2.run(frames);
        for (int c = 0; c < 2; ++c) out.insert(out.end(), lv2.out[std::size_t(c)].begin(), lv2.out[std::size_t(c)].begin() + frames);
    }
    void run_clap(std::size_t at, std::uint32_t frames, const test_host::InputEvents& events, std::vector<float>& out) {
        test_host::AudioBlock block(2, frames);
        for (int c = 0; c < 2; ++c) {
            const auto s = signal(at + frames, unsigned(c + 1));
            std::copy(s.begin() + std::ptrdiff_t(at), s.end(), block.in[std::size_t(c)].begin());
        }
        test_host::OutputEvents sink;
        const clap_process process = block.process(frames, events, sink);
        ASSERT_EQ(instance->plugin()->process(instance->plugin(), &process), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
        for (int c = 0; c < 2; ++c) out.insert(out.end(), block.out[std::size_t(c)].begin(), block.out[std::size_t(c)].begin() + frames);
    }

    test_host::Host host{test_host::Host::Offer{.log = true, .params = true, .gui = false, .timer = false}};
    std::unique_ptr<test_host::Library> library;
    std::unique_ptr<test_host::Instance> instance;
    World world;
};

TEST_F(BothBuilds, ASettingsChangeBetweenBlocksMatchesAnEventAtTheBlockStart) {
    // Before activation: Low on at 3 bits in both builds.
    test_host::InputEvents before;
    before.param_value(0, 9, 1);
    before.param_value(0, 4, 3);
    test_host::OutputEvents ignored;
    instance->params()->flush(instance->plugin(), before.list(), ignored.list());
    const clap_plugin* plugin = instance->plugin();
    ASSERT_TRUE(plugin->activate(plugin, RATE, 1, 4096));
    ASSERT_TRUE(plugin->start_processing(plugin));

    Lv2Instance lv2(world, RATE, 4096);  // no host features at all
    ASSERT_TRUE(lv2);
    lv2.set("Low On", 1);
    lv2.set("Low Bit Depth", 3);
    lv2.activate();

    std::vector<float> from_clap, from_lv2;
    std::size_t at = 0;
    const std::uint32_t blocks[] = {256, 37, 37, 256, 37, 300};
    for (std::size_t k = 0; k < std::size(blocks); ++k) {
        test_host::InputEvents events;
        if (k == 2) {  // bits, gain, solo and the crossover move at the third block
            events.param_value(0, 4, 6.5);
            events.param_value(0, 1, 12);
            events.param_value(0, 38, 1);
            events.param_value(0, 34, 450);
            lv2.set("Low Bit Depth", 6.5f);
            lv2.set("Low Gain", 12);
            lv2.set("Solo", 1);
            lv2.set("Low Xover", 450);
        }
        if (k == 4) {  // and back, with the global mix
            events.param_value(0, 38, 0);
            events.param_value(0, 37, 25);
            lv2.set("Solo", 0);
            lv2.set("Mix", 25);
        }
        run_clap(at, blocks[k], events, from_clap);
        run_lv2(lv2, at, blocks[k], from_lv2);
        at += blocks[k];
    }
    expect_same_bits(from_lv2, from_clap);
    plugin->stop_processing(plugin);
    plugin->deactivate(plugin);
}

// Port values the host may leave in the ports reach the engine clamped, or not
// at all: each bad value sounds exactly like the good one beside it.
TEST_F(BothBuilds, BadControlValuesAreClampedOrIgnored) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float bad;
        float same_as;
    } cases[] = {
        {"Low Gain", nan, 5.0f},         // NaN keeps the value the port held before
        {"Low Gain", inf, 20.0f},        {"Low Gain", -inf, 0.0f},
        {"Low Bit Depth", 1e30f, 16.0f}, {"Stereo", 7.0f, 2.0f},
        {"Low On", 0.4f, 0.0f},          {"Solo", 1.5f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(c.bad));
        std::vector<float> bad_out, good_out;
        for (const bool bad : {true, false}) {
            Lv2Instance lv2(world, RATE, 512);
            ASSERT_TRUE(lv2);
            lv2.set("Low On", 1);
            lv2.set(c.name, 5.0f);
            lv2.activate();
            auto& out = bad ? bad_out : good_out;
            run_lv2(lv2, 0, 128, out);
            lv2.set(c.name, bad ? c.bad : c.same_as);
            run_lv2(lv2, 128, 512, out);
            run_lv2(lv2, 640, 512, out);
        }
        for (const float s : bad_out) ASSERT_TRUE(std::isfinite(s));
        expect_same_bits(bad_out, good_out);
    }
}

TEST_F(BothBuilds, UnconnectedPortsAreSurvived) {
    Lv2Instance lv2(world, RATE, 256);
    ASSERT_TRUE(lv2);
    // A control port, the left input and the right output left without memory.
    lv2.connect(FIRST_PARAM_PORT + 3, nullptr);
    lv2.connect(0, nullptr);
    lv2.connect(3, nullptr);
    lv2.activate();
    std::vector<float> out;
    run_lv2(lv2, 0, 256, out);
    run_lv2(lv2, 256, 256, out);
    for (const float s : lv2.out[0]) EXPECT_TRUE(std::isfinite(s));
    // The left channel had no input: it plays the crush of silence, which is silence.
    EXPECT_EQ(*std::max_element(lv2.out[0].begin(), lv2.out[0].end()), 0.0f);
}

TEST_F(BothBuilds, RunAllocatesNothing) {
    if (!alloc_counter::available()) GTEST_SKIP() << "the sanitizer runtime owns malloc";
    Lv2Instance lv2(world, RATE, 512);
    ASSERT_TRUE(lv2);
    lv2.activate();
    std::vector<float> out;
    out.reserve(1 << 16);
    alloc_counter::arm();
    for (int k = 0; k < 8; ++k) {
        lv2.controls[3] = float(1 + k);  // a change every block
        lv2.controls[36] = float(10 * k);
        lv2.run(512);
    }
    EXPECT_EQ(alloc_counter::disarm(), 0u);
}

}  // namespace

// Hosts such as Ardour run the plug-in at its defaults and set the session's
// values a few blocks later: once the change has settled, it must sound
// exactly like a plug-in started at those values (bit depth and crossover
// used to stall a few units in the last place short of their settings).
TEST_F(BothBuilds, AChangeSettlesOnTheSameSamplesAsAStartThere) {
    const std::pair<const char*, float> settings[] = {{"Low Bit Depth", 3.0f}, {"Mid Bit Depth", 15.5f},
                                                      {"Low Xover", 450.0f},   {"High Xover", 9000.0f},
                                                      {"High Gain", 17.0f}};
    std::vector<float> moved_out, started_out;
    Lv2Instance moved(world, RATE, 4096);
    ASSERT_TRUE(moved);
    for (const char* band : {"Low On", "Mid On", "High On"}) moved.set(band, 1);
    moved.activate();
    moved.run(1024);
    for (const auto& [name, value] : settings) moved.set(name, value);
    for (int i = 0; i < 4; ++i) moved.run(4096);  // 340 ms of silence: well settled

    Lv2Instance started(world, RATE, 4096);
    ASSERT_TRUE(started);
    for (const char* band : {"Low On", "Mid On", "High On"}) started.set(band, 1);
    for (const auto& [name, value] : settings) started.set(name, value);
    started.activate();
    run_lv2(moved, 0, 4096, moved_out);
    run_lv2(started, 0, 4096, started_out);
    expect_same_bits(moved_out, started_out);
}
