/*
 * Checks the product's parameter table and the conversions its rows offer. One group of tests pins
 * ids, defaults and symbols, since saved data depends on them. The others take a row by its
 * display name and move values through it: to and from a 0..1 position, through clamping, out to
 * display text and back from typed text. Tests that need an unusual range change a copy of a row,
 * so the shared table stays as it is.
 */
#include <array>
#include <cctype>
#include <cmath>
#include <set>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <tarvik/params.hpp>

namespace {

using loomcanvas::model::ParamSpec;

// Linear search by display name. A misspelt name throws, which GoogleTest reports as a failure of
// that test, instead of handing back some other row.
const ParamSpec& row(std::string_view name) {
    for (const auto& spec : tarvik::PARAMS)
        if (spec.name == name) return spec;
    throw std::runtime_error("no row " + std::string(name));
}

TEST(ProductTable, HasThirtyEightRowsWithIdsInOrder) {
    ASSERT_EQ(tarvik::PARAMS.size(), 38u);
    // Ids count from 1 while indexes count from 0, so row 0 has id 1.
    for (std::size_t i = 0; i < 38; ++i) EXPECT_EQ(tarvik::PARAMS[i].id, i + 1) << i;
    EXPECT_EQ(row("Low On").default_value, 0.0f);
    EXPECT_EQ(row("Mid On").default_value, 1.0f);
    EXPECT_EQ(row("High Decay").default_value, 40.0f);
    EXPECT_EQ(row("High Xover").scale.centre, 2449.49f);
    // The centre is the value at position 0.5; the denormalize cases below map 0.5 on this row
    // back to 70.710678.
    EXPECT_EQ(row("Low Decay").scale.centre, 70.710678f);
}

TEST(ProductTable, SymbolsAreFrozenUniqueIdentifiers) {
    // Saved LV2 sessions and presets name ports by these symbols: they never change.
    constexpr std::array<std::string_view, 38> FROZEN{
        "low_gain",       "low_auto_gain", "low_gamma",      "low_bit_depth",   "low_smoothing",  "low_crush_mode",
        "low_mix",        "low_level",     "low_on",         "low_detect",      "low_decay",      "mid_gain",
        "mid_auto_gain",  "mid_gamma",     "mid_bit_depth",  "mid_smoothing",   "mid_crush_mode", "mid_mix",
        "mid_level",      "mid_on",        "mid_detect",     "mid_decay",       "high_gain",      "high_auto_gain",
        "high_gamma",     "high_bit_depth", "high_smoothing", "high_crush_mode", "high_mix",      "high_level",
        "high_on",        "high_detect",   "high_decay",     "low_xover",       "high_xover",     "stereo",
        "mix",            "solo",
    };
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < 38; ++i) {
        const std::string_view symbol = tarvik::PARAMS[i].symbol;
        EXPECT_EQ(symbol, FROZEN[i]) << tarvik::PARAMS[i].name;
        // The second member of the result is false when the symbol was already in the set, which
        // is how a duplicate shows up.
        EXPECT_TRUE(seen.insert(symbol).second) << symbol;
        // LV2 symbols are C identifiers.
        ASSERT_FALSE(symbol.empty());
        // Reading the first character relies on the check for an empty symbol just above. The cast
        // is needed because isdigit and isalnum are undefined for negative values, which a plain
        // char can hold.
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(symbol[0]))) << symbol;
        for (const char c : symbol) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << symbol;
    }
}

