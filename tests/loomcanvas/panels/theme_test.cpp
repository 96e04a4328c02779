/*
 * Checks the theme's colour table, the scoped way of installing a theme, and the lettering cache.
 * A test builds a Theme, changes an entry and reads the result back through theme::current() or
 * through a drawn pixel. Both the current theme and the shared Lettering belong to a thread, so
 * two tests start a second thread and join it before they look at what it wrote.
 */
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/panel/lettering.hpp>
#include <loomcanvas/state/theme.hpp>

#include <gtest/gtest.h>

#include <thread>

namespace lc = loomcanvas::core;
using loomcanvas::Lettering;
using loomcanvas::Theme;
namespace theme = loomcanvas::theme;

namespace {

TEST(Theme, DefaultsAndOpacity) {
    const Theme t;
    EXPECT_EQ(t.colours[0], (loomcanvas::ThemeColour{24, 24, 27, 255}));
    EXPECT_EQ(t.colours[6], (loomcanvas::ThemeColour{226, 38, 46, 150}));
    EXPECT_EQ(t.colours[9], (loomcanvas::ThemeColour{255, 255, 255, 70}));
    const lc::Colour outline = t.colour(1);
    EXPECT_FLOAT_EQ(outline.r, 220.0f / 255.0f);
    EXPECT_FLOAT_EQ(outline.a, 90.0f / 255.0f);
    EXPECT_TRUE(t.panels_opaque());
    Theme glass;
    // One step below 255 is enough for the panels to stop counting as opaque.
    glass.colours[0].a = 254;
    EXPECT_FALSE(glass.panels_opaque());
    // The spare colour takes part in comparisons like the others.
    Theme spare;
    spare.colours[7].g = 0;
    EXPECT_NE(spare, t);
}

TEST(Theme, WithNestsAndRestores) {
    Theme red;
    red.colours[2] = {255, 0, 0, 255};
    Theme blue;
    blue.colours[2] = {0, 0, 255, 255};
    EXPECT_EQ(theme::current(), Theme{});
    theme::with(red, [&] {
        EXPECT_EQ(theme::current(), red);
        // Leaving the inner call must bring back red, the theme in force before it, and not the
        // defaults.
        theme::with(blue, [&] { EXPECT_EQ(theme::current(), blue); });
        EXPECT_EQ(theme::current(), red);
    });
    EXPECT_EQ(theme::current(), Theme{});
    // Another thread has its own current theme, starting from the defaults.
    theme::with(red, [&] {
        // Starts as red so that the check fails if the thread never writes to it.
        Theme seen = red;
        std::thread([&seen] { seen = theme::current(); }).join();
        EXPECT_EQ(seen, Theme{});
    });
}

TEST(Theme, CloseGlyphArmsAndColoursFollowTheTheme) {
    // A fifth of 18 is 3.6, but a fifth of 8 would be 1.6, so the expected 2.5 shows a lower limit
    // for small boxes.
    EXPECT_FLOAT_EQ(theme::close_arm({0, 0, 18, 18}), 3.6f);
    EXPECT_FLOAT_EQ(theme::close_arm({0, 0, 8, 8}), 2.5f);

    // The centre of the cross at 4× is fully covered by the stroke.
    const auto centre_after = [](const Theme* installed) {
        auto pixmap = lc::Pixmap::create(72, 72);
        const auto draw = [&] { theme::draw_close(*pixmap, {0, 0, 18, 18}, false, lc::Transform::scale(4.0f)); };
        if (installed) {
            theme::with(*installed, draw);
        } else {
            draw();
        }
        return pixmap->pixel(36, 36);
    };
    Theme green;
    green.colours[4] = {0, 200, 0, 255};
    EXPECT_EQ(centre_after(nullptr), (lc::Rgba8{180, 180, 186, 255}));
    EXPECT_EQ(centre_after(&green), (lc::Rgba8{0, 200, 0, 255}));
    // Drawn again after green to show that nothing of the installed theme lingers.
    EXPECT_EQ(centre_after(nullptr), (lc::Rgba8{180, 180, 186, 255}));
}

TEST(Lettering, OneCachePerThread) {
    const Lettering a = Lettering::shared();
    const Lettering b = Lettering::shared();
    EXPECT_TRUE(a.same(b));
    const float width = a.width("Tarvik", 11.0f, 1.0f);
    EXPECT_GT(width, 20.0f);
    EXPECT_LT(width, 50.0f);
    // Drawing through one copy fills the cache the other sees.
    const std::size_t cached = b.cached();
    auto pixmap = lc::Pixmap::create(40, 20);
    ASSERT_TRUE(pixmap.has_value());
    (void)a.draw(*pixmap, "xyz", {1, 1, 1, 1}, 11.0f, lc::Transform::identity(), 2.0f, 15.0f);
    EXPECT_EQ(b.cached(), cached + 3);

    bool other_shares = true;
    std::thread([&] { other_shares = Lettering::shared().same(a); }).join();
    EXPECT_FALSE(other_shares);
}

}  // namespace
