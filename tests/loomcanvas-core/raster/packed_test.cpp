/*
 * Checks the packed pixel format by round trips, by size, by refusing damaged data and by drawing
 * it through the raster. Test pictures are computed from their coordinates, packed into bytes and
 * unpacked again, then compared pixel by pixel. Damaged streams are built by hand from a header
 * and a few operation bytes, and each must fail with its own message. Finally the raster must draw
 * packed data just as it draws a PNG, and must end the process when that data is cut short.
 */
#include <loomcanvas/core/packed.hpp>
#include <loomcanvas/core/raster.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace loomcanvas::core;

// The result of create is dereferenced unchecked, so callers must pass a size that it accepts,
// which rules out zero.
Pixmap picture(std::uint32_t w, std::uint32_t h, const std::function<Rgba8(std::uint32_t, std::uint32_t)>& at) {
    Pixmap p = *Pixmap::create(w, h);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) p.set_pixel(x, y, at(x, y));
    return p;
}

// A failed ASSERT returns from this helper only, and the calling test goes on. Stopping at the
// first difference keeps a bad picture from printing a message for each pixel.
void expect_same_pixels(const Pixmap& a, const Pixmap& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    for (std::uint32_t y = 0; y < a.height(); ++y)
        for (std::uint32_t x = 0; x < a.width(); ++x) ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << ", " << y;
}

