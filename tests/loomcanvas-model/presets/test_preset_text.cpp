/*
 * Checks the preset text format in both directions, and the version rule that decides whether a
 * preset may be loaded. Text is parsed into a preset with optional fields and a list of id and
 * value pairs, which is kept as written; only values_for matches that list against a parameter
 * table, clamping values and filling in defaults. Writing goes the other way, flattening text
 * fields to one line and printing floats so that they read back bit for bit. The helpers for
 * numbers, versions and Unicode text are also tested on their own.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/model/unicode.hpp>
#include <tarvik/params.hpp>

namespace {

using loomcanvas::model::AppVersion;
using loomcanvas::model::Preset;
using loomcanvas::model::PresetValue;

// Stands for the running build in the version tests: it reads presets of any 0.2 patch level.
const AppVersion TARVIK{"Tarvik", "0.2.0"};

// A text that parses by mistake yields a marker that equals none of the expected errors, so the
// comparison fails with a readable message.
std::string parse_error(std::string_view text) {
    auto parsed = Preset::parse(text);
    return parsed ? std::string("(parsed)") : parsed.error();
}

TEST(PresetParse, NamesKeepEqualsAndHashes) {
    struct Case {
        const char* text;
        const char* name;
    };
    // The line splits at its first equals sign, and the rest belongs to the name, including a
    // hash, which would start a comment on a parameter line. Trimming also takes Unicode spaces
    // such as U+00A0 and U+3000. An empty name is allowed; only a missing name line is an error.
    for (const Case& c : {Case{"name = a = b", "a = b"}, Case{"name =", ""},
                          Case{"name = Preset #1 # note", "Preset #1 # note"},
                          Case{"\t name \u00A0=\u2003Warm\u3000\r\n", "Warm"},
                          // A byte-order mark, as some editors write one, is not part of the text.
                          Case{"\xEF\xBB\xBF# loomcanvas preset\nname = Marked", "Marked"},
                          Case{"\xEF\xBB\xBFname = Marked", "Marked"}}) {
        auto parsed = Preset::parse(c.text);
        ASSERT_TRUE(parsed) << c.text << ": " << parsed.error();
        EXPECT_EQ(parsed->name, c.name) << c.text;
    }
}

TEST(PresetParse, ParameterLines) {
    // p3, p+3 and p003 all mean id 3. The parser keeps all three values in file order and leaves
    // duplicates to later steps, while for a repeated name the last line wins.
    auto parsed = Preset::parse("# loomcanvas preset\nformat = +1\nname = x\np3 = 0.5 # note\n"
                                "p+3 = 1\np003 = -2e1\np7 = +.25\np8 = -INF\np9 = nan\nname = y\n");
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->name, "y");
    ASSERT_EQ(parsed->values.size(), 6u);
    const std::vector<std::pair<std::uint32_t, float>> want{{3, 0.5f}, {3, 1.0f}, {3, -20.0f}, {7, 0.25f}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(parsed->values[i].id, want[i].first);
        EXPECT_EQ(parsed->values[i].value, want[i].second);
    }
    // Infinity is read in any letter case. NaN needs its own check because it never compares
    // equal, not even to itself.
    EXPECT_EQ(parsed->values[4].value, -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(parsed->values[5].value));
}

TEST(PresetParse, OutOfRangeNumbersSaturate) {
    auto parsed = Preset::parse("name = x\np1 = 1e50\np2 = -1e-50\np3 = 100000000000000000000000000000000000000000");
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->values[0].value, std::numeric_limits<float>::infinity());
    // The tiny negative number becomes negative zero. Since -0 == 0 holds, only the bit pattern,
    // with just the sign bit set, shows that the sign was kept.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(parsed->values[1].value), 0x80000000u);
    EXPECT_EQ(parsed->values[2].value, std::numeric_limits<float>::infinity());
}

// Short decimals take a quicker road than from_chars; it must land on the
// very same float, bit for bit, for what the writer prints and for any
// plain decimal near the road's limits.
TEST(PresetParse, NumbersReadAsFromCharsReadsThem) {
    // 16777216 is 2 to the 24th, where floats stop holding every whole number, and 10 to the 10th
    // is the last power of ten that a float holds exactly. The list sits on both sides of these
    // two marks.
    std::vector<std::string> texts = {"16777215", "16777216", "1677721.5", "0.0000000001", "0.00000000001",
                                      "-0",       "-0.0",     "007",       "1.5000000000", "9999999.9",
                                      "0.1",      "0.7",      "3.4028235",  "1.17549435"};
    // A fixed seed gives the same texts in every run, so a failure can be repeated. The product
    // wraps at 32 bits, which is well defined for unsigned numbers.
    std::uint32_t state = 12345;
    const auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (int i = 0; i < 20000; ++i) {
        // The mask clears the sign bit, and the factor pulls large magnitudes down towards the
        // range of ordinary decimals.
        texts.push_back(loomcanvas::model::float_text(std::bit_cast<float>(next() & 0x7FFFFFFFu) * 1e-30f));
        std::string digits = std::to_string(next() % 100000000u);
        // Counts the digits that follow the point: with 12345 and 2 the text becomes 123.45. A
        // value of 0 leaves a point at the end, and one equal to the length inserts none.
        const std::size_t point = next() % (digits.size() + 1);
        if (point < digits.size()) digits.insert(digits.size() - point, ".");
        if (digits.front() == '.') digits.insert(0, "0");
        texts.push_back((next() % 2 ? "-" : "") + digits);
    }
    for (const std::string& text : texts) {
        float expected = 0.0f;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
        // Where from_chars reports a range error or stops early there is no reference value to
        // compare with, so the text is passed over.
        if (ec != std::errc{} || end != text.data() + text.size()) continue;
        const auto read = loomcanvas::model::read_float(text);
        ASSERT_TRUE(read) << text;
        // Comparing bits also tells -0 from 0.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*read), std::bit_cast<std::uint32_t>(expected)) << text;
    }
}

TEST(PresetParse, Errors) {
    const std::string unknown =
        " (expected `format`, `product`, `version`, `name`, `category`, `author`, `comment` or `p<id>`)";
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases{
        {"", "no `name = ...` line"},
        {"# loomcanvas preset\n\n# only comments\n", "no `name = ...` line"},
        {"name = x\np = 1", "line 2: unknown key \"p\"" + unknown},
        {"name = x\nP3 = 1", "line 2: unknown key \"P3\"" + unknown},
        {"name = x\np-3 = 1", "line 2: unknown key \"p-3\"" + unknown},
        {"name = x\np3x = 1", "line 2: unknown key \"p3x\"" + unknown},
        {"name = x\np+ = 1", "line 2: unknown key \"p+\"" + unknown},
        {"name = x\np4294967296 = 1", "line 2: unknown key \"p4294967296\"" + unknown},
        {"name = x\n = 1", "line 2: unknown key \"\"" + unknown},
        {"name = x\nName = y", "line 2: unknown key \"Name\"" + unknown},
        {"format = 2\nname = x", "line 1: preset format \"2\" is not supported (this build reads format 1)"},
        {"format = one\nname = x", "line 1: preset format \"one\" is not supported (this build reads format 1)"},
        {"\r\n# c\r\n\r\nkey value # why\r\nname = x", "line 4: expected `key = value`, found \"key value\""},
        {"name = x\np1 = 0.5.5", "line 2: \"0.5.5\" is not a number"},
        {"name = x\np1 = ", "line 2: \"\" is not a number"},
        {"name = x\np1 = 0x10", "line 2: \"0x10\" is not a number"},
        {"name = x\np1 = nan(1)", "line 2: \"nan(1)\" is not a number"},
        {"name = x\np1 = +-1", "line 2: \"+-1\" is not a number"},
        {"name = x\n\xEF\xBB\xBFp1 = 1", "line 2: unknown key \"\xEF\xBB\xBFp1\"" + unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_error(c.text), c.error) << c.text;
}

TEST(PresetText, WritesCommentsFromTheTable) {
    Preset p;
    p.name = "Warm";
    p.product = "Tarvik";
    p.version = "0.2.0";
    // Stepped rows add the label of their value to the comment, as in Low Auto Gain: On. Id 999
    // has no row in the table, so its line is written without a comment.
    p.values = {{1, 3.5f}, {2, 1.0f}, {999, 0.25f}};
    EXPECT_EQ(p.to_text(tarvik::PARAMS),
              "# loomcanvas preset\nformat = 1\nproduct = Tarvik\nversion = 0.2.0\nname = Warm\n"
              "p1 = 3.5  # Low Gain\np2 = 1  # Low Auto Gain: On\np999 = 0.25\n");
}

TEST(PresetText, FlattensTextFields) {
    Preset p;
    // A run of line breaks, with the spaces around it, becomes a single space, and the ends are
    // trimmed. Fields that end up empty, like the comment and category here, get no line at all.
    p.name = "  Two\r\n lines \n";
    p.comment = " \r\n \n";
    p.author = "a\n\nb";
    p.category = "";
    EXPECT_EQ(p.to_text({}), "# loomcanvas preset\nformat = 1\nname = Two lines\nauthor = a b\n");
    EXPECT_EQ(loomcanvas::model::one_line("x\u00A0\ny \r z"), "x y z");
    // Double spaces inside a line stay; only those next to a line break are merged.
    EXPECT_EQ(loomcanvas::model::one_line("in  side"), "in  side");
}

TEST(PresetText, FloatsAreShortestWithoutExponent) {
    using loomcanvas::model::float_text;
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(float_text(3.5f), "3.5");
    EXPECT_EQ(float_text(1.0f), "1");
    EXPECT_EQ(float_text(-0.0f), "-0");
    EXPECT_EQ(float_text(0.1f), "0.1");
    EXPECT_EQ(float_text(1e9f), "1000000000");
    EXPECT_EQ(float_text(inf), "inf");
    EXPECT_EQ(float_text(-inf), "-inf");
    EXPECT_EQ(float_text(std::nanf("")), "NaN");
    // The sign of a NaN is dropped, unlike that of zero or infinity.
    EXPECT_EQ(float_text(-std::nanf("")), "NaN");
    // The extremes of the float range, where a shortest form would normally switch to an exponent.
    for (float v : {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::min(), 1e-7f, 123456789.0f})
        EXPECT_EQ(float_text(v).find_first_of("eE"), std::string::npos) << float_text(v);
}

TEST(PresetText, RoundTripsBitExactly) {
    Preset p;
    p.name = "Round\ntrip";
    p.comment = "a # comment";
    // Flattens to nothing, so no product line is written and the field comes back unset. The
    // search for parameter lines below relies on this, since a line starting with product would
    // match it too.
    p.product = "\n";
    // Walk the whole exponent range with awkward mantissas, plus the specials.
    std::uint32_t bits = 1;
    for (std::uint32_t i = 0; i < 600; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float v = std::bit_cast<float>(bits);
        // All NaNs are written as the same word, so their bits can't survive the text. The mask
        // turns the all-ones exponent into 126, which makes the number finite, between 0.5 and 1
        // in magnitude, and keeps its sign and mantissa.
        if (std::isnan(v)) v = std::bit_cast<float>(bits & 0xBF7FFFFFu);
        // Ids run from 0 to 39 and repeat, while the table has 1 to 38, so ids without a row and
        // duplicates have to survive as well.
        p.values.push_back({i % 40, v});
    }
    p.values.push_back({5, -0.0f});
    p.values.push_back({6, std::numeric_limits<float>::infinity()});
    const std::string text = p.to_text(tarvik::PARAMS);
    auto back = Preset::parse(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->name, "Round trip");
    EXPECT_EQ(back->comment, "a # comment");
    EXPECT_FALSE(back->product.has_value());
    ASSERT_EQ(back->values.size(), p.values.size());
    for (std::size_t i = 0; i < p.values.size(); ++i) {
        EXPECT_EQ(back->values[i].id, p.values[i].id);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back->values[i].value),
                  std::bit_cast<std::uint32_t>(p.values[i].value))
            << loomcanvas::model::float_text(p.values[i].value);
    }
    // No exponent form in any value, whatever its magnitude.
    std::size_t at = 0;
    while ((at = text.find("\np", at)) != std::string::npos) {
        const std::size_t from = text.find(" = ", at) + 3;
        // The value ends at the space before a table comment or at the line break. The search goes
        // on from that character itself, because the line break may begin the next match.
        const std::size_t to = text.find_first_of(" \n", from);
        const std::string value = text.substr(from, to - from);
        EXPECT_EQ(value.find_first_of("eE"), std::string::npos) << value;
        at = to;
    }
}

TEST(PresetValues, ClampDefaultAndFirstWins) {
    std::uint32_t stepped_id = 0;
    // Keeps the id of the last toggle row. Ids start at 1, so 0 can stand for none found.
    for (const auto& spec : tarvik::PARAMS)
        if (spec.kind == loomcanvas::model::ParamKind::Toggle) stepped_id = spec.id;
    ASSERT_NE(stepped_id, 0u);

    Preset p;
    p.name = "x";
    // 1e9 is cut to the maximum of id 7 and -1e9 to the minimum of id 1. NaN gives id 3 its
    // default, and id 12345 has no row and is ignored.
    p.values = {{7, 1e9f}, {1, -1e9f}, {1, 0.0f}, {stepped_id, 0.5f}, {3, std::nanf("")}, {12345, 1.0f}};
    const std::vector<float> values = p.values_for(tarvik::PARAMS);
    ASSERT_EQ(values.size(), tarvik::PARAM_COUNT);
    for (std::size_t i = 0; i < tarvik::PARAMS.size(); ++i) {
        const auto& spec = tarvik::PARAMS[i];
        float want = spec.default_value;
        if (spec.id == 7) want = spec.max;
        if (spec.id == 1) want = spec.min;
        if (spec.id == stepped_id) want = 1.0f;  // halves round away from zero
        EXPECT_EQ(values[i], want) << spec.name;
    }
}

TEST(PresetValues, CaptureReadsBackThroughValuesFor) {
    std::vector<float> values;
    // The middle of a range can fall between two steps, as 0.5 does on a toggle. Clamping first
    // gives values that values_for won't change, so the exact comparison at the end can hold.
    for (const auto& spec : tarvik::PARAMS) values.push_back(spec.clamp(0.5f * (spec.min + spec.max)));
    const Preset p = Preset::capture("Cap", tarvik::PARAMS, values);
    EXPECT_EQ(p.name, "Cap");
    // Capture fills in the name and the values only; the optional fields stay unset.
    EXPECT_FALSE(p.product || p.version || p.category || p.author || p.comment);
    ASSERT_EQ(p.values.size(), tarvik::PARAM_COUNT);
    EXPECT_EQ(p.values[4].id, tarvik::PARAMS[4].id);
    auto back = Preset::parse(p.to_text(tarvik::PARAMS));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->values_for(tarvik::PARAMS), values);
}

TEST(AppVersionGate, AcceptsSameMajorMinorOnly) {
    struct Case {
        std::optional<std::string> product;
        std::optional<std::string> version;
        std::string error;  // empty: accepted
    };
    // Product names are compared without regard to case or outer spaces. A missing product is
    // taken as the app's own, but a missing version counts as 0.1.0 and is therefore refused by a
    // 0.2 build. Only major and minor must match; patch level and suffixes don't matter.
    const std::vector<Case> cases{
        {"TARVIK", "0.2.9", ""},
        {" tarvik ", "0.2.0-beta+7", ""},
        {std::nullopt, "0.2.1", ""},
        {"Tarvik", "0.3.0", "it was made by Tarvik 0.3.0; this is 0.2.0, which reads 0.2.x"},
        {"Tarvik", "1.2.0", "it was made by Tarvik 1.2.0; this is 0.2.0, which reads 0.2.x"},
        {"Tarvik", "0.2", "its version \u201C0.2\u201D isn't major.minor.patch"},
        {"Tarvik", " ", "its version \u201C\u201D isn't major.minor.patch"},
        {std::nullopt, std::nullopt, "it was made by Tarvik 0.1.0; this is 0.2.0, which reads 0.2.x"},
        {" Other ", "0.2.0", "it is a Other preset, not Tarvik"},
    };
    for (const Case& c : cases) {
        const auto status = TARVIK.accepts(c.product, c.version);
        // Acceptance is turned into an empty string, so one comparison covers accepted and refused
        // cases.
        EXPECT_EQ(status ? std::string() : status.error(), c.error) << c.product.value_or("-") << " "
                                                                      << c.version.value_or("-");
    }
    // A build version that can't be read counts as 0.0, so even this refusal has a range to name.
    const AppVersion odd{"Odd", "dev"};
    EXPECT_EQ(odd.accepts(std::nullopt, "1.2.3").error(), "it was made by Odd 1.2.3; this is dev, which reads 0.0.x");
}

TEST(AppVersionGate, MajorMinor) {
    using loomcanvas::model::major_minor;
    using Pair = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(major_minor("1.2.3"), Pair(1, 2));
    EXPECT_EQ(major_minor(" 1.2.3-beta "), Pair(1, 2));
    // A hyphen separates numbers just as a dot does, and whatever follows the third number is
    // ignored.
    EXPECT_EQ(major_minor("1-2-3"), Pair(1, 2));
    EXPECT_EQ(major_minor("1.2.3.x.y"), Pair(1, 2));
    // The third number must be present and numeric although it isn't returned, and a part too
    // large for 32 bits fails instead of wrapping.
    for (const char* bad : {"1.2", "1.2.x", "", "1..3", "1.2.", "99999999999.1.1", "a.b.c"})
        EXPECT_FALSE(major_minor(bad)) << bad;
}

TEST(Unicode, TrimAndLowercase) {
    using namespace loomcanvas::model::unicode;
    EXPECT_EQ(trim("\u2028 x y\u205F\t"), "x y");
    // A lone lead byte is no complete character, so trim must leave it in place.
    EXPECT_EQ(trim("\xC2"), "\xC2");
    EXPECT_EQ(lowercase("ÀÉÎ ĀĂ ΣΑΒ ДЖЯ ԱԲ ႠႡ İ ǅ Ω"), "àéî āă σαβ джя աբ ⴀⴁ i\u0307 ǆ ω");
    // An invalid byte passes through unchanged, and the text after it is still lowercased.
    EXPECT_EQ(lowercase("abc \xFF Z"), "abc \xFF z");
    // C0 80 is an overlong form of the zero character, and ED A0 80 encodes a surrogate; UTF-8
    // forbids both.
    EXPECT_FALSE(valid_utf8("a\xC0\x80"));
    EXPECT_FALSE(valid_utf8("\xED\xA0\x80"));
    EXPECT_TRUE(valid_utf8("ok ✓"));
}

}  // namespace
