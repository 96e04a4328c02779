/*
 * Checks the arithmetic between a 972 x 700 base frame, a zoom step and a host scale. The forward
 * direction multiplies and clamps to 32 bits; the reverse turns a proposed size into the nearest
 * step, or into the largest step that fits a window the host has already sized.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <loomcanvas/clap/gui_size.hpp>
#include <loomcanvas/host_native/zoom.hpp>

namespace {

namespace gui = loomcanvas::clap::gui;

TEST(GuiSize, FollowsZoomAndHostScale) {
    EXPECT_EQ(gui::size_for(972, 700, 1.0f, 2.0), (gui::Size{1944, 1400}));
    EXPECT_EQ(gui::size_for(972, 700, 0.75f, 1.0), (gui::Size{729, 525}));
    EXPECT_EQ(gui::side(-3), 0u);
    EXPECT_EQ(gui::side(1e12), 4294967295u);
}

TEST(GuiSize, SnapsProposalsToTheNearestStep) {
    // 1200 / 972 is about 1.23 and 800 / 700 about 1.14, both nearest to 1.25, so the answer grows
    // to 1215 x 875 rather than keeping the proposal.
    const auto snapped = gui::snap(972, 700, 1.0, 1200, 800);
    EXPECT_EQ(snapped.zoom, 1.25f);
    EXPECT_EQ(snapped.size, (gui::Size{1215, 875}));
    EXPECT_EQ(gui::snap(972, 700, 2.0, 3888, 2800).zoom, 2.0f);
    EXPECT_EQ(gui::snap(972, 700, 1.0, 0, 0).zoom, 0.75f);
}

TEST(ZoomSteps, NearestStepTiesGoToTheSmaller) {
    using loomcanvas::model::nearest_zoom;
    const std::pair<double, float> cases[] = {{0.5, 0.75f}, {1.1, 1.0f},  {1.3, 1.25f}, {1.6, 1.5f},
                                              {3.0, 2.0f},  {0.875, 0.75f}, {1.125, 1.0f}, {NAN, 0.75f},
                                              // So far out that every distance rounds to the same number.
                                              {1e30, 2.0f}, {1e-30, 0.75f}, {-1e30, 0.75f}, {INFINITY, 2.0f}};
    for (auto [z, step] : cases) EXPECT_EQ(nearest_zoom(z), step) << z;
}

// A window the host sized: the largest step whose frame fits, its own size
// included exactly, the smallest step when none fits.
TEST(ZoomSteps, ZoomToFitTakesTheLargestStepThatFits) {
    using loomcanvas::host_native::zoom_to_fit;
    struct Case {
        double scale;
        std::uint32_t width, height;
        float zoom;
    };
    // One pixel short on either side drops a step: 1215 x 875 is exactly 1.25, while 1214 x 875
    // gives 1.0.
    const Case cases[] = {
        {1.0, 1300, 950, 1.25f}, {1.0, 1215, 875, 1.25f}, {1.0, 1214, 875, 1.0f}, {1.0, 1215, 874, 1.0f},
        {1.0, 3000, 700, 1.0f},  {1.0, 500, 400, 0.75f},  {2.0, 2430, 1750, 1.25f}, {1.5, 2916, 2100, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoom_to_fit(972, 700, c.scale, c.width, c.height), c.zoom) << c.width << "x" << c.height;
    }
}

}  // namespace
