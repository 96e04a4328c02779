/*
 * Checks the crush of a Prepared against worked values, general properties and a literal reference
 * that must agree bit for bit. The reference clips the driven magnitude at 1, raises it to the
 * inverse power, rounds it on one or two grids, then undoes the power and the drive. Prepared
 * supplies the limited settings that both sides read, so its limits have a test of their own.
 */
#include <qzr_free/dsp/crush.hpp>
#include <qzr_free/dsp/power.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

using qzr_free::dsp::Prepared;

namespace {

// The crush written out literally, with every power and floor, as the reference
// for the shortcuts the real one takes.
float reference_quantise(const Prepared& p, float v, float levels) {
    // With v = 0.25 and 15 levels, t is 3.75, so f = 3 and r = 0.75. Full hardness then rounds up
    // and returns 4/15.
    const float t = v * levels;
    const float f = std::floor(t);
    const float r = t - f;
    if (r == 0.0f) return f / levels;
    const float h = p.hardness;
    float rr;
    if (h == 0.0f) {
        rr = r;
    } else {
        const float s = r * r * (3.0f - 2.0f * r);
        // Hardness up to 0.5 bends the straight line into the smoothstep, and above that the
        // smoothstep into a hard step. Both formulas give s at 0.5, so the curve has no jump
        // there. For r = 0.75, s is 0.84375, and a hardness of 0.75 gives 0.921875.
        if (h < 0.5f) {
            rr = r + (s - r) * (2.0f * h);
        } else {
            const float step = r >= 0.5f ? 1.0f : 0.0f;
            rr = s + (step - s) * (2.0f * h - 1.0f);
        }
    }
    return (f + rr) / levels;
}

float reference_crush(const Prepared& p, float x, float drive) {
    if (x == 0.0f || std::isnan(x)) return 0.0f;
    const float sign = x > 0.0f ? 1.0f : -1.0f;
    // Keeps the division by d at the end finite when the drive is zero.
    const float d = std::max(drive, 0.000001f);
    const float u = qzr_free::dsp::power(std::min(std::fabs(x) * d, 1.0f), p.inv_power);
    // The asymmetric grid spans the signed range: 0.25 becomes 0.625 and -0.25 becomes 0.375. The
    // symmetric one quantises the magnitude alone and puts the sign back at the end.
    const float v = p.symmetric ? u : (sign * u + 1.0f) * 0.5f;
    float q = reference_quantise(p, v, p.levels_lo);
    if (p.frac != 0.0f) q = q + (reference_quantise(p, v, p.levels_hi) - q) * p.frac;
    float w = q;
    if (!p.symmetric) {
        // Below 0.05 the grid value gives way to the unquantised v in proportion to u. At u = 0.01
        // the grid counts for 0.2 and v for 0.8.
        if (u < 0.05f) q = q * (u / 0.05f) + v * (1.0f - u / 0.05f);
        w = (2.0f * q - 1.0f) * sign;
    }
    // The max keeps a negative base out of the power function. At 1 bit without smoothing, an x of
    // -2e-8 gives v = 0.5 by float rounding, which steps up to 1 and leaves w just below zero.
    return qzr_free::dsp::power(std::max(w, 0.0f), p.power) * sign / d;
}

// Comparing bits tells 0 from -0, which a float comparison treats as equal.
std::uint32_t bits_of(float f) { return std::bit_cast<std::uint32_t>(f); }

}  // namespace

TEST(Crush, Examples) {
    struct Case {
        bool symmetric;
        float x;
        float drive;
        float expected;
    };
    const Case cases[] = {
        {true, 0.25f, 1.0f, 4.0f / 15.0f},    // 3.75 rounds to 4
        {true, -0.25f, 1.0f, -4.0f / 15.0f},  // symmetric grid mirrors
        {false, 0.25f, 1.0f, 0.2f},           // 9.375 rounds to 9: 2 * 0.6 - 1
        {true, 0.0f, 1.0f, 0.0f},
        {false, 0.0f, 1.0f, 0.0f},
        {true, 0.5f, 10.0f, 0.1f},  // clipped at 1 / drive
        {true, -3.0f, 10.0f, -0.1f},
        {false, 0.7f, 10.0f, 0.1f},
        {true, NAN, 1.0f, 0.0f},
    };
    const Prepared p4(1.0f, 4.0f, 0.0f, false);
    for (const Case& c : cases) {
        Prepared p = p4;
        p.symmetric = c.symmetric;
        EXPECT_FLOAT_EQ(p.crush(c.x, c.drive), c.expected) << c.x << (c.symmetric ? " symmetric" : " asymmetric");
    }
}

TEST(Crush, FullSmoothingIsIdentityBelowClip) {
    for (const float bits : {1.0f, 4.0f, 7.3f, 16.0f}) {
        for (const bool symmetric : {true, false}) {
            const Prepared p(1.0f, bits, 1.0f, symmetric);
            for (int i = -1000; i <= 1000; ++i) {
                const float x = float(i) / 1000.0f;
                ASSERT_NEAR(p.crush(x, 1.0f), x, 2e-6f) << bits << " " << symmetric << " " << x;
                // The input runs from -4 to 4 here, and a drive of 2 clips it at 1/2: 0.4 passes,
                // 0.6 comes out as 0.5.
                ASSERT_NEAR(p.crush(4.0f * x, 2.0f), std::clamp(4.0f * x, -0.5f, 0.5f), 2e-6f);
            }
        }
    }
}

