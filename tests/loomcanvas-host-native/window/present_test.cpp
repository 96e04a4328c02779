// The presenter's pixel conversion and its choice between the full and the
// damage path, over a surface in memory that records what it was asked.

#include <loomcanvas/host_native/present.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace lc = loomcanvas::core;
namespace hn = loomcanvas::host_native;
using loomcanvas::model::Error;

namespace {

// A converted pixel has a zero top byte, so it can never equal this value. A word that still holds
// it was therefore never written, which lets the tests tell skipped pixels from converted ones.
constexpr std::uint32_t UNTOUCHED = 0xDEADBEEFu;

// Lives outside the surface because the presenter takes ownership of the surface, and the tests
// still need to read the results.
struct Record {
    std::vector<std::uint32_t> words;
    std::uint32_t width = 0, height = 0;
    std::vector<std::vector<hn::DamageRect>> presents;
    // While this is not null, show() fails with this text.
    const char* show_error = nullptr;
};

class MemorySurface final : public hn::Surface {
public:
    explicit MemorySurface(Record* record) : m_record(record) {}
    loomcanvas::model::Status resize(std::uint32_t w, std::uint32_t h) override {
        m_record->width = w;
        m_record->height = h;
        // Refills every word, so a later count covers only what was converted since the last
        // resize.
        m_record->words.assign(std::size_t{w} * h, UNTOUCHED);
        return {};
    }
    loomcanvas::model::Status show(const lc::Pixmap& frame, std::span<const hn::DamageRect> rects) override {
        // Returns before converting or recording, so a failed show leaves no trace in the record.
        if (m_record->show_error) return Error{m_record->show_error};
        hn::Framebuffer fb{m_record->words.data(), m_record->width, m_record->height, m_record->width};
        for (const hn::DamageRect& rect : rects) hn::convert_rect(frame, fb, rect);
        // A span owns nothing, so the rectangles are copied to stay readable after present()
        // returns.
        m_record->presents.emplace_back(rects.begin(), rects.end());
        return {};
    }

private:
    Record* m_record;
};

// An 8 × 6 frame whose every pixel tells its position.
lc::Pixmap frame() {
    auto p = lc::Pixmap::create(8, 6);
    // The largest values are 7 * 16 = 112 and 5 * 16 = 80, so both fit a byte and no two pixels
    // are equal. Pixel (7, 5) converts to 0x00705080.
    for (std::uint32_t y = 0; y < 6; ++y)
        for (std::uint32_t x = 0; x < 8; ++x)
            p->set_pixel(x, y, lc::Rgba8{std::uint8_t(x * 16), std::uint8_t(y * 16), 0x80, 0xFF});
    return std::move(*p);
}

// The record must stay declared before the presenter: the surface keeps its address, and members
// are destroyed in reverse order.
struct Fixture {
    Record record;
    hn::Presenter presenter{std::make_unique<MemorySurface>(&record)};
    lc::Pixmap pixmap = frame();
    Fixture() { EXPECT_TRUE(presenter.resize(8, 6)); }

