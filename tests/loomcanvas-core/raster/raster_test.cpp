/*
 * Exercises the path from stored PNG bytes to pixmaps at a requested scale: a density is chosen,
 * its PNG decoded, and the result resampled to the picture's size times the scale. The pictures
 * are encoded by the tests themselves in flat colours, so one pixel read tells which source was
 * used. Reuse is checked by comparing Cairo surface addresses, within one raster, across rasters
 * of the same bytes and through the skin cache. The last part covers windows, which are pixmaps
 * that share another pixmap's memory.
 */
#include <loomcanvas/core/raster.hpp>

#include <cairo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

using namespace loomcanvas::core;

constexpr Rgba8 RED{255, 0, 0, 255};
constexpr Rgba8 GREEN{0, 255, 0, 255};
constexpr Rgba8 BLUE{0, 0, 255, 255};

// The optional from create is dereferenced unchecked, so callers must pass a size that create
// accepts.
std::vector<std::uint8_t> solid_png(std::uint32_t w, std::uint32_t h, Rgba8 colour) {
    Pixmap p = *Pixmap::create(w, h);
    p.fill(colour);
    return p.encode_png();
}

// Says nothing about the size of the pixmap, so width and height need checks of their own.
bool all_pixels(const Pixmap& p, Rgba8 colour) {
    for (std::uint32_t y = 0; y < p.height(); ++y)
        for (std::uint32_t x = 0; x < p.width(); ++x)
            if (p.pixel(x, y) != colour) return false;
    return true;
}

// An 8 × 4 picture stored at three densities, each in its own colour so that
// the pixels tell which one was decoded.
class ThreeDensities : public ::testing::Test {
protected:
    // The byte vectors are declared before the variants because members are initialised in
    // declaration order and a Variant refers to the bytes it is given.
    std::vector<std::uint8_t> one = solid_png(8, 4, RED);
    std::vector<std::uint8_t> one_and_half = solid_png(12, 6, GREEN);
    std::vector<std::uint8_t> two = solid_png(16, 8, BLUE);
    std::array<Variant, 3> variants{Variant{1.0f, one}, Variant{1.5f, one_and_half}, Variant{2.0f, two}};
    Image image{variants, Size{8, 4}};
};

// A scale between two densities takes the higher one and shrinks it: 1.25 picks density 1.5 and
// gives 8 × 1.25 = 10 by 4 × 1.25 = 5 pixels. A scale above them all, such as 3.0, takes the
// largest and enlarges it to 24 by 12.
TEST_F(ThreeDensities, ChoosesTheSmallestDensityAtLeastTheScale) {
    struct Case {
        float scale;
        std::size_t variant;
        std::uint32_t width, height;
        Rgba8 colour;
    };
    const Case cases[] = {
        {1.0f, 0, 8, 4, RED},     {1.25f, 1, 10, 5, GREEN}, {1.5f, 1, 12, 6, GREEN},
        {2.0f, 2, 16, 8, BLUE},   {3.0f, 2, 24, 12, BLUE},  {0.5f, 0, 4, 2, RED},
        {0.75f, 0, 6, 3, RED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EmbeddedRaster::choose_variant(variants, c.scale), c.variant) << c.scale;
        // A new raster per case starts with no cached scales, so one case can't be answered from
        // another's result.
        EmbeddedRaster raster(image);
        const Pixmap& p = raster.faceplate(c.scale);
        EXPECT_EQ(p.width(), c.width) << c.scale;
        EXPECT_EQ(p.height(), c.height) << c.scale;
        // Exact equality takes in the border pixels too: resampling must not let a solid picture
        // fade at its edges.
        EXPECT_TRUE(all_pixels(p, c.colour)) << c.scale;
    }
}

TEST(VariantChoice, EarlierWinsOnEqualScalesAndNoneWithoutVariants) {
    // The choice depends on the densities alone, so empty PNG bytes will do. For 1.5 both entries
    // of 2.0 qualify and index 0 wins; for 4.0 none is large enough and the first of the largest
    // is taken.
    const std::array<Variant, 3> v{Variant{2.0f, {}}, Variant{1.0f, {}}, Variant{2.0f, {}}};
    EXPECT_EQ(EmbeddedRaster::choose_variant(v, 1.5f), 0u);
    EXPECT_EQ(EmbeddedRaster::choose_variant(v, 4.0f), 0u);
    EXPECT_EQ(EmbeddedRaster::choose_variant(v, 0.5f), 1u);
    EXPECT_EQ(EmbeddedRaster::choose_variant({}, 1.0f), std::nullopt);
}

// The list of cached scales runs from the least to the most recently used, and a third scale
// pushes out the front one.
TEST_F(ThreeDensities, KeepsTheTwoMostRecentScales) {
    EmbeddedRaster raster(image);
    raster.faceplate(1.0f);
    raster.faceplate(1.5f);
    cairo_surface_t* at_one_and_half = raster.faceplate(1.5f).surface();
    raster.faceplate(2.0f);
    EXPECT_EQ(raster.cached_scales(), (std::vector<float>{1.5f, 2.0f}));
    // A hit hands back the very pixmap made before and makes it the newest.
    EXPECT_EQ(raster.faceplate(1.5f).surface(), at_one_and_half);
    EXPECT_EQ(raster.cached_scales(), (std::vector<float>{2.0f, 1.5f}));
    // The hit on 1.5 moved it behind 2.0, so 2.0 is now the oldest and makes room, although it was
    // made later.
    raster.faceplate(1.0f);
    EXPECT_EQ(raster.cached_scales(), (std::vector<float>{1.5f, 1.0f}));
}

