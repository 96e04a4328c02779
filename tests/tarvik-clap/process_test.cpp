/*
 * Drives the plug-in's audio processing call and checks the output samples, the status, the host's
 * log and the parameter values. The fixture activates one instance at 48 kHz. Where a test needs a
 * reference, it makes further fresh instances and gives them the same signal by another route,
 * such as a block cut into pieces, separate buffers or zeros in place of bad samples. Those
 * comparisons are exact, so both sides must start fresh and see the same history of blocks and
 * events. The other tests hold the results against fixed values: error texts, the floating point
 * mode, allocation counts, and finite and normal samples.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#if defined(__x86_64__) || defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <test_host/streams.hpp>

#include "alloc_counter.hpp"
#include "plugin_fixture.hpp"

namespace {

// Parameter ids as events carry them. They start at 1, whereas the index that get_info takes
// starts at 0.
constexpr clap_id LOW_GAIN = 1, LOW_BITS = 4, LOW_ON = 9, MID_BITS = 15, MIX = 37;

// A sine of height 0.5 plus noise within 0.3, so samples stay within about 0.8 of zero. The same
// seed and length give the same samples, which lets two instances be fed equal input.
std::vector<float> signal(std::size_t frames, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> noise(-0.3f, 0.3f);
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) out[i] = 0.5f * std::sin(0.03f * float(i)) + noise(rng);
    return out;
}

// A null event list means no events in, or that nobody reads what comes out.
clap_process_status run(const clap_plugin* plugin, test_host::AudioBlock& block, std::uint32_t frames,
                        const test_host::InputEvents* in = nullptr, test_host::OutputEvents* out = nullptr) {
    // These are built on the first call. The allocation test makes a warm-up run before it starts
    // counting, so their construction cannot show up in its count.
    static test_host::InputEvents empty;
    static test_host::OutputEvents sink;
    const clap_process process = block.process(frames, in ? *in : empty, out ? *out : sink);
    return plugin->process(plugin, &process);
}

struct Process : PluginFixture {
    // The base fixture must come first because it provides the plug-in, and CLAP requires
    // activation before start_processing. Blocks may hold up to 4096 frames; the longest used here
    // are 3000.
    void SetUp() override {
        PluginFixture::SetUp();
        ASSERT_TRUE(plugin->activate(plugin, 48000, 1, 4096));
        ASSERT_TRUE(plugin->start_processing(plugin));
    }
    // A second instance of the same library, active at the same rate.
    std::unique_ptr<test_host::Instance> twin(double rate = 48000) {
        std::string error;
        auto other = test_host::Instance::create(*library, *host, "labs.zanthe.tarvik", error);
        EXPECT_TRUE(other) << error;
        EXPECT_TRUE(other->plugin()->activate(other->plugin(), rate, 1, 4096));
        return other;
    }
    // Channel c takes seed + c, so seed 3 fills the channels from seeds 3 and 4. Since they
    // differ, swapped channels would not pass the comparisons.
    void fill(test_host::AudioBlock& block, unsigned seed) {
        // Copy into the existing buffers: the block's channel pointers refer to them.
        for (std::size_t c = 0; c < block.in.size(); ++c) {
            const auto s = signal(block.in[c].size(), seed + unsigned(c));
            std::copy(s.begin(), s.end(), block.in[c].begin());
        }
    }
};

// Two events share time 0, so both must be in force from the first sample. The other two must take
// effect in mid-block, without the caller splitting anything.
TEST_F(Process, EventsApplyAtTheirSampleAndSameTimeEventsTogether) {
    // One block with events at 0, 0, 50 and 100 equals blocks cut at those times.
    test_host::AudioBlock whole(2, 256);
    fill(whole, 1);
    test_host::InputEvents events;
    events.param_value(0, LOW_ON, 1);
    events.param_value(0, LOW_BITS, 2);
    events.param_value(50, MID_BITS, 3);
    events.param_value(100, LOW_GAIN, 12);
    ASSERT_EQ(run(plugin, whole, 256, &events), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);

    auto other = twin();
    const clap_plugin* p2 = other->plugin();
    // The pieces are 50, 50 and 156 frames long. The second instance keeps its filter state from
    // one piece to the next, as the first does inside its single block.
    const std::uint32_t cuts[] = {0, 50, 100, 256};
    std::vector<std::vector<float>> pieces(2);
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t n = cuts[k + 1] - cuts[k];
        test_host::AudioBlock piece(2, n);
        for (int c = 0; c < 2; ++c) std::copy_n(whole.in[c].begin() + cuts[k], n, piece.in[c].begin());
        // Event times count from the start of the block they come with, so the event at 50 in the
        // whole block becomes time 0 of the second piece.
        test_host::InputEvents at;
        if (k == 0) {
            at.param_value(0, LOW_ON, 1);
            at.param_value(0, LOW_BITS, 2);
        } else if (k == 1) {
            at.param_value(0, MID_BITS, 3);
        } else {
            at.param_value(0, LOW_GAIN, 12);
        }
        ASSERT_EQ(run(p2, piece, n, &at), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
        for (int c = 0; c < 2; ++c) pieces[c].insert(pieces[c].end(), piece.out[c].begin(), piece.out[c].end());
    }
    // Exact equality: an event applied one sample early or late, or filter state lost at a cut,
    // would show as a difference.
    for (int c = 0; c < 2; ++c) EXPECT_EQ(whole.out[c], pieces[c]) << "channel " << c;
}

TEST_F(Process, TheBlockIsCutAtEveryDistinctEventTime) {
    // Each case in one block equals the same events in blocks cut at their times,
    // each event at time 0 of its piece; events at or past the end come last,
    // in a block of no frames.
    struct Event {
        std::uint32_t time;
        clap_id id;
        double value;
    };
    // The cases cover a lone event in mid-block, two at one time followed by one exactly at the
    // end and one beyond it, and events on the second and the last sample. Times must not decrease
    // within a case, because the cuts below are built without sorting.
    const std::vector<std::vector<Event>> cases = {
        {{100, LOW_GAIN, 12}},
        {{100, LOW_ON, 1}, {100, LOW_BITS, 2}, {256, MID_BITS, 3}, {300, MIX, 40}},
        {{1, LOW_ON, 1}, {255, MID_BITS, 2.5}},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const auto& events = cases[k];
        auto first = twin();
        test_host::AudioBlock whole(2, 256);
        fill(whole, 20 + unsigned(k));
        test_host::InputEvents in;
        for (const Event& e : events) in.param_value(e.time, e.id, e.value);
        ASSERT_EQ(run(first->plugin(), whole, 256, &in), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);

        auto second = twin();
        // Times are capped at the block length and repeats dropped. The second case gives 0, 100,
        // 100, 256, 256, 256, which becomes 0, 100, 256. std::unique removes only neighbouring
        // repeats, so this relies on the ascending times.
        std::vector<std::uint32_t> cuts{0};
        for (const Event& e : events) cuts.push_back(std::min<std::uint32_t>(e.time, 256));
        cuts.push_back(256);
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        std::vector<std::vector<float>> pieces(2);
        for (std::size_t c = 0; c < cuts.size(); ++c) {
            const std::uint32_t start = cuts[c];
            // The last cut is 256, so the last piece has no frames. The third case has pieces of
            // 1, 254, 1 and 0 frames.
            const std::uint32_t n = (c + 1 < cuts.size() ? cuts[c + 1] : 256) - start;
            // The buffers hold at least one frame even for the empty piece, while n, the count
            // passed to the plug-in, stays 0.
            test_host::AudioBlock piece(2, std::max<std::uint32_t>(n, 1));
            for (int ch = 0; ch < 2; ++ch) std::copy_n(whole.in[ch].begin() + start, n, piece.in[ch].begin());
            test_host::InputEvents at;
            // The same cap as for the cuts, so the events at 256 and 300 both land in the empty
            // piece.
            for (const Event& e : events)
                if (std::min<std::uint32_t>(e.time, 256) == start) at.param_value(0, e.id, e.value);
            ASSERT_EQ(run(second->plugin(), piece, n, &at), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
            for (int ch = 0; ch < 2; ++ch)
                pieces[ch].insert(pieces[ch].end(), piece.out[ch].begin(), piece.out[ch].begin() + n);
        }
        for (int ch = 0; ch < 2; ++ch) EXPECT_EQ(whole.out[ch], pieces[ch]) << "case " << k << " channel " << ch;
        // Events at or past the end change no sample of this block, so only the value read back
        // shows that they were applied.
        for (const Event& e : events) EXPECT_EQ(first->value(e.id), e.value) << "case " << k << " id " << e.id;
    }
}

// An event beyond the block must not be dropped or held for a later block: its value is in place
// once the call returns.
TEST_F(Process, EventsPastTheBlockEndAreAppliedWithoutAudio) {
    test_host::AudioBlock block(2, 256);
    fill(block, 2);
    test_host::InputEvents events;
    events.param_value(300, LOW_GAIN, 7);
    ASSERT_EQ(run(plugin, block, 256, &events), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
    EXPECT_EQ(instance->value(LOW_GAIN), 7.0);

    // Zero frames: events still apply.
    test_host::InputEvents more;
    more.param_value(0, MIX, 40);
    ASSERT_EQ(run(plugin, block, 0, &more), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
    EXPECT_EQ(instance->value(MIX), 40.0);
}

TEST_F(Process, InPlaceEqualsOutOfPlaceAndInputsStayUntouched) {
    test_host::AudioBlock separate(2, 512);
    fill(separate, 3);
    // Taken before processing, so that a write into the input buffers would be noticed.
    const auto input_copy = separate.in;
    ASSERT_EQ(run(plugin, separate, 512), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
    EXPECT_EQ(separate.in, input_copy);

    auto other = twin();
    test_host::AudioBlock in_place(2, 512);
    for (int c = 0; c < 2; ++c) std::copy(input_copy[c].begin(), input_copy[c].end(), in_place.in[c].begin());
    // Input and output pointers of a channel now name the same memory. The result therefore lands
    // in in_place.in, which is what gets compared below.
    for (int c = 0; c < 2; ++c) in_place.out_ptrs[c] = in_place.in_ptrs[c] = in_place.in[c].data();
    ASSERT_EQ(run(other->plugin(), in_place, 512), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
    EXPECT_EQ(in_place.in, separate.out);
}

TEST_F(Process, MonoInputFeedsStereoOutputWithSilenceOnTheRight) {
    test_host::AudioBlock mono(2, 300);
    fill(mono, 4);
    // The port reports one channel although the block still has a second one full of noise. If the
    // plug-in read that channel anyway, the output would differ from the twin's.
    mono.input.channel_count = 1;
    // NaN equals nothing, itself included, so any right-channel sample the plug-in left unwritten
    // fails the comparison.
    for (auto& s : mono.out[1]) s = std::numeric_limits<float>::quiet_NaN();
    ASSERT_EQ(run(plugin, mono, 300), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);

    auto other = twin();
    test_host::AudioBlock stereo(2, 300);
    // Only the left channel is copied; the right input stays as the block was built.
    std::copy(mono.in[0].begin(), mono.in[0].end(), stereo.in[0].begin());
    ASSERT_EQ(run(other->plugin(), stereo, 300), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
    EXPECT_EQ(mono.out, stereo.out);
}

TEST_F(Process, RefusesBuffersItCannotUse) {
    struct Case {
        bool in32, in64, out32, out64;
        const char* text;
    };
    // In order: 64-bit buffers on both sides, 32-bit input offered beside 64-bit with 64-bit
    // output, 32-bit input with 64-bit output, and an output with no buffer at all.
    const Case cases[] = {
        {false, true, false, true, "expected f32 audio"},
        {true, true, false, true, "expected f32 audio"},
        {true, false, false, true,
         "Invalid channel buffer pairing: attempted to read/write a 32-bit buffer and a 64-bit buffer together"},
        {true, false, false, false, "Invalid port channels buffers: both the data32 and data64 pointers were null"},
    };
    std::vector<double> d(64, 0.0);
    double* d64[2] = {d.data(), d.data()};
    for (const Case& c : cases) {
        test_host::AudioBlock block(2, 64);
        // A marker that a refused call must leave in place.
        block.out[0][0] = 9.0f;
        block.input.data32 = c.in32 ? block.in_ptrs.data() : nullptr;
        block.input.data64 = c.in64 ? d64 : nullptr;
        block.output.data32 = c.out32 ? block.out_ptrs.data() : nullptr;
        block.output.data64 = c.out64 ? d64 : nullptr;
        // The first two cases expect the same text, so an old entry could otherwise satisfy the
        // second one.
        host->logs.clear();
        EXPECT_EQ(run(plugin, block, 64), CLAP_PROCESS_ERROR) << c.text;
        EXPECT_TRUE(host->logged(c.text)) << c.text;
        EXPECT_EQ(block.out[0][0], 9.0f);
    }
}

TEST_F(Process, WithoutAudioPortsEventsStillApply) {
    test_host::InputEvents events;
    events.param_value(0, LOW_GAIN, 3);
    // Zero-initialised, so both port counts are 0 and the buffer pointers are null. The status is
    // then plain CLAP_PROCESS_CONTINUE, as there is no output whose quietness could matter.
    clap_process process{};
    process.frames_count = 32;
    process.in_events = events.list();
    test_host::OutputEvents out;
    process.out_events = out.list();
    EXPECT_EQ(plugin->process(plugin, &process), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ(instance->value(LOW_GAIN), 3.0);
}

#if defined(__x86_64__) || defined(__SSE__)
TEST_F(Process, GivesTheHostItsFloatingPointModeBackOnEveryPath) {
    // In the SSE control register, 0x8000 flushes subnormal results to zero and 0x0040 treats
    // subnormal inputs as zero. The low six bits are sticky exception flags that ordinary
    // arithmetic sets.
    constexpr unsigned FTZ_DAZ = 0x8040, STATUS = 0x3F;
    const unsigned original = _mm_getcsr();
    test_host::AudioBlock block(2, 64);
    fill(block, 9);
    std::vector<double> d(64, 0.0);
    double* d64[2] = {d.data(), d.data()};
    test_host::InputEvents no_events;
    test_host::OutputEvents sink;
    // Success, a refused buffer and a block without ports.
    auto call = [&](int path) {
        clap_process process = block.process(64, no_events, sink);
        if (path == 1) {
            block.output.data32 = nullptr;
            block.output.data64 = d64;
        }
        if (path == 2) process.audio_inputs_count = process.audio_outputs_count = 0;
        const clap_process_status status = plugin->process(plugin, &process);
        block.output.data32 = block.out_ptrs.data();
        block.output.data64 = nullptr;
        return status;
    };
    const clap_process_status expected[] = {CLAP_PROCESS_CONTINUE_IF_NOT_QUIET, CLAP_PROCESS_ERROR,
                                            CLAP_PROCESS_CONTINUE};
    // Trying both modes matters: a plug-in that left its own setting behind could match one of
    // them by chance, but not both.
    for (const unsigned host_mode : {original & ~FTZ_DAZ, original | FTZ_DAZ}) {
        for (int path = 0; path < 3; ++path) {
            _mm_setcsr(host_mode & ~STATUS);
            const clap_process_status status = call(path);
            // Read before anything else can touch the register. The original mode is restored
            // before the checks, so the test framework does not run in the altered one.
            const unsigned after = _mm_getcsr();
            _mm_setcsr(original);
            EXPECT_EQ(status, expected[path]) << path;
            // The exception flags are masked out because computing audio may set them; the rest of
            // the register must match.
            EXPECT_EQ(after & ~STATUS, host_mode & ~STATUS) << "path " << path << " host mode " << host_mode;
        }
    }
}
#endif

TEST_F(Process, NeverAllocatesWhileProcessingOrFlushing) {
    if (!alloc_counter::available()) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
    test_host::AudioBlock block(2, 512);
    fill(block, 5);
    test_host::InputEvents events;
    // Sixteen gain changes per block: time 0 sets 0, time 32 sets 12, time 64 sets 4. Each one
    // splits the block, so the count also covers the splitting.
    for (std::uint32_t t = 0; t < 512; t += 32) events.param_value(t, LOW_GAIN, double(t % 20));
    test_host::OutputEvents out;
    const auto* params = instance->params();
    ASSERT_EQ(run(plugin, block, 512, &events, &out), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);  // warm up
    alloc_counter::arm();
    // Flush and reset are counted with process, since a host may call them on the audio thread.
    for (int i = 0; i < 20; ++i) {
        run(plugin, block, 512, &events, &out);
        params->flush(plugin, events.list(), out.list());
        plugin->reset(plugin);
    }
    EXPECT_EQ(alloc_counter::disarm(), 0u);

    // A state loaded on the main thread reaches the engine as a bulk load at the
    // next block; taking it in allocates nothing either.
    test_host::OutStream saved;
    ASSERT_TRUE(instance->state()->save(plugin, saved.stream()));
    test_host::InStream in(saved.bytes);
    ASSERT_TRUE(instance->state()->load(plugin, in.stream()));
    // Counting starts after the load, so what save and load allocate on the main thread is not
    // held against the audio call.
    alloc_counter::arm();
    run(plugin, block, 512, &events, &out);
    EXPECT_EQ(alloc_counter::disarm(), 0u);
}

TEST_F(Process, EveryOutputSampleIsFiniteAndNormalAcrossRatesAndBlocks) {
    std::mt19937 rng(7);
    const double rates[] = {8000, 12345.678, 44100, 96000, 768000};
    const clap_plugin_params* p = instance->params();
    for (double rate : rates) {
        auto other = twin(rate);
        const clap_plugin* q = other->plugin();
        for (int round = 0; round < 12; ++round) {
            const std::uint32_t frames = 1 + rng() % 3000;
            test_host::AudioBlock block(2, frames);
            fill(block, unsigned(round));
            // Rounds 0, 3, 6 and 9 feed subnormal input, from 0 to 99 times the smallest float,
            // which must not come out as subnormal output.
            if (round % 3 == 0) {
                for (auto& ch : block.in)
                    for (auto& s : ch) s = std::numeric_limits<float>::denorm_min() * float(rng() % 100);
            }
            // An output sample that the plug-in skips stays NaN and fails the finite check.
            for (auto& ch : block.out) std::fill(ch.begin(), ch.end(), std::numeric_limits<float>::quiet_NaN());
            test_host::InputEvents events;
            for (int e = 0; e < 6; ++e) {
                clap_param_info info{};
                // Indexes 0 to 37 cover the 38 parameters. The description is read from the
                // fixture's instance although the events go to the twin, as both come from the
                // same library.
                p->get_info(plugin, rng() % 38, &info);
                const double span = info.max_value - info.min_value;
                // Values reach one span beyond either limit: a range of 0 to 20 yields -20 up to
                // 39.94. The plug-in must cope with settings outside its limits.
                events.param_value(std::uint32_t(rng() % frames), info.id,
                                   info.min_value - span + 3 * span * (rng() % 1000) / 1000.0);
            }
            // Hosts send events in time order.
            test_host::InputEvents sorted;
            // Sorting pairs of time and index keeps events that share a time in the order they
            // were made.
            std::vector<std::pair<std::uint32_t, int>> order;
            for (std::size_t e = 0; e < events.size(); ++e)
                order.push_back({events.list()->get(events.list(), std::uint32_t(e))->time, int(e)});
            std::sort(order.begin(), order.end());
            for (auto [t, e] : order) sorted.push(*events.list()->get(events.list(), std::uint32_t(e)));
            ASSERT_EQ(run(q, block, frames, &sorted), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
            for (auto& ch : block.out) {
                for (float s : ch) {
                    ASSERT_TRUE(std::isfinite(s)) << rate;
                    ASSERT_TRUE(s == 0.0f || std::fpclassify(s) == FP_NORMAL) << rate;
                }
            }
            // A restart midway, so the last five rounds run on an instance that was reset,
            // deactivated and activated again.
            if (round == 6) {
                q->reset(q);
                q->deactivate(q);
                ASSERT_TRUE(q->activate(q, rate, 1, 4096));
            }
        }
    }
}

// A NaN or infinite input sample reaches the output as a zero sample would, and
// leaves nothing behind in the filters: the blocks after it are the clean twin's.
TEST_F(Process, NonFiniteInputSamplesActAsSilenceAndLeaveNothingBehind) {
    auto other = twin();
    const clap_plugin* clean = other->plugin();
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    // Round 0 is clean and round 1 carries the bad samples. Rounds 2 and 3 are clean again and
    // would show anything left in the filters.
    for (unsigned round = 0; round < 4; ++round) {
        test_host::AudioBlock hit(2, 512), twin_block(2, 512);
        fill(hit, round);
        fill(twin_block, round);
        if (round == 1) {
            for (std::size_t i = 0; i < 3; ++i) {
                // NaN goes to the left channel at frame 100, infinity to the right at 250 and
                // minus infinity to the left at 400. The twin gets zeros at the same places.
                hit.in[i % 2][100 + 150 * i] = bad[i];
                twin_block.in[i % 2][100 + 150 * i] = 0.0f;
            }
        }
        ASSERT_EQ(run(plugin, hit, 512), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
        ASSERT_EQ(run(clean, twin_block, 512), CLAP_PROCESS_CONTINUE_IF_NOT_QUIET);
        for (std::size_t c = 0; c < 2; ++c) {
            for (std::size_t i = 0; i < 512; ++i) {
                // Checked apart from equality because two equal infinities would pass the
                // comparison.
                ASSERT_TRUE(std::isfinite(hit.out[c][i])) << "round " << round << ", channel " << c << ", frame " << i;
                ASSERT_EQ(hit.out[c][i], twin_block.out[c][i])
                    << "round " << round << ", channel " << c << ", frame " << i;
            }
        }
    }
}

}  // namespace
