#include <tarvik/assets.hpp>

#include <string>

#include <gtest/gtest.h>

namespace {

// Every embedded picture is an 8-bit RGBA PNG: IHDR's bit depth at byte 24 and
// its colour type at byte 25, even for pictures without transparent pixels.
TEST(Art, EveryEmbeddedPngIsEightBitRgba) {
    const char* const names[] = {"faceplate", "knob.0",    "knob.1",    "knob.2",    "knob.3",
                                 "knob.4",    "knob.5",    "knob.6",    "button.0",  "button.1",
                                 "toggle2.0", "toggle2.1", "toggle3.0", "toggle3.1", "toggle3.2"};
    for (const char* name : names) {
        for (float scale : {1.0f, 1.5f, 2.0f}) {
            SCOPED_TRACE(std::string(name) + " @" + std::to_string(scale));
            const auto png = tarvik::assets::find(name, scale);
            ASSERT_TRUE(png.has_value());
            ASSERT_GT(png->size(), 26u);
            EXPECT_EQ((*png)[24], 8);
            EXPECT_EQ((*png)[25], 6);
        }
    }
}

}  // namespace
