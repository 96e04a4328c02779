#include <loomcanvas/binding/ui_pairs.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lb = loomcanvas::binding;

namespace {

std::vector<std::uint8_t> encoded(const std::vector<lb::UiPair>& pairs, std::size_t lead = 0) {
    std::vector<std::uint8_t> out(lead, 0xAB);
    lb::append_ui_pairs(out, pairs);
    return out;
}

// Pairs come back as written from where they start, whatever precedes them;
// an overlong text is cut whole characters short of the 65535-byte limit.
TEST(UiPairs, RoundTripAndCutOnACharacterBoundary) {
    const std::string long_value = std::string(65533, 'x') + "€";  // the euro sign's three bytes straddle the limit
    const std::vector<lb::UiPair> pairs{{"preset.name", "Fire 🔥"}, {"", ""}, {"page.view", long_value}};
    const auto bytes = encoded(pairs, 3);
    const auto back = lb::decode_ui_pairs(bytes, 3);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 3u);
    EXPECT_EQ((*back)[0], pairs[0]);
    EXPECT_EQ((*back)[1], pairs[1]);
    EXPECT_EQ((*back)[2].value, std::string(65533, 'x'));
}

// Damaged bytes never decode to something else: every cut short is refused,
// a count far beyond the bytes is refused without reserving for it, and bad
// UTF-8 comes back as U+FFFD.
TEST(UiPairs, DamagedBytesAreRefusedOrMended) {
    const auto bytes = encoded({{"a", "one"}, {"b", "two"}});
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        EXPECT_FALSE(lb::decode_ui_pairs(shorter, 0)) << "cut at " << cut;
    }
    EXPECT_FALSE(lb::decode_ui_pairs(bytes, bytes.size() + 10));

    std::vector<std::uint8_t> huge;
    lb::put_u32(huge, 0xFFFFFFFFu);
    huge.insert(huge.end(), {0, 0, 0, 0});
    EXPECT_FALSE(lb::decode_ui_pairs(huge, 0));

    std::vector<std::uint8_t> latin1;
    lb::put_u32(latin1, 1);
    latin1.insert(latin1.end(), {1, 0, 'k', 4, 0, 'c', 'a', 'f', 0xE9});
    const auto mended = lb::decode_ui_pairs(latin1, 0);
    ASSERT_TRUE(mended);
    EXPECT_EQ((*mended)[0].value, "caf\xEF\xBF\xBD");
}

}  // namespace