TEST(EmbeddedRaster, WithoutVariantsFillsAndNeverGoesBelowOnePixel) {
    const Image empty{{}, Size{5, 3}};
    EmbeddedRaster raster(empty, Colour{32 / 255.0f, 32 / 255.0f, 36 / 255.0f, 1.0f});
    const Pixmap& p = raster.faceplate(0.5f);
    EXPECT_EQ(p.width(), 3u);  // 2.5 rounds away from zero
    EXPECT_EQ(p.height(), 2u);
    EXPECT_TRUE(all_pixels(p, Rgba8{32, 32, 36, 255}));

    // A picture without extent still yields a pixmap of one pixel, as a size of zero is raised to
    // 1.
    const Image nothing{{}, Size{0, 0}};
    EmbeddedRaster tiny(nothing);
    EXPECT_EQ(tiny.faceplate(1.0f).width(), 1u);
    EXPECT_EQ(tiny.faceplate(1.0f).height(), 1u);
    // The product 1e40 is beyond the range of float, so the result must saturate at the largest
    // 32-bit value; converting it directly would be undefined.
    EXPECT_EQ(scaled_extent(1e30f, 1e10f), 4294967295u);
}

TEST_F(ThreeDensities, KeepsTransparencyPremultiplied) {
    Pixmap half = *Pixmap::create(8, 4);
    // The channels are premultiplied and so may not exceed alpha. PNG stores straight colour: 100
    // becomes 100 × 255 / 128, about 199, and comes back as 199 × 128 / 255, about 100. That
    // double rounding is why the checks below allow a difference of 1.
    half.fill({100, 50, 0, 128});
    const std::vector<std::uint8_t> png = half.encode_png();
    const std::array<Variant, 1> v{Variant{1.0f, png}};
    const Image translucent{v, Size{8, 4}};
    EmbeddedRaster raster(translucent);
    const Rgba8 p = raster.faceplate(1.0f).pixel(3, 2);
    EXPECT_EQ(p.a, 128);
    EXPECT_NEAR(p.r, 100, 1);
    EXPECT_NEAR(p.g, 50, 1);
}

TEST(EmbeddedRaster, VisibleBoundsHoldEveryPixelThatIsNotTransparentAtEachScale) {
    // A 10 × 6 picture with one faint pixel at (2, 1) and one opaque at (6, 3).
    Pixmap p = *Pixmap::create(10, 6);
    // Alpha 1 is the faintest pixel there is; bounds that used a higher threshold would begin at
    // (6, 3) instead.
    p.set_pixel(2, 1, Rgba8{0, 0, 0, 1});
    p.set_pixel(6, 3, RED);
    const std::vector<std::uint8_t> marked = p.encode_png();
    const std::vector<std::uint8_t> clear = Pixmap::create(10, 6)->encode_png();
    const std::array<Variant, 1> marked_variant{Variant{1.0f, marked}};
    const std::array<Variant, 1> clear_variant{Variant{1.0f, clear}};
    // Rasters keep the address of their image, as of a static table entry.
    const Image marked_image{marked_variant, Size{10, 6}};
    const Image clear_image{clear_variant, Size{10, 6}};
    EmbeddedRaster raster(marked_image);
    // Columns 2 to 6 and rows 1 to 3, both ends included, make 5 by 3.
    EXPECT_EQ(raster.visible_bounds(1.0f), (PixelRect{2, 1, 5, 3}));
    // Resampled to twice the size, the bounds follow the resampled pixels.
    const PixelRect doubled = raster.visible_bounds(2.0f);
    const Pixmap& big = raster.faceplate(2.0f);
    for (std::uint32_t y = 0; y < big.height(); ++y) {
        for (std::uint32_t x = 0; x < big.width(); ++x) {
            EXPECT_TRUE(big.pixel(x, y) == Rgba8{} || doubled.contains(x, y)) << x << ", " << y;
        }
    }
    // The opaque pixel (6, 3) covers columns 12 and 13 and rows 6 and 7 at twice the size.
    EXPECT_TRUE(doubled.contains(PixelRect{12, 6, 2, 2}));
    EXPECT_TRUE(EmbeddedRaster(clear_image).visible_bounds(1.0f).is_empty());
}

