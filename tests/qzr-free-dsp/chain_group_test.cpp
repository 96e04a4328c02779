/*
 * Checks that grouping chains and choosing a vector build leave the output unchanged down to the
 * last bit. The first test runs five chains as a group and again one by one; the second runs six
 * chains as a group in each build this CPU offers and compares with the first build. Chains keep
 * state between blocks and overwrite their buffers, so each side has its own chains and its own
 * copy of the signal, and gets the same ticks.
 */
#include <qzr_free/dsp/crush_chain.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "vector_builds.hpp"

using qzr_free::dsp::Chain;
using qzr_free::dsp::StereoMode;

namespace {

constexpr float SR = 48000.0f;
// 600 is 18 blocks of 32 and a last one of 24, so the end of the run covers a short block.
constexpr std::size_t FRAMES = 600;
// Five chains: more than one group of lanes, and every detector kind mixed.
constexpr unsigned CHAINS = 5;

struct Band {
    bool auto_gain;
    bool range;
    float bits;
};
constexpr Band BANDS[CHAINS] = {{true, false, 3.0f}, {true, true, 4.5f}, {false, true, 2.0f}, {true, true, 6.0f},
                                {true, false, 1.5f}};

std::vector<float> noisy(std::uint32_t seed, double frequency) {
    std::vector<float> out(FRAMES);
    for (std::size_t i = 0; i < FRAMES; ++i) {
        // Unsigned arithmetic wraps at 2^32, so a seed gives the same sequence on each run. The
        // upper 24 bits make a value from -0.5 up to just under 0.5, and the scaling keeps the
        // noise within 0.1 on top of a sine of 0.5.
        seed = seed * 1664525u + 1013904223u;
        const double noise = double(seed >> 8) / double(1 << 24) - 0.5;
        out[i] = float(0.5 * std::sin(6.283185307179586 * frequency * double(i) / SR) + 0.2 * noise);
    }
    return out;
}

std::vector<Chain> chains(StereoMode mode) {
    std::vector<Chain> out(CHAINS, Chain(SR));
    for (unsigned i = 0; i < CHAINS; ++i) {
        out[i].set_stereo_mode(mode);
        out[i].set_auto_gain(BANDS[i].auto_gain);
        out[i].set_range_detect(BANDS[i].range);
        out[i].set_bits(BANDS[i].bits);
        out[i].set_decay(0.002f * float(i + 1));
        out[i].reset();
    }
    return out;
}

void expect_same_bits(const std::vector<float>& a, const std::vector<float>& b) {
    for (std::size_t k = 0; k < a.size(); ++k) {
        // Bits are compared so that equal NaNs match and signed zeros differ. A failed ASSERT
        // leaves this helper, not the calling test.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(a[k]), std::bit_cast<std::uint32_t>(b[k])) << "sample " << k;
    }
}

}  // namespace

// Chains run together must give each chain's own result, lane for lane.
TEST(ChainGroup, RunningTogetherEqualsRunningAlone) {
    for (const StereoMode mode : {StereoMode::Mono, StereoMode::Separate, StereoMode::Linked}) {
        for (const bool stereo : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << ", stereo " << stereo);
            std::vector<Chain> together = chains(mode);
            std::vector<Chain> alone = chains(mode);
            std::vector<std::vector<float>> left_t, right_t;
            for (unsigned i = 0; i < CHAINS; ++i) {
                // Left seeds are 1 to 5 and right seeds 11 to 15, with frequencies from 100 and
                // 170 upwards, so a mixed-up lane or channel shows as a difference.
                left_t.push_back(noisy(i + 1, 100.0 + 300.0 * i));
                right_t.push_back(noisy(i + 11, 170.0 + 210.0 * i));
            }
            std::vector<std::vector<float>> left_a = left_t, right_a = right_t;
            for (std::size_t at = 0; at < FRAMES; at += 32) {
                const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(32, FRAMES - at));
                std::vector<float*> l, r;
                for (unsigned i = 0; i < CHAINS; ++i) {
                    // Each control block of 32 starts with one tick of every chain in both sets; a
                    // tick missed on one side could let them drift apart.
                    together[i].tick();
                    alone[i].tick();
                    l.push_back(left_t[i].data() + at);
                    r.push_back(right_t[i].data() + at);
                    if (stereo) {
                        alone[i].run_two(std::span<float>(left_a[i]).subspan(at, n),
                                         std::span<float>(right_a[i]).subspan(at, n), 0);
                    } else {
                        alone[i].run_one(std::span<float>(left_a[i]).subspan(at, n), 0);
                    }
                }
                if (stereo) {
                    Chain::run_two(together, l, r, n, 0);
                } else {
                    Chain::run_one(together, l, n, 0);
                }
            }
            for (unsigned i = 0; i < CHAINS; ++i) {
                expect_same_bits(left_t[i], left_a[i]);
                // In the one-channel runs the right buffers are not passed to the chains, so they
                // still hold the input on both sides.
                expect_same_bits(right_t[i], right_a[i]);
            }
        }
    }
}

