/*
 * Runs the same signal along two paths and demands identical bits: split_and_run_one() does the
 * band split and the chains in one call, while the other path calls split_block() and then
 * Chain::run_one(). Each path has its own crossover and chains, which carry state from block to
 * block, so both must get the same ticks, retuning and block sizes in the same order.
 */
#include <qzr_free/dsp/band_chains.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "vector_builds.hpp"

using qzr_free::dsp::Chain;
using qzr_free::dsp::ThreeBand;
using qzr_free::dsp::VectorBuild;

namespace {

constexpr float SR = 48000.0f;
constexpr std::size_t FRAMES = 700;

// Off switches auto gain off; Peak and Range both switch it on and differ in set_range_detect().
enum class Detect { Off, Peak, Range };

std::array<Chain, 3> chains(const std::array<Detect, 3>& detect) {
    std::array<Chain, 3> out{Chain(SR), Chain(SR), Chain(SR)};
    // The bands differ in their settings: gamma -0.2, 0 and 0.2, bits 3, 4.5 and 6, smoothing 0,
    // 0.3 and 0.6. Both sets in the test come from these same calls, so they start equal.
    for (unsigned b = 0; b < 3; ++b) {
        out[b].set_auto_gain(detect[b] != Detect::Off);
        out[b].set_range_detect(detect[b] == Detect::Range);
        out[b].set_gamma(0.2f * float(b) - 0.2f);
        out[b].set_bits(3.0f + 1.5f * float(b));
        out[b].set_smoothing(0.3f * float(b));
        out[b].set_gain(1.0f + float(b));
        out[b].set_decay(0.004f * float(b + 1));
        out[b].reset();
    }
    return out;
}

}  // namespace

// The fused loop gives the bits of the split followed by the chains' own run, in
// every build, for every mix of detector kinds across the bands, through ragged
// blocks at odd control-block offsets and a retuning.
TEST(BandChains, SplitAndRunOneEqualsSplitThenRun) {
    const std::array<Detect, 3> mixes[] = {
        {Detect::Range, Detect::Range, Detect::Range}, {Detect::Peak, Detect::Peak, Detect::Peak},
        {Detect::Peak, Detect::Range, Detect::Off},    {Detect::Off, Detect::Off, Detect::Off},
        {Detect::Off, Detect::Peak, Detect::Range},
    };
    std::vector<float> in(FRAMES);
    for (std::size_t i = 0; i < FRAMES; ++i) {
        // A slow and a fast sine with a spike of 0.5 at each 89th sample. 89 shares no factor with
        // the 128 frames of one round of block sizes, so the spikes land at changing places in the
        // blocks.
        in[i] = float(0.6 * std::sin(0.013 * double(i)) + 0.3 * std::sin(0.9 * double(i)) + (i % 89 == 0 ? 0.5 : 0.0));
    }
    for (const VectorBuild build : runnable_vector_builds()) {
        for (const auto& mix : mixes) {
            SCOPED_TRACE(testing::Message() << "build " << int(build) << ", detectors "
                                            << int(mix[0]) << int(mix[1]) << int(mix[2]));
            ThreeBand fused_xo(150.0f, 3000.0f, SR);
            ThreeBand own_xo = fused_xo;
            std::array<Chain, 3> fused = chains(mix);
            std::array<Chain, 3> own = chains(mix);
            // One round is 128 frames. The 7 and 25 share one control block, 7 + 25 = 32, so the
            // third size starts at position 7 and gets no tick; the others start at 0. After five
            // rounds 60 of the 700 frames are left: 32, 7 and a last block cut from 25 to 21.
            const unsigned sizes[] = {32, 7, 25, 32, 1, 31};
            std::size_t at = 0;
            for (unsigned step = 0; at < FRAMES; ++step) {
                const auto n = static_cast<std::uint32_t>(std::min<std::size_t>(sizes[step % 6], FRAMES - at));
                const std::uint32_t position = step % 6 == 2 ? 7 : 0;
                // Step 9 comes at frame 192, well into the run; both crossovers must change before
                // the same block.
                if (step == 9) {
                    fused_xo.set_frequencies(600.0f, 900.0f);
                    own_xo.set_frequencies(600.0f, 900.0f);
                }
                if (position == 0) {
                    for (unsigned b = 0; b < 3; ++b) {
                        fused[b].tick();
                        own[b].tick();
                    }
                }
                float fused_dry[3][32], fused_wet[3][32], own_dry[3][32], own_wet[3][32];
                float* const fd[3] = {fused_dry[0], fused_dry[1], fused_dry[2]};
                float* const fw[3] = {fused_wet[0], fused_wet[1], fused_wet[2]};
                float* const ow[3] = {own_wet[0], own_wet[1], own_wet[2]};
                qzr_free::dsp::split_and_run_one(fused_xo, fused, in.data() + at, fd, fw, n, position, build);
                own_xo.split_block(in.data() + at, own_dry[0], own_dry[1], own_dry[2], n, build);
                // run_one() works in place, so the dry bands are copied first and stay available
                // for the comparison.
                for (unsigned b = 0; b < 3; ++b) std::copy_n(own_dry[b], n, own_wet[b]);
                Chain::run_one(own, ow, n, position, build);
                for (unsigned b = 0; b < 3; ++b) {
                    for (unsigned k = 0; k < n; ++k) {
                        // Comparing bits tells 0.0 from -0.0 and lets equal NaNs match, which a
                        // float comparison would not do.
                        ASSERT_EQ(std::bit_cast<std::uint32_t>(fused_dry[b][k]), std::bit_cast<std::uint32_t>(own_dry[b][k]))
                            << "band " << b << ", frame " << at + k;
                        ASSERT_EQ(std::bit_cast<std::uint32_t>(fused_wet[b][k]), std::bit_cast<std::uint32_t>(own_wet[b][k]))
                            << "band " << b << ", frame " << at + k;
                    }
                }
                at += n;
            }
        }
    }
}
