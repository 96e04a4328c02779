#include <qzr_free/dsp/power.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

using qzr_free::dsp::power;
using qzr_free::dsp::power_block;
using qzr_free::dsp::power_path_available;
using qzr_free::dsp::PowerPath;

namespace {

std::uint32_t bits_of(float f) { return std::bit_cast<std::uint32_t>(f); }

// Distance of a float from a (practically exact) double value, in units of the
// float spacing at that value.
double ulps_from(float got, double exact) {
    const double magnitude = std::fabs(exact);
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    // Spacing of floats in [2^(e-1), 2^e), and 2^-149 among the subnormals.
    const double ulp = std::ldexp(1.0, std::max(exponent - 24, -149));
    return std::fabs(double(got) - exact) / ulp;
}

struct Sample {
    std::vector<float> base;
    std::vector<float> exponent;
};

// The bases the crush gives the function: every 613th float from the smallest
// subnormal up to 1, in runs of 37 sharing one exponent of a dense ladder over
// [0.1, 10] (the gamma range and its inverses); then random finite bases and
// exponents over the same ranges, and random bases up to the largest float.
Sample accuracy_sample() {
    Sample s;
    std::vector<float> ladder;
    for (int i = 0; i <= 200; ++i) ladder.push_back(std::pow(10.0f, -1.0f + float(i) / 100.0f));
    for (float e : {0.1f, 0.5f, 1.0f, 2.0f, 3.0f, 10.0f, 0.31622776f, 3.1622777f}) ladder.push_back(e);
    std::size_t step = 0;
    for (std::uint32_t b = 1; b <= bits_of(1.0f); b += 613) {
        s.base.push_back(std::bit_cast<float>(b));
        s.exponent.push_back(ladder[(step++ / 37) % ladder.size()]);
    }
    std::uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    for (int i = 0; i < 1000000; ++i) {
        const std::uint32_t limit = i % 4 == 0 ? bits_of(std::numeric_limits<float>::max()) : bits_of(1.0f);
        s.base.push_back(std::bit_cast<float>(1 + next() % limit));
        s.exponent.push_back(std::pow(10.0f, float(next() >> 8) / float(1 << 24) * 2.0f - 1.0f));
    }
    return s;
}

// Runs power_block on runs of equal exponents.
std::vector<float> evaluate(const Sample& s, PowerPath path) {
    std::vector<float> out(s.base.size());
    for (std::size_t i = 0; i < s.base.size();) {
        std::size_t j = i;
        while (j < s.base.size() && j - i < 37 && s.exponent[j] == s.exponent[i]) ++j;
        power_block(&s.base[i], s.exponent[i], &out[i], unsigned(j - i), path);
        i = j;
    }
    return out;
}

}  // namespace

// Against a double-precision reference: within one ulp of the exactly rounded
// result everywhere (overflow and underflow included). The error budget before
// the final rounding is 1.2e-8 (relative), at most 0.2 ulp on top of the half
// ulp of rounding; the bound below guards that budget.
TEST(Power, WithinOneUlpOfTheExactlyRoundedResult) {
    const Sample s = accuracy_sample();
    // The sweep's runs of 37 take the wide, the four-lane and the padded steps.
    const std::vector<float> got = evaluate(s, PowerPath::Sse2);
    double worst = 0.0;
    std::size_t misrounded = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const double exact = std::pow(double(s.base[i]), double(s.exponent[i]));
        const float rounded = float(exact);
        ASSERT_FALSE(std::isnan(got[i])) << s.base[i] << " ^ " << s.exponent[i];
        if (std::isinf(rounded) || rounded == 0.0f) {
            // Past the float range the result saturates; one ulp below FLT_MAX
            // or the smallest subnormal counts as within one ulp.
            ASSERT_LE(std::abs(std::int64_t(bits_of(got[i])) - std::int64_t(bits_of(rounded))), 1)
                << s.base[i] << " ^ " << s.exponent[i];
            continue;
        }
        const double error = ulps_from(got[i], exact);
        worst = std::max(worst, error);
        misrounded += got[i] != rounded;
        ASSERT_LE(std::abs(std::int64_t(bits_of(got[i])) - std::int64_t(bits_of(rounded))), 1)
            << s.base[i] << " ^ " << s.exponent[i] << ": " << got[i] << " vs " << rounded;
    }
    EXPECT_LT(worst, 0.7);
    std::printf("power: %zu inputs, max error %.9f ulp, %zu not exactly rounded\n", got.size(), worst, misrounded);
}