TEST(EmbeddedRasterDeathTest, CorruptPngIsFatal) {
    const std::vector<std::uint8_t> good = solid_png(4, 4, RED);
    // The PNG signature takes 8 bytes and the header chunk 25, so a cut at 40 leaves a valid start
    // and ends inside the next chunk.
    const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 40);
    const std::array<Variant, 2> v{Variant{1.0f, good}, Variant{1.5f, truncated}};
    const Image image{v, Size{4, 4}};
    EmbeddedRaster raster(image);
    EXPECT_EQ(raster.faceplate(1.0f).width(), 4u);
    // Density 1.5 serves the request for 1.25, and the message names the stored density. The
    // request for 1.0 above succeeds, so a corrupt variant goes unnoticed until it is chosen.
    EXPECT_DEATH(raster.faceplate(1.25f), R"(faceplate PNG for scale 1\.5 \(embedded\) is corrupt: .+)");
}

TEST(DecodedPixmaps, AreSharedAcrossRastersByContentNotAddress) {
    // One buffer that holds one PNG after another (the decoder stops at the
    // PNG's end), so that address and length stay while the picture changes.
    const std::vector<std::uint8_t> red = solid_png(6, 6, RED);
    const std::vector<std::uint8_t> green = solid_png(6, 6, GREEN);
    // Sized for the longer PNG plus padding, so the variant's length is the same for both
    // pictures.
    std::vector<std::uint8_t> buffer(std::max(red.size(), green.size()) + 8, 0);
    std::copy(red.begin(), red.end(), buffer.begin());
    const std::array<Variant, 1> v{Variant{1.0f, buffer}};
    const Image image{v, Size{6, 6}};
    {
        // A window opened again (a new raster) reuses the first decode.
        EmbeddedRaster first(image);
        EmbeddedRaster again(image);
        EXPECT_TRUE(all_pixels(first.faceplate(1.0f), RED));
        EXPECT_EQ(first.faceplate(1.0f).surface(), again.faceplate(1.0f).surface());
        EXPECT_GT(shared_decoded_bytes(), 0u);
    }
    // Zeroing first keeps the tail of a longer red PNG from staying behind a shorter green one.
    std::fill(buffer.begin(), buffer.end(), 0);
    std::copy(green.begin(), green.end(), buffer.begin());
    // Address and length are the same as before, so a lookup by either would return the red
    // decode.
    EmbeddedRaster repainted(image);
    EXPECT_TRUE(all_pixels(repainted.faceplate(1.0f), GREEN));
}

TEST(SkinCache, SharesOneRasterPerSkinEntry) {
    const std::vector<std::uint8_t> png = solid_png(4, 4, GREEN);
    const std::array<Variant, 1> v{Variant{1.0f, png}};
    const std::array<Image, 2> frames{Image{v, Size{4, 4}}, Image{v, Size{4, 4}}};
    const Skin knob{"knob", frames, 270.0f, 15.0f};
    // Equal to knob in every field yet a separate object, which is what tells the two cache keys
    // apart.
    const Skin same_name{"knob", frames, 270.0f, 15.0f};

    SkinCache cache;
    const auto a = cache.get(knob);
    const auto b = cache.get(knob);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->frames.size(), 2u);
    EXPECT_FALSE(a->last_scale.has_value());
    EXPECT_NE(cache.get(same_name), a);  // identity, not name
    EXPECT_EQ(cache.size(), 2u);

    // The first widget's decode serves the second.
    cairo_surface_t* drawn = a->frames[1].faceplate(1.0f).surface();
    EXPECT_EQ(b->frames[1].faceplate(1.0f).surface(), drawn);

    // Both pointers lead to one raster, so a borrow through one shuts out the other until the
    // returned object is destroyed.
    auto borrow = a->borrow();
    ASSERT_TRUE(borrow.has_value());
    EXPECT_FALSE(b->borrow().has_value());
    borrow.reset();
    EXPECT_TRUE(b->borrow().has_value());
}

}  // namespace

namespace {

// A window draws into its backing's top-left corner only, clipped to its own
// size, and keeps the backing's memory alive after the backing goes.
TEST(PixmapWindow, DrawsIntoTheBackingsCornerOnly) {
    // Declared outside the block so that it outlives the backing, which is destroyed at the
    // block's end.
    std::optional<Pixmap> window;
    {
        Pixmap backing = *Pixmap::create(6, 5);
        backing.fill(BLUE);
        EXPECT_FALSE(Pixmap::window(backing, 7, 5));
        EXPECT_FALSE(Pixmap::window(backing, 6, 0));
        window = Pixmap::window(backing, 3, 2);
        ASSERT_TRUE(window);
        // A window's rows are the backing's rows, so stepping down one row must skip the backing's
        // full width.
        EXPECT_EQ(window->stride(), backing.stride());
        {
            Painter painter(*window);
            cairo_set_source_rgba(painter.cr(), 1, 0, 0, 1);
            cairo_paint(painter.cr());
        }
        for (std::uint32_t y = 0; y < 5; ++y) {
            for (std::uint32_t x = 0; x < 6; ++x) {
                EXPECT_EQ(backing.pixel(x, y), x < 3 && y < 2 ? RED : BLUE) << x << "," << y;
            }
        }
    }
    // The last pixel of the 3 × 2 window, written when the window alone still holds the memory.
    window->set_pixel(2, 1, GREEN);
    EXPECT_EQ(window->pixel(2, 1), GREEN);
    EXPECT_EQ(window->pixel(0, 0), RED);
}

}  // namespace