// The AVX2 and AVX-512 builds of the sample loops give the bits of the SSE2 build, over
// every stereo mode and detector and the kernel's grid, curve and smoothing
// branches, with odd samples (infinities, NaN, signed zeros, subnormals) mixed in.
TEST(ChainGroup, EveryBuildGivesTheSameBits) {
    using qzr_free::dsp::VectorBuild;
    // Every build this CPU runs, SSE2 (the reference) first.
    const std::vector<VectorBuild> available = runnable_vector_builds();
    // The first build is the reference, so a single build leaves nothing to compare.
    if (available.size() < 2) GTEST_SKIP() << "AVX2 build not checked on this CPU";
    const unsigned build_count = static_cast<unsigned>(available.size());
    struct Setting {
        bool auto_gain;
        bool range;
        float gamma;
        float bits;
        float smoothing;
        bool symmetric;
    };
    // Bits run from 1 to 16 with whole and fractional values, gamma takes both signs and zero, and
    // smoothing includes both 0 and 1.
    constexpr Setting SETTINGS[] = {
        {false, false, 0.0f, 4.0f, 0.0f, false},  {true, false, 0.3f, 4.5f, 0.3f, true},
        {true, true, -0.5f, 11.3f, 0.7f, false},  {true, true, 0.0f, 1.0f, 1.0f, true},
        {false, false, 0.3f, 2.7f, 0.55f, false}, {true, false, -0.2f, 16.0f, 0.0f, true},
    };
    constexpr unsigned COUNT = sizeof(SETTINGS) / sizeof(SETTINGS[0]);
    // 1e-40f is below the smallest normal float, about 1.18e-38, and so subnormal; 3e38f is close
    // to the largest finite one.
    const float odd[] = {INFINITY, -INFINITY, NAN, 0.0f, -0.0f, 1e-40f, -1e-40f, 3e38f};
    for (const StereoMode mode : {StereoMode::Mono, StereoMode::Separate, StereoMode::Linked}) {
        for (const bool stereo : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << ", stereo " << stereo);
            // Room for three builds: SSE2, AVX2 and AVX-512. A further build in the list would
            // need larger arrays here.
            std::vector<Chain> builds[3];
            std::vector<std::vector<float>> left[3], right[3];
            for (unsigned b = 0; b < build_count; ++b) {
                for (unsigned i = 0; i < COUNT; ++i) {
                    Chain c(SR);
                    c.set_stereo_mode(mode);
                    c.set_auto_gain(SETTINGS[i].auto_gain);
                    c.set_range_detect(SETTINGS[i].range);
                    c.set_gamma(SETTINGS[i].gamma);
                    c.set_bits(SETTINGS[i].bits);
                    c.set_smoothing(SETTINGS[i].smoothing);
                    c.set_symmetric(SETTINGS[i].symmetric);
                    c.set_gain(1.0f + float(i));
                    c.set_decay(0.003f * float(i + 1));
                    c.reset();
                    builds[b].push_back(c);
                    left[b].push_back(noisy(i + 1, 100.0 + 300.0 * i));
                    right[b].push_back(noisy(i + 21, 170.0 + 210.0 * i));
                    // Chain 0 gets odd samples from k = 37, 90, 143 and so on: left[37] = odd[37 %
                    // 8] = 1e-40f and right[18] = odd[40 % 8] = infinity. The step 53 leaves 5
                    // modulo 8, so eight hits in a row use all eight values; chain 5 starts at 222
                    // and has exactly eight, the last at 593.
                    for (std::size_t k = 37 * (i + 1); k < FRAMES; k += 53) {
                        left[b][i][k] = odd[(k + i) % 8];
                        right[b][i][k / 2] = odd[(k + 3) % 8];
                    }
                }
            }
            // Ragged chunks keep the kernels' padded tails in play.
            const unsigned sizes[] = {32, 7, 25, 32, 1, 31};
            std::size_t at = 0;
            for (unsigned step = 0; at < FRAMES; ++step) {
                const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(sizes[step % 6], FRAMES - at));
                // As 7 + 25 = 32, the third size carries on the control block begun by the second,
                // so it starts at position 7 and its chains are not ticked.
                const std::uint32_t position = step % 6 == 2 ? 7 : 0;
                for (unsigned b = 0; b < build_count; ++b) {
                    const VectorBuild build = available[b];
                    std::vector<float*> l, r;
                    for (unsigned i = 0; i < COUNT; ++i) {
                        if (position == 0) builds[b][i].tick();
                        l.push_back(left[b][i].data() + at);
                        r.push_back(right[b][i].data() + at);
                    }
                    if (stereo) {
                        Chain::run_two(builds[b], l, r, n, position, build);
                    } else {
                        Chain::run_one(builds[b], l, n, position, build);
                    }
                }
                at += n;
            }
            // Comparing each other build with build 0 is enough, since builds that equal one
            // reference bit for bit also equal each other.
            for (unsigned b = 1; b < build_count; ++b) {
                for (unsigned i = 0; i < COUNT; ++i) {
                    SCOPED_TRACE(testing::Message() << "build " << int(available[b]) << ", chain " << i);
                    expect_same_bits(left[0][i], left[b][i]);
                    expect_same_bits(right[0][i], right[b][i]);
                }
            }
        }
    }
}
