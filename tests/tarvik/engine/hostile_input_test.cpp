// Samples and settings at the ends of what floats can hold: a bad sample acts as
// silence and leaves nothing behind, and no setting lets finite input drive a
// filter, detector or smoother into infinity or not-a-number.
#include <tarvik/engine.hpp>
#include <tarvik/params.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <vector>

namespace {

using tarvik::PARAMS;
using tarvik::TarvikEngine;

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NAN_ = std::numeric_limits<float>::quiet_NaN();
constexpr float BIG = std::numeric_limits<float>::max();

enum : std::uint32_t { GAIN = 0, AUTO_GAIN = 1, LEVEL = 7, ON = 8, DETECT = 9, DECAY = 10 };
enum : std::uint32_t { LOW_XOVER = 33, HIGH_XOVER = 34, STEREO = 35, MIX = 36 };

std::vector<float> noise(std::size_t n, std::uint32_t seed, float amplitude) {
    std::vector<float> out(n);
    for (float& v : out) {
        seed = seed * 1664525u + 1013904223u;
        v = amplitude * (float(seed >> 8) / float(1 << 24) * 2.0f - 1.0f);
    }
    return out;
}

void run(TarvikEngine& e, std::vector<float> (&io)[2], unsigned channels, std::size_t block) {
    for (std::size_t done = 0; done < io[0].size(); done += block) {
        const std::size_t n = std::min(block, io[0].size() - done);
        std::span<float> spans[2] = {std::span<float>(io[0]).subspan(done, n),
                                     std::span<float>(io[1]).subspan(done, n)};
        e.process(std::span<const std::span<float>>(spans, channels));
    }
}

void set_bands(TarvikEngine& e, std::uint32_t row, float v) {
    for (std::uint32_t b = 0; b < 3; ++b) e.set_param(b * 11 + row, v);
}

using Configure = std::function<void(TarvikEngine&)>;

struct Named {
    const char* name;
    Configure setup;
};

const Named SETTINGS[] = {
    {"defaults", [](TarvikEngine&) {}},
    {"every band off", [](TarvikEngine& e) { set_bands(e, ON, 0.0f); }},
    {"mix 0 %", [](TarvikEngine& e) { e.set_param(MIX, 0.0f); }},
    {"peak detectors, mono stereo",
     [](TarvikEngine& e) {
         set_bands(e, DETECT, 0.0f);
         set_bands(e, ON, 1.0f);
         e.set_param(STEREO, 0.0f);
     }},
    {"fixed gain, separate",
     [](TarvikEngine& e) {
         set_bands(e, AUTO_GAIN, 0.0f);
         set_bands(e, ON, 1.0f);
         e.set_param(STEREO, 1.0f);
     }},
};

// A NaN or infinite sample gives exactly what a zero sample gives, in that frame
// and every frame after it, in every channel layout.
TEST(TarvikEngineHostileInput, NonFiniteSamplesActAsSilence) {
    constexpr std::size_t FRAMES = 2000;
    const float bad[] = {NAN_, INF, -INF, -NAN_};
    for (const Named& setting : SETTINGS) {
        for (unsigned channels = 1; channels <= 2; ++channels) {
            TarvikEngine hit(48000.0f), clean(48000.0f);
            setting.setup(hit);
            setting.setup(clean);
            hit.reset();
            clean.reset();
            std::vector<float> a[2] = {noise(FRAMES, 1, 0.5f), noise(FRAMES, 2, 0.5f)};
            std::vector<float> b[2] = {a[0], a[1]};
            for (std::size_t i = 0; i < 12; ++i) {
                const std::size_t at = 37 + i * 151;
                a[i % channels][at] = bad[i % 4];
                b[i % channels][at] = 0.0f;
            }
            run(hit, a, channels, 97);
            run(clean, b, channels, 97);
            for (unsigned c = 0; c < channels; ++c) {
                for (std::size_t i = 0; i < FRAMES; ++i) {
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(a[c][i]), std::bit_cast<std::uint32_t>(b[c][i]))
                        << setting.name << ", " << channels << " channels, channel " << c << ", frame " << i;
                }
            }
        }
    }
}