TEST(ParamSpec, NormalizeAndDenormalizeFollowEachScale) {
    struct Case {
        const char* name;
        float value;
        float position;
    };
    // Low Xover is logarithmic: 200 is five times 40 and 1000 is five times 200, so 200 sits at
    // 0.5. Low Gain is linear over 0..20, so 5 gives 0.25 and 30 is held at 1. Stereo rounds 1.5
    // to 2 before mapping, which gives 1 and not 0.75.
    const Case normalize[] = {
        {"Low Xover", 200, 0.5f}, {"Low Xover", 40, 0.0f},  {"Low Xover", 1000, 1.0f}, {"Low Gain", 5, 0.25f},
        {"Low Smoothing", 20, 0.5f}, {"Low Smoothing", 0, 0.0f}, {"Low Smoothing", 100, 1.0f},
        {"Low Gamma", 0, 0.5f},  {"Stereo", 1.5f, 1.0f},     {"Low Gain", 30, 1.0f},
    };
    for (const Case& c : normalize) EXPECT_FLOAT_EQ(row(c.name).normalize(c.value), c.position) << c.name << " " << c.value;
    // Positions outside 0..1 are held at the ends, so -1 gives Low Level its minimum of -24.
    // Stepped rows still return a whole number: Solo at 0.9 gives 3.
    const Case denormalize[] = {
        {"Low Decay", 70.710678f, 0.5f}, {"Low Smoothing", 20, 0.5f}, {"Low Bit Depth", 2, 0.25f},
        {"Low Level", -24, -1.0f},       {"Solo", 3, 0.9f},           {"High Xover", 12000, 1.0f},
    };
    for (const Case& c : denormalize)
        EXPECT_FLOAT_EQ(row(c.name).denormalize(c.position), c.value) << c.name << " " << c.position;
    // A copy, because row returns a reference into the shared table. With max equal to min the
    // span is zero, and the result has to be 0 rather than a division by zero.
    ParamSpec flat = row("Low Gain");
    flat.max = flat.min;
    EXPECT_EQ(flat.normalize(3), 0.0f);
}

TEST(ParamSpec, SymmetricSkewMirrorsAroundTheMiddle) {
    ParamSpec s = row("Low Gain");
    s.min = -100;
    s.max = 100;
    s.scale = loomcanvas::model::ParamScale::symmetric_skew(10);
    // The centre counts from the middle of the range. 10 lies halfway along the upper half by
    // position, 0.5 + 0.5 * 0.5 = 0.75, and -10 mirrors it at 0.25.
    EXPECT_FLOAT_EQ(s.normalize(10), 0.75f);
    EXPECT_FLOAT_EQ(s.normalize(-10), 0.25f);
    EXPECT_FLOAT_EQ(s.normalize(0), 0.5f);
    EXPECT_NEAR(s.denormalize(0.75f), 10.0f, 1e-4f);
    EXPECT_NEAR(s.denormalize(0.25f), -10.0f, 1e-4f);
    // Compared exactly, unlike the inner points: the end of the range must be reached without
    // rounding error.
    EXPECT_EQ(s.denormalize(1.0f), 100.0f);
    // A centre that breaks the condition maps like Linear.
    s.scale.centre = 60;
    EXPECT_FLOAT_EQ(s.normalize(0), 0.5f);
    // Linear gives -100 + 0.75 * 200 = 50, while a skew around 60 would give 60. The check at 0
    // passes for both, so this one tells them apart.
    EXPECT_FLOAT_EQ(s.denormalize(0.75f), 50.0f);
}

