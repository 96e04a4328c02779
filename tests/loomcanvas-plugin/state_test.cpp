/*
 * Checks the state blob's byte layout and what decode refuses, repairs or skips. Small writers
 * assemble blobs by hand, so decode meets old versions and damaged bytes, while the last two tests
 * go through encode and back. A blob is a magic, a version and a value count, then id and float
 * pairs; version 2 adds a zoom, version 3 a counted list of UI pairs.
 */
#include <bit>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <loomcanvas/plugin/state.hpp>
#include <loomcanvas/plugin/ui_pairs.hpp>
#include <tarvik/params.hpp>

namespace {

namespace state = loomcanvas::plugin::state;
using Bytes = std::vector<std::uint8_t>;

const loomcanvas::plugin::ParamIds& ids() {
    static const auto made = loomcanvas::plugin::ParamIds::create(tarvik::PARAMS);
    return std::get<loomcanvas::plugin::ParamIds>(made);
}

// Low byte first whatever the machine's own order, so 3 becomes 03 00 00 00.
void u32(Bytes& b, std::uint32_t v) {
    for (int s = 0; s < 32; s += 8) b.push_back(std::uint8_t(v >> s));
}
void f32(Bytes& b, float v) { u32(b, std::bit_cast<std::uint32_t>(v)); }
// The length is passed apart from the bytes so that a test can claim more than it supplies.
void text(Bytes& b, std::uint16_t len, std::string_view bytes) {
    b.push_back(std::uint8_t(len));
    b.push_back(std::uint8_t(len >> 8));
    b.insert(b.end(), bytes.begin(), bytes.end());
}
Bytes header(std::uint32_t version, std::uint32_t n) {
    Bytes b{'L', 'M', 'C', 'V'};
    u32(b, version);
    u32(b, n);
    return b;
}

// A blob that decodes gives an empty string, so expecting a message also fails when nothing was
// refused.
std::string error_of(const Bytes& b) {
    const auto result = state::decode(b, ids());
    const auto* error = std::get_if<state::DecodeError>(&result);
    return error ? error->text() : "";
}

TEST(StateBlob, RefusesWhatItCannotRead) {
    // A full header is 12 bytes, 4 each for magic, version and count; one byte less still has a
    // good magic but cannot be read on.
    Bytes eleven = header(3, 0);
    eleven.pop_back();
    // Three values need 24 bytes after the header, and only 4 follow.
    Bytes overrun = header(3, 3);
    f32(overrun, 1.0f);
    struct Case {
        Bytes bytes;
        const char* text;
    };
    const Case cases[] = {
        {{'L', 'M', 'C'}, "not loomcanvas state (bad magic)"},
        {{'X', 'M', 'C', 'V', 3, 0, 0, 0, 0, 0, 0, 0}, "not loomcanvas state (bad magic)"},
        {{}, "not loomcanvas state (bad magic)"},
        {eleven, "state is truncated"},
        {header(0, 0), "state version 0 is newer than this build supports (3)"},
        {header(4, 0), "state version 4 is newer than this build supports (3)"},
        {header(2, 0), "state is truncated"},  // no room for the zoom
        {overrun, "state is truncated"},
        {header(3, 0xFFFFFFFF), "state is truncated"},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(c.bytes), c.text);
}

TEST(StateBlob, VersionOneKeepsKnownIdsOnly) {
    Bytes b = header(1, 2);
    u32(b, 1);
    f32(b, 7.5f);
    u32(b, 99);
    f32(b, 3.0f);
    const auto decoded = std::get<state::Decoded>(state::decode(b, ids()));
    ASSERT_EQ(decoded.values.size(), 1u);
    // Id 1 comes back as index 0, its row in the parameter table; id 99 has no row and is dropped
    // without failing the blob.
    EXPECT_EQ(decoded.values[0], (std::pair<std::uint32_t, float>{0, 7.5f}));
    EXPECT_FALSE(decoded.zoom);
    EXPECT_TRUE(decoded.ui.empty());
}

TEST(StateBlob, ZoomSnapsToAStepAndNonFiniteMeansNone) {
    // 1.3 goes to the nearest step, while 0.1 and 9 lie outside the range and take its ends, 0.75
    // and 2.
    for (auto [stored, expected] : {std::pair{1.3f, 1.25f}, std::pair{0.1f, 0.75f}, std::pair{9.0f, 2.0f}}) {
        Bytes b = header(2, 0);
        f32(b, stored);
        EXPECT_EQ(std::get<state::Decoded>(state::decode(b, ids())).zoom, expected);
    }
    Bytes nan = header(2, 0);
    f32(nan, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(std::get<state::Decoded>(state::decode(nan, ids())).zoom);
}

TEST(StateBlob, UiPairsMustFitAndInvalidUtf8IsReplaced) {
    Bytes b = header(3, 0);
    f32(b, 1.0f);
    u32(b, 2);
    // The literal is split because a hex escape would otherwise take the b as another digit.
    text(b, 3, "a\xFF" "b");
    text(b, 1, "x");
    text(b, 3, "key");
    text(b, 10, "short");  // claims 10 bytes, 5 left
    // The first pair is complete, yet the short second one refuses the whole blob rather than
    // giving back part of it.
    EXPECT_EQ(error_of(b), "state is truncated");

    Bytes good = header(3, 0);
    f32(good, 1.0f);
    u32(good, 1);
    text(good, 3, "a\xFF" "b");
    text(good, 4, "\xE2\x82\xAC!");
    good.push_back(0x42);  // trailing bytes are ignored
    const auto decoded = std::get<state::Decoded>(state::decode(good, ids()));
    ASSERT_EQ(decoded.ui.size(), 1u);
    // The stray byte becomes U+FFFD, three bytes in UTF-8, so the decoded key is longer than its
    // stored length of 3.
    EXPECT_EQ(decoded.ui[0].key, "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(decoded.ui[0].value, "\xE2\x82\xAC!");
}

TEST(StateBlob, RoundTripsValuesZoomAndPairsBitForBit) {
    std::vector<float> values;
    for (std::size_t i = 0; i < tarvik::PARAMS.size(); ++i) values.push_back(0.1f * float(i) + 1e-7f);
    // Negative zero equals zero under ==, so only the bit comparison below can tell that the sign
    // survived.
    values[3] = -0.0f;
    const std::vector<loomcanvas::plugin::UiPair> ui{{"page.bands", "1"}, {"preset.name", "Grit \xE2\x80\x9C" "B\xE2\x80\x9D"}, {"", ""}};
    const Bytes blob = state::encode(tarvik::PARAMS, values, ui, 1.5f);
    // 20 is the 12-byte header, the zoom and the pair count; each of the 38 values takes 8 bytes,
    // and each pair 4 bytes of lengths plus its texts, the empty pair included.
    EXPECT_EQ(blob.size(), 20u + 8u * 38u + (4 + 10 + 1) + (4 + 11 + 12) + 4);
    const auto decoded = std::get<state::Decoded>(state::decode(blob, ids()));
    ASSERT_EQ(decoded.values.size(), 38u);
    for (std::size_t i = 0; i < 38; ++i) {
        EXPECT_EQ(decoded.values[i].first, i);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(decoded.values[i].second), std::bit_cast<std::uint32_t>(values[i]));
    }
    EXPECT_EQ(decoded.zoom, 1.5f);
    EXPECT_EQ(decoded.ui, ui);
}

TEST(StateBlob, LongTextsAreCutOnACharacterBoundary) {
    const std::string ascii(70000, 'a');
    std::string euros;
    while (euros.size() < 65536) euros += "\xE2\x82\xAC";
    // Lengths are stored in 16 bits, so a text holds at most 65535 bytes. The euro text is 65538
    // bytes, and 65535 is 21845 whole signs of three bytes, so exactly one sign goes.
    const std::vector<loomcanvas::plugin::UiPair> ui{{"k", ascii}, {"e", euros}};
    const auto decoded = std::get<state::Decoded>(state::decode(state::encode(tarvik::PARAMS, {}, ui, 1.0f), ids()));
    ASSERT_EQ(decoded.ui.size(), 2u);
    EXPECT_EQ(decoded.ui[0].value, ascii.substr(0, 65535));
    EXPECT_EQ(decoded.ui[1].value.size(), 65535u - 65535u % 3u);
    EXPECT_EQ(decoded.ui[1].value, euros.substr(0, 65535u - 65535u % 3u));
}

}  // namespace
