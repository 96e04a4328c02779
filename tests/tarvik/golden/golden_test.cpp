// Pins the engine's exact output bits over a spread of settings, so that any
// optimisation of the DSP can be checked for bit identity.
//
// Regenerate the table after an intended change of the arithmetic with
//   TARVIK_GOLDEN_PRINT=1 build/tests/tarvik/golden/test_tarvik_golden
// and paste the printed rows over EXPECTED.
#include <tarvik/engine.hpp>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

constexpr float SR = 48000.0f;
constexpr std::size_t FRAMES = 3000;

// Parameter rows of one band (band b starts at 11 * b) and the global rows.
enum : std::uint32_t {
    GAIN = 0,
    AUTO_GAIN = 1,
    GAMMA = 2,
    BIT_DEPTH = 3,
    SMOOTHING = 4,
    CRUSH_MODE = 5,
    BAND_MIX = 6,
    LEVEL = 7,
    ON = 8,
    DETECT = 9,
    DECAY = 10,
    LOW_XOVER = 33,
    HIGH_XOVER = 34,
    STEREO = 35,
    MIX = 36,
    SOLO = 37,
};

enum class Detect { Off, Peak, Range };

struct Group {
    unsigned channels;
    float stereo_mode;
    Detect detect;
};

constexpr std::array<Group, 12> GROUPS{{
    {2, 0, Detect::Off},
    {2, 0, Detect::Peak},
    {2, 0, Detect::Range},
    {2, 1, Detect::Off},
    {2, 1, Detect::Peak},
    {2, 1, Detect::Range},
    {2, 2, Detect::Off},
    {2, 2, Detect::Peak},
    {2, 2, Detect::Range},
    {1, 2, Detect::Off},
    {1, 2, Detect::Peak},
    {1, 2, Detect::Range},
}};

// One FNV-1a hash per group, over the bits of every output sample.
constexpr std::array<std::uint64_t, GROUPS.size()> EXPECTED{
    0x0c87bf2045ab3000ull, 0x42ccd1fabb507149ull, 0x20ee0c34f871fb04ull, 0xe187b90f688298daull,
    0xa7f856152511bb38ull, 0x99d3df555c4fb769ull, 0xe187b90f688298daull, 0xc34d213d7435ad10ull,
    0xabd778412aa50a35ull, 0x62df5f30b07d8b6cull, 0xb6e108ab56aa2c59ull, 0x66851478065efc9cull,
};

struct Fnv {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void add(float v) {
        std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            h ^= bits & 0xFFu;
            h *= 0x100000001b3ull;
            bits >>= 8;
        }
    }
};

// Noise plus a sine, with a silent stretch, a loud (clipping) stretch and a
// very quiet one, so the detectors rise, fall and hit their floor.
std::vector<float> signal(std::uint32_t seed, double frequency) {
    std::vector<float> out(FRAMES);
    for (std::size_t i = 0; i < FRAMES; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = double(seed >> 8) / double(1 << 24) - 0.5;
        double v = 0.4 * std::sin(2.0 * 3.141592653589793 * frequency * double(i) / SR) + 0.3 * noise;
        if (i >= 700 && i < 900) v = 0.0;
        if (i >= 1300 && i < 1500) v *= 6.0;
        if (i >= 1900 && i < 2100) v *= 0.001;
        out[i] = float(v);
    }
    return out;
}

constexpr std::array<float, 4> SMOOTHINGS{0.0f, 30.0f, 70.0f, 100.0f};
constexpr std::array<float, 4> BITS{4.0f, 4.5f, 1.0f, 11.3f};
constexpr std::array<float, 4> GAMMAS{0.0f, 0.3f, -0.52f, 1.0f};
constexpr std::array<unsigned, 9> BLOCKS{1, 5, 31, 32, 33, 64, 97, 200, 17};

void set_band(tarvik::TarvikEngine& e, unsigned band, std::uint32_t row, float v) { e.set_param(band * 11 + row, v); }