    std::size_t converted() const {
        std::size_t n = 0;
        // Each comparison adds 0 or 1, so a pixel covered by two rectangles still counts once.
        for (std::uint32_t w : record.words) n += w != UNTOUCHED;
        return n;
    }
};

constexpr hn::DamageRect WHOLE{0, 0, 8, 6};

TEST(PresentConversion, DropsAlphaAndKeepsChannelsInPlace) {
    auto p = lc::Pixmap::create(1, 1);
    p->set_pixel(0, 0, lc::Rgba8{0x12, 0x34, 0x56, 0xFF});
    // Starts with all bits set, so the zero top byte expected below must come from the conversion.
    std::uint32_t word = 0xFFFFFFFFu;
    hn::Framebuffer fb{&word, 1, 1, 1};
    hn::convert_rect(*p, fb, {0, 0, 1, 1});
    EXPECT_EQ(word, 0x00123456u);
}

TEST(PresentConversion, BlocksLandAtTheirOwnStride) {
    Fixture f;
    std::vector<std::uint32_t> out(3 * 2, UNTOUCHED);
    // The block is written from the start of the buffer, not at its place in the frame. With
    // stride 3, pixel (6, 4) lands at 1 * 3 + 1 = 4, and words 2 and 5 are padding that must stay
    // as they were.
    hn::convert_block(f.pixmap, {5, 3, 2, 2}, out.data(), 3);
    EXPECT_EQ(out[0], f.pixmap.row(3)[5] & 0xFFFFFFu);
    EXPECT_EQ(out[1], f.pixmap.row(3)[6] & 0xFFFFFFu);
    EXPECT_EQ(out[2], UNTOUCHED);
    EXPECT_EQ(out[3], f.pixmap.row(4)[5] & 0xFFFFFFu);
    EXPECT_EQ(out[4], f.pixmap.row(4)[6] & 0xFFFFFFu);
    EXPECT_EQ(out[5], UNTOUCHED);
}

TEST(PresentPaths, FullPathConvertsEverythingAndShowsTheWholeFrame) {
    const std::vector<hn::DamageRect> small{{1, 1, 2, 2}};
    struct Case {
        const char* name;
        std::vector<hn::DamageRect> damage;
        bool full;
        bool exposed;
    } cases[] = {
        {"full flag with damage", small, true, false},
        {"no damage, no flags", {}, false, false},
        // An uncovered window lost what it showed, whatever changed since.
        {"window exposed", small, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto result = f.presenter.present(f.pixmap, c.damage, c.full, c.exposed);
        ASSERT_TRUE(result);
        // The returned value tells the paths apart: true for a full present, false for a damage
        // one.
        EXPECT_TRUE(*result);
        EXPECT_EQ(f.converted(), 48u);
        EXPECT_EQ(f.record.words[5 * 8 + 7], (f.pixmap.row(5)[7] & 0xFFFFFFu));
        ASSERT_EQ(f.record.presents.size(), 1u);
        EXPECT_EQ(f.record.presents[0], std::vector<hn::DamageRect>{WHOLE});
    }
}

TEST(PresentPaths, DamagePathConvertsOnlyTheRectanglesAndSkipsEmptyOnes) {
    Fixture f;
    // The second rectangle has no width and the third no height. Both must be gone from the list
    // the surface gets, leaving 3 * 2 + 2 * 2 = 10 pixels.
    const std::vector<hn::DamageRect> damage{{1, 2, 3, 2}, {5, 0, 0, 4}, {0, 5, 2, 0}, {6, 4, 2, 2}};
    auto result = f.presenter.present(f.pixmap, damage, false, false);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_EQ(f.converted(), 6u + 4u);
    EXPECT_EQ(f.record.words[2 * 8 + 1], f.pixmap.row(2)[1] & 0xFFFFFFu);
    // The first rectangle covers rows 2 and 3, so row 4 is the first one below it.
    EXPECT_EQ(f.record.words[4 * 8 + 1], UNTOUCHED);
    ASSERT_EQ(f.record.presents.size(), 1u);
    EXPECT_EQ(f.record.presents[0], (std::vector<hn::DamageRect>{{1, 2, 3, 2}, {6, 4, 2, 2}}));
}

TEST(PresentPaths, RectanglesReachingPastTheFrameAreClipped) {
    Fixture f;
    // On the 8 × 6 frame the first is cut to 8 - 6 = 2 by 6 - 4 = 2. The second starts outside and
    // is dropped, not passed on as an empty rectangle.
    const std::vector<hn::DamageRect> damage{{6, 4, 100, 100}, {50, 50, 2, 2}};
    auto result = f.presenter.present(f.pixmap, damage, false, false);
    ASSERT_TRUE(result);
    EXPECT_EQ(f.converted(), 4u);
    ASSERT_EQ(f.record.presents.size(), 1u);
    EXPECT_EQ(f.record.presents[0], (std::vector<hn::DamageRect>{{6, 4, 2, 2}}));
}

TEST(PresentPaths, ServiceErrorsComeBackAsTheirText) {
    Fixture f;
    // Set after the fixture's resize, so only the presents fail; both paths must hand the text on.
    f.record.show_error = "no window";
    auto full = f.presenter.present(f.pixmap, {}, true, false);
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error(), "no window");
    auto damaged = f.presenter.present(f.pixmap, std::vector<hn::DamageRect>{{1, 1, 2, 2}}, false, false);
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error(), "no window");
}

}  // namespace
