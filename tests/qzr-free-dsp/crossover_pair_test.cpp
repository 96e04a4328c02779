/*
 * Holds the two-channel and block forms of the ThreeBand split to the exact bits of its one-sample
 * split, in each build that runnable_vector_builds returns. Both tests copy the crossovers before
 * the first sample, feed both sides the same input and compare all three bands. Filter state
 * carries over from call to call, so a retune has to reach both sides at the same sample.
 */
#include <qzr_free/dsp/crossover.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "vector_builds.hpp"

using qzr_free::dsp::ThreeBand;
using qzr_free::dsp::VectorBuild;

namespace {

}  // namespace

// Two channels split side by side give the bits of splitting each on its own,
// through retuning and with channels tuned apart, in every vector build.
TEST(CrossoverPair, SplitTwoEqualsSplitPerChannel) {
    for (const VectorBuild build : runnable_vector_builds()) {
        SCOPED_TRACE(testing::Message() << "build " << int(build));
        constexpr float SR = 48000.0f;
        constexpr unsigned N = 500;
        ThreeBand pair[2] = {ThreeBand(150.0f, 2000.0f, SR), ThreeBand(300.0f, 5000.0f, SR)};
        ThreeBand own[2] = {pair[0], pair[1]};
        std::vector<float> in[2] = {std::vector<float>(N), std::vector<float>(N)};
        for (unsigned i = 0; i < N; ++i) {
            in[0][i] = float(0.7 * std::sin(0.05 * i) + 0.2 * std::sin(1.9 * i));
            // Unit impulses at samples 0, 97 and on up to 485 break the cosine. The two inputs
            // differ, so swapped channels would show.
            in[1][i] = i % 97 == 0 ? 1.0f : float(0.3 * std::cos(0.31 * i));
        }
        std::vector<float> out[2][3];
        for (auto& channel : out) {
            for (auto& band : channel) band.assign(N, 0.0f);
        }
        for (unsigned at = 0; at < N; at += 50) {
            // Only channel 0 is retuned. The position must be a multiple of the block size of 50,
            // or this branch would never run.
            if (at == 250) {
                pair[0].set_frequencies(90.0f, 7000.0f);
            }
            const float* const from[2] = {in[0].data() + at, in[1].data() + at};
            float* const low[2] = {out[0][0].data() + at, out[1][0].data() + at};
            float* const mid[2] = {out[0][1].data() + at, out[1][1].data() + at};
            float* const high[2] = {out[0][2].data() + at, out[1][2].data() + at};
            ThreeBand::split_two(pair[0], pair[1], from, low, mid, high, 50, build);
        }
        for (unsigned c = 0; c < 2; ++c) {
            for (unsigned i = 0; i < N; ++i) {
                // Channel 0 can run to its end before channel 1 starts, as each crossover here
                // sees one channel only. The retune still falls just before sample 250.
                if (i == 250 && c == 0) own[0].set_frequencies(90.0f, 7000.0f);
                const ThreeBand::Bands b = own[c].split(in[c][i]);
                const float expected[3] = {b.low, b.mid, b.high};
                for (unsigned band = 0; band < 3; ++band) {
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(out[c][band][i]), std::bit_cast<std::uint32_t>(expected[band]))
                        << "channel " << c << ", band " << band << ", sample " << i;
                }
            }
        }
    }
}

// One channel split a block at a time gives the bits of splitting sample by
// sample, for blocks of one, two and many samples and through retuning, in
// every vector build.
TEST(CrossoverPair, SplitBlockEqualsSplitPerSample) {
    for (const VectorBuild build : runnable_vector_builds()) {
        SCOPED_TRACE(testing::Message() << "build " << int(build));
        constexpr float SR = 44100.0f;
        constexpr unsigned N = 700;
        ThreeBand block(120.0f, 3000.0f, SR);
        ThreeBand own = block;
        std::vector<float> in(N);
        for (unsigned i = 0; i < N; ++i) in[i] = float(0.6 * std::sin(0.07 * i) + 0.3 * std::sin(2.3 * i));
        std::vector<float> out[3] = {std::vector<float>(N), std::vector<float>(N), std::vector<float>(N)};
        // The sizes add up to 139, so five full rounds reach sample 695. The last round takes 1, 2
        // and then only 2 of the 32, cut by the min to end at 700.
        const unsigned sizes[] = {1, 2, 32, 5, 31, 1, 64, 3};
        unsigned at = 0;
        for (unsigned k = 0; at < N; ++k) {
            const unsigned n = std::min(sizes[k % 8], N - at);
            // Block 9 starts at sample 140. The high frequency asked for lies below the low one,
            // so the retune also meets the limit that keeps high an octave above low, here 1400
            // Hz.
            if (k == 9) block.set_frequencies(700.0f, 500.0f);
            if (k == 9) own.set_frequencies(700.0f, 500.0f);
            block.split_block(in.data() + at, out[0].data() + at, out[1].data() + at, out[2].data() + at, n, build);
            for (unsigned i = at; i < at + n; ++i) {
                const ThreeBand::Bands b = own.split(in[i]);
                const float expected[3] = {b.low, b.mid, b.high};
                for (unsigned band = 0; band < 3; ++band) {
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(out[band][i]), std::bit_cast<std::uint32_t>(expected[band]))
                        << "band " << band << ", sample " << i;
                }
            }
            at += n;
        }
    }
}