TEST(ParamSpec, ClampRoundsSteppedKindsHalfAwayFromZero) {
    EXPECT_EQ(row("Stereo").clamp(1.5f), 2.0f);
    // Rounding halves to the nearest even number would give 0 here; the Stereo case gives 2 under
    // either rule.
    EXPECT_EQ(row("Solo").clamp(0.5f), 1.0f);
    EXPECT_EQ(row("Low On").clamp(0.4f), 0.0f);
    EXPECT_EQ(row("Low Gain").clamp(25), 20.0f);
    // NaN compares false with everything, so plain comparisons against min and max would let it
    // through.
    EXPECT_EQ(row("Low Gain").clamp(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(ParamSpec, FormatsValuesAsUsersSeeThem) {
    struct Case {
        const char* name;
        float value;
        const char* text;
    };
    // Labels and numbers treat values outside the range differently. Solo at 7 shows its last
    // label and Stereo at -1 its first, but Low Gain at 25 prints 25.0 dB although its maximum is
    // 20. Low Gamma holds a base 10 exponent: 0 shows as 1.00, and 5 is first held at 1 and shows
    // as 10.00.
    const Case cases[] = {
        {"Low Gain", 12.34f, "12.3 dB"},      {"Low Smoothing", 25, "25 %"},
        {"Low Bit Depth", 4, "4.0 bits"},     {"Low Gamma", 0, "1.00"},
        {"Low Crush Mode", 1, "Symmetric"},   {"Stereo", 2, "Linked"},
        {"Low Gain", 25, "25.0 dB"},          {"Low Gamma", 5, "10.00"},
        {"Solo", 7, "High"},                  {"Stereo", -1, "Mono"},
        {"Low On", 0.5f, "On"},               {"Low Detect", 0, "Peak"},
        {"Low Xover", 200, "200 Hz"},         {"Mix", 99.5f, "100 %"},
    };
    for (const Case& c : cases) EXPECT_EQ(row(c.name).format(c.value), c.text) << c.name << " " << c.value;
    EXPECT_EQ(row("Stereo").format(std::numeric_limits<float>::quiet_NaN()), "Mono");
}

TEST(ParamSpec, ParsesTypedText) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<float> value;
    };
    // Text is read in the unit the user sees and then clamped, so 30 dB becomes 20. Labels match
    // in any case and with spaces around them, and stepped rows also take numbers, so 1.6 on
    // Stereo gives 2. For Low Gamma, 100 is exponent 2, held at 1. Positive infinity is refused,
    // also when a long decimal overflows to it.
    const Case cases[] = {
        {"Low Gain", "12.5 dB", 12.5f},
        {"Low Gain", "30", 20.0f},
        {"Low Gain", "  -3", 0.0f},
        {"Low Gamma", "100", 1.0f},
        {"Low Crush Mode", "symmetric", 1.0f},
        {"Low Crush Mode", "1", 1.0f},
        {"Stereo", "separate", 1.0f},
        {"Low Mix", "abc", std::nullopt},
        {"Low Gamma", "-inf", -1.0f},
        {"Low Gamma", "inf", std::nullopt},
        {"Low Gain", "inf", std::nullopt},
        {"Low On", "  On  ", 1.0f},
        {"Low On", "ON", 1.0f},
        {"Low On", "maybe", std::nullopt},
        {"Low Gain", "+-3", std::nullopt},
        {"Low Gain", "+4", 4.0f},
        {"Low Gain", "1.2.3", std::nullopt},
        {"Low Gain", ".5", 0.5f},
        {"Stereo", "1.6", 2.0f},
        {"Low Level", "", std::nullopt},
        // Decimals below the f32 range round to zero; past it they are infinite.
        {"Low Gain", "0.0000000000000000000000000000000000000000000000000000000000001", 0.0f},
        {"Low Gamma", "0.0000000000000000000000000000000000000000000000000000000000001", -1.0f},
        {"Low Gain", "400000000000000000000000000000000000000", std::nullopt},
        {"Low Gain", "5.", 5.0f},
    };
    for (const Case& c : cases) {
        const auto parsed = row(c.name).parse(c.text);
        if (c.value) {
            // Ends the test before the next line reads an empty optional.
            ASSERT_TRUE(parsed) << c.name << " '" << c.text << "'";
            EXPECT_FLOAT_EQ(*parsed, *c.value) << c.name << " '" << c.text << "'";
        } else {
            EXPECT_FALSE(parsed) << c.name << " '" << c.text << "' gave " << parsed.value_or(0);
        }
    }
    // The typed 2 is stored as its base 10 logarithm, the reverse of what format does for this
    // row.
    EXPECT_FLOAT_EQ(*row("Low Gamma").parse("2"), 0.30103f);
}

}  // namespace