TEST(Crush, FractionalBitsAverageTheTwoGrids) {
    for (const bool symmetric : {true, false}) {
        const Prepared p4(1.0f, 4.0f, 0.0f, symmetric);
        const Prepared p5(1.0f, 5.0f, 0.0f, symmetric);
        // 4.5 bits blends the grids of 15 and 31 levels half and half. The outputs average as well
        // because a power of 1 leaves the blend linear.
        const Prepared half(1.0f, 4.5f, 0.0f, symmetric);
        int differing = 0;
        for (int i = -500; i <= 500; ++i) {
            const float x = float(i) / 500.0f;
            const float a = p4.crush(x, 1.0f);
            const float b = p5.crush(x, 1.0f);
            ASSERT_NEAR(half.crush(x, 1.0f), (a + b) / 2.0f, 1e-6f) << x;
            differing += a != b;
        }
        EXPECT_GT(differing, 100);  // the two grids really differ
    }
}

TEST(Crush, AsymmetricGridFadesOutNearSilence) {
    const Prepared p(1.0f, 4.0f, 0.0f, false);
    // Without the fade, the grid's zero step would give 2 * 8/15 - 1 = 1/15 here.
    const float tiny = p.crush(0.001f, 1.0f);
    // For 0.001, v = 0.5005 rounds to 8/15, but the grid weighs only 0.02, which leaves about
    // 0.0023.
    EXPECT_GT(tiny, 0.0f);
    EXPECT_LT(tiny, 0.005f);
    EXPECT_LT(std::fabs(p.crush(-1e-6f, 1.0f)), 1e-5f);
    // At and above 0.05 the staircase is plain.
    EXPECT_FLOAT_EQ(p.crush(0.06f, 1.0f), 2.0f * 8.0f / 15.0f - 1.0f);
}

TEST(Crush, PreparedAppliesItsLimits) {
    const Prepared p(100.0f, 20.0f, 2.0f, true);
    EXPECT_EQ(p.power, 10.0f);
    EXPECT_EQ(p.inv_power, 0.1f);
    EXPECT_EQ(p.levels_lo, 65535.0f);
    // Both grids stop at 16 bits, so blending them changes nothing.
    EXPECT_EQ(p.levels_hi, 65535.0f);
    EXPECT_EQ(p.hardness, 0.0f);
    // 2.25 bits lies between 2 bits, with 3 levels, and 3 bits, with 7, a quarter of the way up.
    const Prepared q(0.01f, 2.25f, -1.0f, false);
    EXPECT_EQ(q.power, 0.1f);
    EXPECT_EQ(q.levels_lo, 3.0f);
    EXPECT_EQ(q.levels_hi, 7.0f);
    EXPECT_EQ(q.frac, 0.25f);
    EXPECT_EQ(q.hardness, 1.0f);
    const Prepared n(NAN, NAN, NAN, false);  // a NaN setting must not poison the grid
    EXPECT_EQ(n.power, 0.1f);
    EXPECT_EQ(n.levels_lo, 1.0f);
    EXPECT_EQ(n.hardness, 1.0f);
}

// The per-sample crush skips the power function at unity gamma, floor by
// truncation and the smoothstep at zero smoothing, and runs the power function
// through its vector paths; all of it must match the literal expression bit for bit.
TEST(Crush, ShortcutsMatchTheLiteralExpressionExactly) {
    const float powers[] = {1.0f, 0.5f, 1.9952623f, 10.0f};
    const float bit_depths[] = {1.0f, 4.0f, 4.5f, 13.7f, 16.0f};
    const float smoothings[] = {0.0f, 0.3f, 0.75f, 1.0f};
    // A drive of 200 forces clipping for inputs above 0.005, and 0 exercises the lower limit on
    // the drive.
    const float drives[] = {1.0f, 0.37f, 200.0f, 0.0f};
    // The fixed seed makes a failure repeatable. The sequence runs on through the loops and does
    // not restart for each setting.
    std::uint32_t seed = 12345;
    for (const float power : powers) {
        for (const float bits : bit_depths) {
            for (const float smoothing : smoothings) {
                for (const bool symmetric : {false, true}) {
                    const Prepared p(power, bits, smoothing, symmetric);
                    for (const float drive : drives) {
                        for (int i = 0; i < 3000; ++i) {
                            seed = seed * 1664525u + 1013904223u;
                            // Random bit patterns in (-4, 4), denormals and tiny values included.
                            const float x = std::ldexp(float(seed >> 8) / float(1 << 24) * 2.0f - 1.0f,
                                                       int(seed % 40) - 36 + 2);
                            ASSERT_EQ(bits_of(p.crush(x, drive)), bits_of(reference_crush(p, x, drive)))
                                << "x " << x << " power " << power << " bits " << bits << " smoothing "
                                << smoothing << " symmetric " << symmetric << " drive " << drive;
                        }
                    }
                }
            }
        }
    }
}