// Every path gives the bits of the scalar function, on ordinary and special bases.
TEST(Power, EveryPathGivesTheSameBits) {
    Sample s = accuracy_sample();
    const float specials[] = {0.0f, -0.0f, 1.0f, std::numeric_limits<float>::denorm_min(), 1e-40f,
                              std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                              -2.0f, std::numeric_limits<float>::max()};
    for (float b : specials) {
        for (float e : {0.1f, 1.0f, 3.0f, 10.0f}) {
            s.base.push_back(b);
            s.exponent.push_back(e);
        }
    }
    const std::vector<float> sse2 = evaluate(s, PowerPath::Sse2);
    for (std::size_t i = 0; i < s.base.size(); i += 7) {
        ASSERT_EQ(bits_of(power(s.base[i], s.exponent[i])), bits_of(sse2[i])) << s.base[i] << " ^ " << s.exponent[i];
    }
    for (const PowerPath path : {PowerPath::Avx2, PowerPath::Avx512}) {
        const char* name = path == PowerPath::Avx2 ? "AVX2" : "AVX-512";
        if (!power_path_available(path)) {
            std::printf("%s build not checked on this CPU\n", name);
            continue;
        }
        SCOPED_TRACE(name);
        const std::vector<float> wide = evaluate(s, path);
        for (std::size_t i = 0; i < s.base.size(); ++i) {
            ASSERT_EQ(bits_of(wide[i]), bits_of(sse2[i])) << s.base[i] << " ^ " << s.exponent[i];
        }
    }
}

// Special bases behave as powf's do, and exact powers come out exact.
TEST(Power, SpecialBasesFollowPowf) {
    const float inf = std::numeric_limits<float>::infinity();
    const float bases[] = {0.0f, -0.0f, 1.0f, std::numeric_limits<float>::denorm_min(), 1e-40f,
                           std::numeric_limits<float>::min(), inf, std::numeric_limits<float>::quiet_NaN(),
                           0.25f, 4.0f};
    for (const float b : bases) {
        for (const float e : {0.1f, 0.5f, 1.0f, 2.0f, 3.0f, 0.31622776f, 10.0f}) {
            const float want = std::pow(b, e);
            const float got = power(b, e);
            if (std::isnan(want)) {
                EXPECT_TRUE(std::isnan(got)) << b << " ^ " << e;
            } else {
                EXPECT_EQ(bits_of(got), bits_of(want)) << b << " ^ " << e << ": " << got << " vs " << want;
            }
        }
    }
}

// The control-rate uses: a zero exponent gives exactly 1 (so unity gamma keeps
// the crush's shortcut), and e^x is within one ulp over the range of the
// smoothing and detector coefficients and beyond.
TEST(Power, ZeroExponentAndExponential) {
    for (const float b : {10.0f, 0.1f, 1e-30f, 3e38f, 1.0f}) EXPECT_EQ(power(b, 0.0f), 1.0f) << b;
    double worst = 0.0;
    for (int i = 0; i <= 400000; ++i) {
        const float x = -100.0f + float(i) * (190.0f / 400000.0f);
        const double exact = std::exp(double(x));
        const float got = qzr_free::dsp::exponential(x);
        ASSERT_LE(std::abs(std::int64_t(bits_of(got)) - std::int64_t(bits_of(float(exact)))), 1) << x;
        if (std::isfinite(float(exact)) && float(exact) != 0.0f) worst = std::max(worst, ulps_from(got, exact));
    }
    EXPECT_LT(worst, 0.5001);
    EXPECT_EQ(qzr_free::dsp::exponential(0.0f), 1.0f);
}

// Every float base in [0, 1] (the crush's whole range) at exponents across the
// gamma range, against the double-precision reference. A few minutes of CPU, so
// it runs only when asked:
//   QZR_POWER_SWEEP=1 build/tests/qzr-free-dsp/test_qzr_free_dsp --gtest_filter=Power.EveryUnitBase
TEST(Power, EveryUnitBase) {
    if (std::getenv("QZR_POWER_SWEEP") == nullptr) GTEST_SKIP() << "every float base takes minutes: opt in with QZR_POWER_SWEEP=1";
    const float exponents[] = {0.1f,       10.0f,      0.31622776f, 3.1622777f, 0.5011872f,
                               1.9952623f, 0.7f,       1.4285715f,  5.5f,       0.18181819f};
    constexpr std::uint32_t CHUNK = 4096;
    std::vector<float> base(CHUNK);
    std::vector<float> got(CHUNK);
    const PowerPath path = power_path_available(PowerPath::Avx2) ? PowerPath::Avx2 : PowerPath::Sse2;
    std::uint64_t swept = 0;
    std::uint64_t misrounded = 0;
    double worst = 0.0;
    for (const float e : exponents) {
        for (std::uint32_t from = 0; from <= bits_of(1.0f); from += CHUNK) {
            const std::uint32_t n = std::min<std::uint32_t>(CHUNK, bits_of(1.0f) + 1 - from);
            for (std::uint32_t i = 0; i < n; ++i) base[i] = std::bit_cast<float>(from + i);
            power_block(base.data(), e, got.data(), n, path);
            for (std::uint32_t i = 0; i < n; ++i) {
                const double exact = std::pow(double(base[i]), double(e));
                const float rounded = float(exact);
                ASSERT_LE(std::abs(std::int64_t(bits_of(got[i])) - std::int64_t(bits_of(rounded))), 1)
                    << base[i] << " ^ " << e;
                if (rounded != 0.0f) worst = std::max(worst, ulps_from(got[i], exact));
                misrounded += got[i] != rounded;
            }
            swept += n;
        }
    }
    std::printf("power sweep: %llu inputs, max error %.9f ulp, %llu not exactly rounded\n",
                static_cast<unsigned long long>(swept), worst, static_cast<unsigned long long>(misrounded));
    EXPECT_LT(worst, 0.7);
}