// Every setting at either end of its range (and past it where the engine is
// called directly), at the lowest and highest sample rates, fed the largest
// finite samples: every output stays finite, and so does everything after.
TEST(TarvikEngineHostileInput, ExtremeSettingsAndSamplesKeepEveryStateFinite) {
    struct Extreme {
        const char* name;
        Configure setup;
        // A level of 900 dB sends the hostile stretch out as infinity; only what
        // follows it must be finite then.
        std::size_t finite_from = 0;
    };
    const Extreme extremes[] = {
        {"every row at its minimum",
         [](TarvikEngine& e) {
             for (std::uint32_t i = 0; i < tarvik::PARAM_COUNT; ++i) e.set_param(i, PARAMS[i].min);
         }},
        {"every row at its maximum",
         [](TarvikEngine& e) {
             for (std::uint32_t i = 0; i < tarvik::PARAM_COUNT; ++i) e.set_param(i, PARAMS[i].max);
         }},
        {"loudest gains, 1 bit, 1 ms decay, peak, crossovers pushed together",
         [](TarvikEngine& e) {
             set_bands(e, GAIN, 20.0f);
             set_bands(e, LEVEL, 12.0f);
             set_bands(e, 3, 1.0f);
             set_bands(e, DECAY, 1.0f);
             set_bands(e, DETECT, 0.0f);
             set_bands(e, ON, 1.0f);
             e.set_param(LOW_XOVER, 1000.0f);
             e.set_param(HIGH_XOVER, 500.0f);
         }},
        {"gains far past the table, fixed gain, gamma ends",
         [](TarvikEngine& e) {
             set_bands(e, AUTO_GAIN, 0.0f);
             set_bands(e, GAIN, 1000.0f);
             set_bands(e, LEVEL, 900.0f);
             set_bands(e, ON, 1.0f);
             e.set_param(2, -1.0f);
             e.set_param(13, 1.0f);
             e.set_param(LOW_XOVER, 1e30f);
             e.set_param(HIGH_XOVER, -1e30f);
         },
         900},
    };
    // Full-scale square at the Nyquist frequency, the float range's ends,
    // subnormals, then ordinary noise.
    std::vector<float> hostile;
    for (int i = 0; i < 300; ++i) hostile.push_back(i % 2 ? BIG : -BIG);
    for (int i = 0; i < 300; ++i) hostile.push_back(i % 7 < 3 ? 1e30f : -3e38f);
    for (int i = 0; i < 300; ++i) hostile.push_back(std::numeric_limits<float>::denorm_min() * float(i % 5));
    for (const Extreme& setting : extremes) {
        for (const float rate : {8000.0f, 44100.0f, 768000.0f}) {
            for (unsigned channels = 1; channels <= 2; ++channels) {
                TarvikEngine e(rate);
                setting.setup(e);
                e.reset();
                std::vector<float> io[2] = {hostile, hostile};
                for (float& v : io[1]) v = -v;
                const std::vector<float> tail = noise(6000, 5, 0.8f);
                io[0].insert(io[0].end(), tail.begin(), tail.end());
                io[1].insert(io[1].end(), tail.rbegin(), tail.rend());
                // Halfway through, the gains return to the table: a finite value
                // must always bring a smoother back.
                std::vector<float> first[2] = {std::vector<float>(io[0].begin(), io[0].begin() + 3000),
                                               std::vector<float>(io[1].begin(), io[1].begin() + 3000)};
                std::vector<float> second[2] = {std::vector<float>(io[0].begin() + 3000, io[0].end()),
                                                std::vector<float>(io[1].begin() + 3000, io[1].end())};
                run(e, first, channels, 61);
                set_bands(e, GAIN, 20.0f);
                set_bands(e, LEVEL, 12.0f);
                e.set_param(LOW_XOVER, 40.0f);
                e.set_param(HIGH_XOVER, 12000.0f);
                run(e, second, channels, 61);
                for (unsigned c = 0; c < channels; ++c) {
                    for (std::size_t i = setting.finite_from; i < first[c].size(); ++i) {
                        ASSERT_TRUE(std::isfinite(first[c][i]))
                            << setting.name << ", rate " << rate << ", channel " << c << ", frame " << i;
                    }
                    for (std::size_t i = 0; i < second[c].size(); ++i) {
                        ASSERT_TRUE(std::isfinite(second[c][i]))
                            << setting.name << ", rate " << rate << ", channel " << c << ", frame " << 3000 + i;
                    }
                }
            }
        }
    }
}

}  // namespace
