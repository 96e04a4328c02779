/*
 * Checks the geometry of the float Rect and the integer PixelRect, whose right and bottom edges
 * lie outside the area. Set operations treat an empty rectangle as covering nothing, and
 * to_physical leads from the first type to the second by scaling and rounding. The later cases
 * feed in NaN, infinities, negative extents and edges near INT32_MAX.
 */
#include <loomcanvas/core/geom.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lc = loomcanvas::core;

TEST(Rect, HalfOpenEdges) {
    const lc::Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(39.99f, 59.99f));
    EXPECT_FALSE(r.contains(40, 30));
    EXPECT_FALSE(r.contains(20, 60));
    // Rectangles that only touch do not intersect.
    EXPECT_FALSE(r.intersects(lc::Rect{40, 20, 5, 5}));
    EXPECT_TRUE(r.intersects(lc::Rect{39, 59, 5, 5}));
    EXPECT_FALSE(lc::Rect{}.contains(0, 0));
}

TEST(Rect, SetOperations) {
    const lc::Rect a{0, 0, 10, 10};
    const lc::Rect b{5, 5, 10, 10};
    EXPECT_EQ(a.intersected(b), (lc::Rect{5, 5, 5, 5}));
    EXPECT_TRUE(a.intersected(lc::Rect{20, 20, 1, 1}).is_empty());
    EXPECT_EQ(a.united(b), (lc::Rect{0, 0, 15, 15}));
    // An empty operand adds nothing, wherever it lies. Taking its origin into account would
    // stretch the result to 100 by 100.
    EXPECT_EQ(a.united(lc::Rect{100, 100, 0, 0}), a);
    EXPECT_EQ(lc::Rect{}.united(b), b);
    EXPECT_EQ(a.inset(3), (lc::Rect{3, 3, 4, 4}));
    EXPECT_EQ(a.translated(2, -1), (lc::Rect{2, -1, 10, 10}));
    EXPECT_TRUE(a.contains(lc::Rect{0, 0, 10, 10}));
    EXPECT_FALSE(a.contains(b));
    EXPECT_TRUE(lc::Rect(0, 0, NAN, 5).is_empty());

    lc::Rect m = a;
    m.unite(b);
    m.intersect(lc::Rect{1, 1, 2, 2});
    EXPECT_EQ(m, (lc::Rect{1, 1, 2, 2}));
}

TEST(Rect, ToPhysicalRoundsOutwardsAndSaturates) {
    // Scaled, the x edges are 2.5 and 22.5. The left rounds down to 2 and the right up to 23, so
    // the width is 21, not the 20 that scaling the width alone would give.
    EXPECT_EQ((lc::Rect{1.25f, 2.5f, 10, 3}.to_physical(2.0f)), (lc::PixelRect{2, 5, 21, 6}));
    EXPECT_EQ((lc::Rect{0.3f, 0.3f, 0.2f, 0.2f}.to_physical(1.0f)), (lc::PixelRect{0, 0, 1, 1}));
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ((lc::Rect{NAN, NAN, NAN, NAN}.to_physical(1.0f)), (lc::PixelRect{0, 0, 0, 0}));
    EXPECT_EQ((lc::Rect{-inf, 0, inf, 1}.to_physical(1.0f)),
              (lc::PixelRect{INT32_MIN, 0, INT32_MAX, 1}));
    // A negative extent becomes empty, never negative.
    EXPECT_EQ((lc::Rect{5, 5, -3, 2}.to_physical(1.0f)), (lc::PixelRect{5, 5, 0, 2}));
}

TEST(PixelRect, Operations) {
    const lc::PixelRect a{0, 0, 10, 10};
    EXPECT_TRUE(a.contains(9, 9));
    EXPECT_FALSE(a.contains(10, 0));
    EXPECT_EQ(a.intersected({5, 5, 10, 10}), (lc::PixelRect{5, 5, 5, 5}));
    EXPECT_TRUE(a.intersected({10, 0, 5, 5}).is_empty());
    EXPECT_EQ(a.united({5, 5, 10, 10}), (lc::PixelRect{0, 0, 15, 15}));
    EXPECT_EQ(a.inset(-1), (lc::PixelRect{-1, -1, 12, 12}));
    // Twelve units come off an extent of ten, so it stops at 0, while the origin still moves the
    // full 6.
    EXPECT_EQ(a.inset(6), (lc::PixelRect{6, 6, 0, 0}));
    EXPECT_EQ(a.translated(3, 4), (lc::PixelRect{3, 4, 10, 10}));
    EXPECT_TRUE(a.contains(lc::PixelRect{2, 2, 8, 8}));
    // Edges far out do not wrap around.
    const lc::PixelRect wide{INT32_MAX - 5, 0, INT32_MAX, 1};
    // In 32 bits the right edge would wrap to -7 and the rectangle would contain nothing.
    EXPECT_TRUE(wide.contains(INT32_MAX, 0));
    EXPECT_TRUE(wide.intersects({INT32_MAX - 1, 0, 1, 1}));
}
