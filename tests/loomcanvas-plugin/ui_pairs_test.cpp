#include <loomcanvas/plugin/ui_pairs.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lp = loomcanvas::plugin;

namespace {

// Damaged pairs never decode to something else: every cut short of the end
// is refused, so is an offset past it, and a count far beyond the bytes is
// refused without reserving for it.
TEST(UiPairs, EveryCutAndImpossibleCountIsRefused) {
    std::vector<std::uint8_t> bytes(3, 0xAB);  // whatever layout precedes the pairs
    lp::append_ui_pairs(bytes, std::vector<lp::UiPair>{{"a", "one"}, {"b", "two"}});
    ASSERT_TRUE(lp::decode_ui_pairs(bytes, 3));
    for (std::size_t cut = 3; cut < bytes.size(); ++cut) {
        const std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        EXPECT_FALSE(lp::decode_ui_pairs(shorter, 3)) << "cut at " << cut;
    }
    EXPECT_FALSE(lp::decode_ui_pairs(bytes, bytes.size() + 10));

    std::vector<std::uint8_t> huge;
    lp::put_u32(huge, 0xFFFFFFFFu);
    huge.insert(huge.end(), {0, 0, 0, 0});
    EXPECT_FALSE(lp::decode_ui_pairs(huge, 0));
}

}  // namespace
