#include <qzr_free/dsp/crush_chain.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

using qzr_free::dsp::Chain;
using qzr_free::dsp::StereoMode;

namespace {

constexpr float SR = 48000.0f;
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
                left_t.push_back(noisy(i + 1, 100.0 + 300.0 * i));
                right_t.push_back(noisy(i + 11, 170.0 + 210.0 * i));
            }
            std::vector<std::vector<float>> left_a = left_t, right_a = right_t;
            for (std::size_t at = 0; at < FRAMES; at += 32) {
                const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(32, FRAMES - at));
                std::vector<float*> l, r;
                for (unsigned i = 0; i < CHAINS; ++i) {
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
                expect_same_bits(right_t[i], right_a[i]);
            }
        }
    }
}