// A premultiplied pixel from a hash of its place: translucent and opaque,
// near and far from its neighbours.
Rgba8 noise(std::uint32_t x, std::uint32_t y) {
    // Unsigned arithmetic wraps by definition, so the same place gives the same pixel on each
    // platform.
    std::uint32_t h = (x * 73856093u) ^ (y * 19349663u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    // The shift binds tighter than the or: the top byte is the alpha, and an odd hash raises it to
    // at least 192.
    const auto a = static_cast<std::uint8_t>(h >> 24 | (h & 1 ? 0xC0 : 0));
    // Scaling by alpha keeps each channel at or below it, as premultiplied colour requires. A
    // channel of 200 with alpha 128 becomes 25600 / 255 = 100.
    const auto part = [&](int shift) { return static_cast<std::uint8_t>(((h >> shift) & 0xFF) * a / 255); };
    return {part(0), part(8), part(16), a};
}

TEST(PackedPixels, GiveBackEveryPixel) {
    constexpr Rgba8 PANEL{112, 27, 28, 255};
    struct Case {
        const char* name;
        Pixmap pixels;
    };
    const Case cases[] = {
        {"one pixel", picture(1, 1, [](auto, auto) { return Rgba8{1, 2, 3, 4}; })},
        {"all transparent", picture(7, 3, [](auto, auto) { return Rgba8{}; })},
        // Rows of one colour with a few specks, each a step away from the
        // panel, some rows repeating the one above: runs, nudges, copies.
        {"panel with specks", picture(70, 9,
                                      [&](std::uint32_t x, std::uint32_t y) {
                                          if ((x * 7 + y * 3) % 23 == 0) return Rgba8{113, 25, 29, 255};
                                          if (y % 3 == 2 && x > 40) return Rgba8{120, 40, 41, 255};
                                          return y < 5 ? PANEL : Rgba8{100, 20, 21, 255};
                                      })},
        // Far more than a count byte holds, then a change: varint counts.
        {"long rows", picture(300, 40, [](std::uint32_t x, std::uint32_t y) {
             return y == 39 && x == 299 ? Rgba8{9, 9, 9, 9} : Rgba8{0, 0, 80, 80};
         })},
        {"noise", picture(37, 23, noise)},
        // Every second row repeats the one before it, by more than a row's length.
        {"noise in pairs of rows", picture(19, 8, [](std::uint32_t x, std::uint32_t y) { return noise(x, y / 2); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::optional<Pixmap> back = packed::unpack(packed::pack(c.pixels), &error);
        // Ends the test before the dereference below could touch an empty optional.
        ASSERT_TRUE(back.has_value()) << error;
        expect_same_pixels(*back, c.pixels);
    }
}

TEST(PackedPixels, StoreAnEvenPictureInAFewBytes) {
    Pixmap even = *Pixmap::create(1000, 1000);
    even.fill(Rgba8{90, 20, 20, 255});
    const std::vector<std::uint8_t> bytes = packed::pack(even);
    EXPECT_TRUE(packed::is_packed(bytes));
    // The picture holds four million bytes of pixels. The header takes 12 of the bytes allowed
    // here, leaving at most 19 for operations, so the run length has to be stored as a number and
    // not as repeated short runs.
    EXPECT_LT(bytes.size(), 32u);
}

// Builds the 12 bytes before the operations: four letters, then width and height with the low byte
// first. A width of 300 is stored as 0x2C, 0x01, 0, 0.
std::vector<std::uint8_t> header(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> out{'L', 'C', 'P', 'X'};
    for (std::uint32_t v : {w, h})
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
    return out;
}

// Joins a header and its operations inside the table below. It has to be visible from there by
// ordinary lookup, as the argument types would only lead the compiler to namespace std.
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(PackedPixels, RefuseDataThatIsNotWhole) {
    // The first three stand for a count of one, and adding n to them asks for n more pixels.
    // RUN_EXTENDED says that the rest of the count follows in further bytes.
    constexpr std::uint8_t RUN_1 = 0x00, UP_1 = 0x40, LITERAL_1 = 0x80, RUN_EXTENDED = 0x3F;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
        const char* error;
    };
    // Each entry breaks one rule. RUN_1 + 1 asks for two pixels in a picture of one, and the cut
    // literal has three of a pixel's four bytes. In a count, 0x80 announces another byte: in one
    // case none follows, in the other they go on for too long.
    const Case cases[] = {
        {"a PNG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}, "not packed pixels"},
        {"a cut header", {'L', 'C', 'P', 'X', 1, 0}, "not packed pixels"},
        {"no pixels", header(0, 4), "image size out of range"},
        {"no operations", header(2, 2), "the pixel data ends early"},
        {"a run past the end", header(1, 1) + std::vector<std::uint8_t>{RUN_1 + 1}, "a run reaches past the last pixel"},
        {"a copy from above the first row", header(2, 2) + std::vector<std::uint8_t>{UP_1 + 3},
         "a copy from above reaches above the first row"},
        {"cut literal words", header(1, 1) + std::vector<std::uint8_t>{LITERAL_1, 1, 2, 3}, "the pixel data ends early"},
        {"a cut count", header(100, 1) + std::vector<std::uint8_t>{RUN_EXTENDED, 0x80}, "the pixel data ends early"},
        {"an endless count", header(100, 1) + std::vector<std::uint8_t>{RUN_EXTENDED, 0x80, 0x80, 0x80, 0x80, 0x80, 1},
         "a count is too long"},
        {"bytes after the last pixel", header(1, 1) + std::vector<std::uint8_t>{RUN_1, RUN_1}, "bytes follow the last pixel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(packed::unpack(c.data, &error).has_value());
        // Comparing the text makes sure that the data was refused for the intended reason and not
        // by an earlier check.
        EXPECT_EQ(error, c.error);
    }
}

// The raster takes packed pixels where it takes a PNG, resampling alike.
TEST(PackedPixels, RasterDrawsThemAsItDrawsTheSamePng) {
    // Opaque, as a PNG round trip keeps only opaque pixels exactly.
    const Pixmap art = picture(16, 8, [](std::uint32_t x, std::uint32_t y) {
        const Rgba8 p = noise(x, y);
        return Rgba8{p.r, p.g, p.b, 255};
    });
    const std::vector<std::uint8_t> as_png = art.encode_png();
    const std::vector<std::uint8_t> as_packed = packed::pack(art);
    // 16 by 8 pixels for a logical size of 8 by 4, which makes this the variant for scale 2.
    const std::array<Variant, 1> png_variant{Variant{2.0f, as_png}};
    const std::array<Variant, 1> packed_variant{Variant{2.0f, as_packed}};
    const Image from_png{png_variant, Size{8, 4}};
    const Image from_packed{packed_variant, Size{8, 4}};
    // Scale 2 matches the variant exactly, while 1.25 asks for 10 by 5 pixels and so brings in the
    // resampling.
    for (float scale : {2.0f, 1.25f}) {
        SCOPED_TRACE(scale);
        EmbeddedRaster a(from_png), b(from_packed);
        expect_same_pixels(a.faceplate(scale), b.faceplate(scale));
    }
}

// Googletest runs suites whose names end in DeathTest before the others, which is why this test
// has a suite of its own.
TEST(PackedPixelsDeathTest, CutDataIsFatalInARaster) {
    const std::vector<std::uint8_t> whole = packed::pack(picture(4, 4, noise));
    // The header stays whole, so the data is still recognised as packed and fails only while its
    // pixels are read.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 3);
    const std::array<Variant, 1> v{Variant{1.0f, cut}};
    const Image image{v, Size{4, 4}};
    EmbeddedRaster raster(image);
    // Building the raster above succeeds, and the damage is fatal only when a faceplate is
    // requested. The pattern ends with the text that unpack reports, so a change to that message
    // must be made here too.
    EXPECT_DEATH(raster.faceplate(1.0f), R"(faceplate PNG for scale 1 \(embedded\) is corrupt: the pixel data ends early)");
}

}  // namespace
