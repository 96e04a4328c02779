/*
 * Runs audio through the VST3 component and checks the samples, the memory use and the handling of
 * bad host input. The main test feeds one signal and one list of timed changes to this build and
 * to the CLAP build, cut into equal blocks, and wants the same bits from both. run_vst3() and
 * run_clap() do the cutting and turn each change's position in the run into an offset within its
 * block. Both need an instance that is already started, and both leave its filters and values
 * changed, so every run gets a new one.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <test_host/events.hpp>
#include <test_host/host.hpp>

#include "alloc_counter.hpp"
#include "vst3_rig.hpp"

// Gives the same signal on each call because the seed is fixed. The second channel has twice the
// sine frequency and its own noise, so swapped channels would show. Peaks stay within about 0.8.
std::vector<std::vector<float>> test_signal(std::size_t frames) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> noise(-0.3f, 0.3f);
    std::vector<std::vector<float>> out(2, std::vector<float>(frames));
    for (std::size_t c = 0; c < 2; ++c) {
        for (std::size_t i = 0; i < frames; ++i) out[c][i] = 0.5f * std::sin(0.03f * float(i) * float(c + 1)) + noise(rng);
    }
    return out;
}

namespace {

constexpr double RATE = 48000.0;
// Not a multiple of either block size used below, so each run ends on a short block: 112 frames
// with blocks of 256, and 6 with blocks of 37.
constexpr std::size_t FRAMES = 6000;

// Rows of the parameter table: gain, bit depth, crush mode, mix and on of the
// low band, a mid row, the low crossover and the output mix.
constexpr std::size_t LOW_GAIN = 0, LOW_BITS = 3, LOW_MODE = 5, LOW_MIX = 6, LOW_ON = 8, MID_BITS = 14,
                      LOW_XOVER = 33, MIX = 37;

// One parameter change, kept free of the block size so that the same list serves any cutting. Here
// at must be below FRAMES, or no block would pick the change up.
struct Change {
    std::size_t row;
    std::size_t at;  // frame from the start of the run
    double normalized;
};

// Changes inside blocks, on block edges, two on one row in one block, and
// several at one sample.
const std::vector<Change> CHANGES{
    {LOW_GAIN, 10, 0.8},  {LOW_BITS, 300, 0.2}, {LOW_MODE, 301, 1.0},   {LOW_MIX, 301, 0.35},
    {MID_BITS, 512, 0.1}, {LOW_ON, 1500, 0.0},  {LOW_ON, 1700, 1.0},    {LOW_XOVER, 2049, 0.7},
    {LOW_GAIN, 2100, 0.3}, {LOW_GAIN, 2110, 0.95}, {MIX, 3333, 0.6},    {LOW_BITS, 4096, 0.05},
};

std::vector<std::vector<float>> run_vst3(test_host::vst3::Plugin& plugin, std::size_t block,
                                         const std::vector<std::vector<float>>& input) {
    std::vector<std::vector<float>> out(2, std::vector<float>(FRAMES));
    test_host::vst3::ParamChanges changes;
    for (std::size_t start = 0; start < FRAMES; start += block) {
        const std::size_t n = std::min(block, FRAMES - start);
        // The list is reused for each block; without this, earlier changes would be sent again.
        changes.clear();
        for (const Change& c : CHANGES) {
            // The range is half open, so a change on a block edge belongs to the later block. With
            // blocks of 256, the change at 512 goes out at offset 0 of the third block, and those
            // at 2100 and 2110 share a block at offsets 52 and 62.
            if (c.at >= start && c.at < start + n) {
                changes.add(tarvik::PARAMS[c.row].id, std::int32_t(c.at - start), c.normalized);
            }
        }
        const float* in[2] = {input[0].data() + start, input[1].data() + start};
        float* o[2] = {out[0].data() + start, out[1].data() + start};
        // EXPECT, not ASSERT, because the fatal macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_EQ(plugin.process(in, o, std::int32_t(n), &changes), V3_OK);
    }
    return out;
}

// Cuts the run exactly as run_vst3() does, but passes the audio through the block's own buffers.
// The list plains must hold one plain value per entry of CHANGES, in the same order, since both
// are read with the same index.
std::vector<std::vector<float>> run_clap(const clap_plugin* plugin, std::size_t block,
                                         const std::vector<std::vector<float>>& input,
                                         const std::vector<double>& plains) {
    std::vector<std::vector<float>> out(2, std::vector<float>(FRAMES));
    test_host::AudioBlock audio(2, std::uint32_t(block));
    test_host::InputEvents events;
    test_host::OutputEvents sink;
    for (std::size_t start = 0; start < FRAMES; start += block) {
        const std::size_t n = std::min(block, FRAMES - start);
        events.clear();
        for (std::size_t i = 0; i < CHANGES.size(); ++i) {
            const Change& c = CHANGES[i];
            if (c.at >= start && c.at < start + n) {
                events.param_value(std::uint32_t(c.at - start), tarvik::PARAMS[c.row].id, plains[i]);
            }
        }
        for (std::size_t ch = 0; ch < 2; ++ch) std::copy_n(input[ch].data() + start, n, audio.in[ch].begin());
        const clap_process process = audio.process(std::uint32_t(n), events, sink);
        // CLAP has several statuses for success, so only the error status counts as a failure.
        EXPECT_NE(plugin->process(plugin, &process), CLAP_PROCESS_ERROR);
        for (std::size_t ch = 0; ch < 2; ++ch) std::copy_n(audio.out[ch].begin(), n, out[ch].data() + start);
    }
    return out;
}

using Process = Vst3Rig;

TEST_F(Process, OutputIsBitIdenticalToTheClapBuildWithChangesAtSampleOffsets) {
    std::string error;
    auto library = test_host::Library::open(TARVIK_CLAP_PATH, error);
    ASSERT_TRUE(library) << error;
    const auto input = test_signal(FRAMES);
    // The CLAP build gets the plain values this build makes of the normalized ones.
    std::vector<double> plains;
    for (const Change& c : CHANGES) plains.push_back(plain(id_of(c.row), c.normalized));

    // The size 37 moves the changes to other offsets: 2100 and 2110 now fall into two blocks, at
    // 28 and 1.
    for (const std::size_t block : {std::size_t(256), std::size_t(37)}) {
        SCOPED_TRACE(block);
        auto vst3 = another();
        ASSERT_TRUE(vst3->start(RATE, 4096));
        const auto ours = run_vst3(*vst3, block, input);

        test_host::Host host;
        auto clap = test_host::Instance::create(*library, host, "labs.zanthe.tarvik", error);
        ASSERT_TRUE(clap) << error;
        ASSERT_TRUE(clap->plugin()->activate(clap->plugin(), RATE, 1, 4096));
        ASSERT_TRUE(clap->plugin()->start_processing(clap->plugin()));
        const auto theirs = run_clap(clap->plugin(), block, input, plains);
        clap->plugin()->stop_processing(clap->plugin());
        clap->plugin()->deactivate(clap->plugin());

        for (std::size_t ch = 0; ch < 2; ++ch) {
            // Compares bits, so even 0.0 against -0.0 would fail.
            EXPECT_EQ(std::memcmp(ours[ch].data(), theirs[ch].data(), FRAMES * sizeof(float)), 0) << "channel " << ch;
            // Without this, two builds that merely passed the input through would agree as well.
            EXPECT_NE(std::memcmp(ours[ch].data(), input[ch].data(), FRAMES * sizeof(float)), 0) << "channel " << ch;
        }
    }
}

TEST_F(Process, ProcessNeitherAllocatesNorLocks) {
    if (!alloc_counter::available()) GTEST_SKIP() << "the sanitizer runtime owns malloc";
    ASSERT_TRUE(plugin->start(RATE, 512));
    const auto input = test_signal(512);
    std::vector<std::vector<float>> out(2, std::vector<float>(512));
    const float* in[2] = {input[0].data(), input[1].data()};
    float* o[2] = {out[0].data(), out[1].data()};
    test_host::vst3::ParamChanges changes;
    // The changes lie 13 frames apart, so row 37 lands on frame 481 of 512.
    for (std::size_t row = 0; row < tarvik::PARAMS.size(); ++row) changes.add(id_of(row), std::int32_t(row * 13), 0.4);
    // A factory program change rides along: the preset values come from memory made at start.
    v3_param_info info{};
    ASSERT_EQ(controller().get_parameter_info(plugin->controller(), std::int32_t(tarvik::PARAMS.size()), &info), V3_OK);
    changes.add(info.param_id, 200, 1.0);
    // One block runs before the counter is armed, so work done only on the first call is not
    // counted.
    ASSERT_EQ(plugin->process(in, o, 512, &changes), V3_OK);

    alloc_counter::arm();
    // The result is not checked here, so that only process() runs while the counter is armed.
    for (int i = 0; i < 8; ++i) plugin->process(in, o, 512, &changes);
    EXPECT_EQ(alloc_counter::disarm(), 0u);
}

// What a careless host may send must neither crash nor put a non-finite value anywhere.
TEST_F(Process, HostMistakesAreRefusedOrLimited) {
    const auto& processor = plugin->processor_table().proc;
    const auto& component = plugin->component_table().comp;
    // Out of order: no setup before activation, processing before activation.
    EXPECT_EQ(component.set_active(plugin->component(), 1), V3_NOT_INITIALIZED);
    // Filled with ones so that the check below can tell silence written by the refused call from
    // an untouched buffer.
    std::vector<float> left(64, 1.0f), right(64, 1.0f);
    float* out[2] = {left.data(), right.data()};
    EXPECT_NE(plugin->process(nullptr, out, 64, nullptr), V3_OK);
    EXPECT_EQ(left, std::vector<float>(64, 0.0f));
    // Rates the single-precision engine cannot run at.
    for (const double rate : {0.0, -48000.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e300}) {
        // The last rate, 1e300, is finite as a double but far beyond the range of a float.
        v3_process_setup setup{V3_REALTIME, V3_SAMPLE_32, 512, rate};
        EXPECT_NE(processor.setup_processing(plugin->processor(), &setup), V3_OK) << rate;
    }
    v3_process_setup doubles{V3_REALTIME, V3_SAMPLE_64, 512, RATE};
    EXPECT_NE(processor.setup_processing(plugin->processor(), &doubles), V3_OK);
    EXPECT_NE(processor.process(plugin->processor(), nullptr), V3_OK);

    ASSERT_TRUE(plugin->start(RATE, 512));
    test_host::vst3::ParamChanges changes;
    const double inf = std::numeric_limits<double>::infinity();
    changes.add(id_of(LOW_GAIN), 3, std::nan(""));
    changes.add(id_of(LOW_BITS), -50, inf);
    // This offset and the -50 above lie outside the block. Their values must still arrive, as the
    // saved state at the end shows.
    changes.add(id_of(LOW_MIX), 1 << 30, -inf);
    changes.add(id_of(MIX), 10, -1.0);
    // The second point for this row in one block: the first is limited to 0, this one to 1, and
    // the later one must win.
    changes.add(id_of(MIX), 20, 7.0);
    changes.add(999999, 5, 0.5);
    const auto input = test_signal(64);
    const float* in[2] = {input[0].data(), input[1].data()};
    ASSERT_EQ(plugin->process(in, out, 64, &changes), V3_OK);
    for (const float v : left) ASSERT_TRUE(std::isfinite(v));

    // A bus without channel arrays, and no buses at all, still take the changes.
    v3_audio_bus_buffers empty{};
    v3_process_data data{};
    data.symbolic_sample_size = V3_SAMPLE_32;
    data.nframes = 64;
    data.num_input_buses = 1;
    data.num_output_buses = 1;
    data.inputs = &empty;
    data.outputs = &empty;
    data.input_params = changes.get();
    EXPECT_EQ(processor.process(plugin->processor(), &data), V3_OK);
    // With no buses there is nothing to render, and the call only delivers parameter changes.
    data.num_input_buses = data.num_output_buses = 0;
    data.inputs = data.outputs = nullptr;
    EXPECT_EQ(processor.process(plugin->processor(), &data), V3_OK);
    data.symbolic_sample_size = V3_SAMPLE_64;
    EXPECT_NE(processor.process(plugin->processor(), &data), V3_OK);

    plugin->stop();
    // Sets the rig up again by hand, so that the state saved below follows from a single block
    // with these changes. The references processor and component were taken before this and are
    // not used after it.
    Vst3Rig::TearDown();
    Vst3Rig::SetUp();
    ASSERT_TRUE(plugin->start(RATE, 512));
    ASSERT_EQ(plugin->process(in, out, 64, &changes), V3_OK);
    const auto blob = plugin->save();
    ASSERT_FALSE(blob.empty());
    // The NaN was ignored, the infinities and out-of-range values limited.
    auto reader = another();
    ASSERT_EQ(reader->load(blob), V3_OK);
    const auto& ctrl = reader->controller_table().ctrl;
    // The sender's controller was given no value for this row, so it still shows what the row held
    // before the NaN.
    EXPECT_EQ(ctrl.get_parameter_normalised(reader->controller(), id_of(LOW_GAIN)),
              controller().get_parameter_normalised(plugin->controller(), id_of(LOW_GAIN)));
    EXPECT_EQ(ctrl.get_parameter_normalised(reader->controller(), id_of(LOW_BITS)), 1.0);
    EXPECT_EQ(ctrl.get_parameter_normalised(reader->controller(), id_of(LOW_MIX)), 0.0);
    EXPECT_EQ(ctrl.get_parameter_normalised(reader->controller(), id_of(MIX)), 1.0);
}

}  // namespace