// Settings for one variant: every band crushes, each with its own grid,
// curve and smoothing so the variants cover the kernel's branches.
void configure(tarvik::TarvikEngine& e, const Group& g, unsigned variant) {
    e.set_param(STEREO, g.stereo_mode);
    for (unsigned b = 0; b < 3; ++b) {
        const unsigned k = variant + b;
        set_band(e, b, ON, 1.0f);
        set_band(e, b, AUTO_GAIN, g.detect == Detect::Off ? 0.0f : 1.0f);
        set_band(e, b, DETECT, g.detect == Detect::Range ? 1.0f : 0.0f);
        set_band(e, b, GAIN, float(k % 3) * 7.5f);
        set_band(e, b, CRUSH_MODE, float((variant / 4) % 2));
        set_band(e, b, SMOOTHING, SMOOTHINGS[k % 4]);
        set_band(e, b, BIT_DEPTH, BITS[(k / 2) % 4]);
        set_band(e, b, GAMMA, GAMMAS[(variant / 2 + b) % 4]);
        set_band(e, b, DECAY, 5.0f + 90.0f * float(k % 5));
    }
}

// Changes at the middle of the run: crossovers, curves, mixes, levels, solo.
void change(tarvik::TarvikEngine& e, const Group& g, unsigned variant) {
    e.set_param(LOW_XOVER, 90.0f + 60.0f * float(variant % 4));
    e.set_param(HIGH_XOVER, 3000.0f + 1500.0f * float(variant % 3));
    e.set_param(MIX, 70.0f);
    e.set_param(SOLO, float(variant % 4));
    set_band(e, 0, BIT_DEPTH, 2.7f);
    set_band(e, 1, GAMMA, -0.2f);
    set_band(e, 1, BAND_MIX, 40.0f);
    set_band(e, 2, LEVEL, -6.0f);
    set_band(e, 2, SMOOTHING, 55.0f);
    set_band(e, 0, DECAY, 800.0f);
    if (variant % 2 == 1) set_band(e, 1, ON, 0.0f);
    if (variant % 3 == 0) set_band(e, 2, CRUSH_MODE, 1.0f);
    if (g.detect != Detect::Off && variant % 4 == 3) set_band(e, 0, DETECT, g.detect == Detect::Range ? 0.0f : 1.0f);
}

std::uint64_t render_group(const Group& g) {
    Fnv hash;
    const std::vector<float> source[2] = {signal(1, 220.0), signal(2, 1370.0)};
    for (unsigned variant = 0; variant < 16; ++variant) {
        tarvik::TarvikEngine e(SR);
        configure(e, g, variant);
        e.reset();
        std::vector<float> buffers[2] = {source[0], source[1]};
        std::size_t done = 0;
        for (unsigned block = variant; done < FRAMES; ++block) {
            if (done >= FRAMES / 2 && done - FRAMES / 2 < 200) change(e, g, variant);
            const std::size_t n = std::min<std::size_t>(BLOCKS[block % BLOCKS.size()], FRAMES - done);
            std::span<float> spans[2] = {std::span<float>(buffers[0]).subspan(done, n),
                                         std::span<float>(buffers[1]).subspan(done, n)};
            e.process(std::span<const std::span<float>>(spans, g.channels));
            done += n;
        }
        for (unsigned c = 0; c < g.channels; ++c) {
            for (float v : buffers[c]) hash.add(v);
        }
    }
    return hash.h;
}

TEST(TarvikGolden, OutputBitsMatchTheRecordedHashes) {
    std::array<std::uint64_t, GROUPS.size()> got{};
    for (std::size_t i = 0; i < GROUPS.size(); ++i) got[i] = render_group(GROUPS[i]);
    if (std::getenv("TARVIK_GOLDEN_PRINT") != nullptr) {
        for (std::size_t i = 0; i < got.size(); ++i) {
            std::printf("%s0x%016llxull,%s", i % 4 == 0 ? "    " : " ", static_cast<unsigned long long>(got[i]),
                        i % 4 == 3 ? "\n" : "");
        }
    }
    for (std::size_t i = 0; i < GROUPS.size(); ++i) {
        EXPECT_EQ(got[i], EXPECTED[i]) << "channels " << GROUPS[i].channels << ", stereo mode "
                                       << GROUPS[i].stereo_mode << ", detector " << int(GROUPS[i].detect);
    }
}

}  // namespace
