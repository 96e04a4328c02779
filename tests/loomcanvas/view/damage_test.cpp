// Frames built up from damage renders while the host moves every parameter
// must equal a frame painted whole from the same state, pixel for pixel.
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <tarvik/faceplate.hpp>
#include <tarvik/params.hpp>

#include <gtest/gtest.h>

#include "view_harness.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>

namespace lc = loomcanvas::core;
namespace fp = tarvik::faceplate;

namespace {

class AutomatedFrames : public ::testing::TestWithParam<float>, protected ViewHarness {
protected:
    AutomatedFrames() : ViewHarness(tarvik_editor(), std::make_unique<lc::EmbeddedRaster>(fp::FACEPLATE), 1000.0) {}

    // One tick's worth of host automation: every parameter on its own sine,
    // across its whole range, stepped ones through their steps.
    void automate(int step) {
        for (std::uint32_t i = 0; i < tarvik::PARAMS.size(); ++i) {
            const auto& p = tarvik::PARAMS[i];
            const double phase = 0.37 * step + 0.7 * i;
            engine->publish_host(i, static_cast<float>(p.min + (p.max - p.min) * (0.5 + 0.5 * std::sin(phase))));
        }
    }

    // Where two frames differ: the first few pixels, how many and by how much.
    static std::string differences(const lc::Pixmap& a, const lc::Pixmap& b) {
        std::string first;
        int count = 0;
        int worst = 0;
        for (std::uint32_t y = 0; y < a.height(); ++y) {
            for (std::uint32_t x = 0; x < a.width(); ++x) {
                const lc::Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
                if (p == q) continue;
                if (++count <= 5) first += "(" + std::to_string(x) + ", " + std::to_string(y) + ") ";
                worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                                  std::abs(p.a - q.a)});
            }
        }
        if (count == 0) return "";
        return first + "... " + std::to_string(count) + " pixels differ, by up to " + std::to_string(worst);
    }
};

TEST_P(AutomatedFrames, DamageRendersAddUpToTheWholeFrame) {
    view.set_scale(GetParam());
    resize();
    render();
    std::size_t painted = 0;
    for (int step = 0; step < 60; ++step) {
        automate(step);
        tick();
        painted += render().size();
    }
    EXPECT_GT(painted, 60u);  // the frames really were painted by damage

    const lc::Pixmap by_damage = frame->clone();
    view.set_scale(GetParam());  // damages the whole frame
    frame->fill({});
    ASSERT_EQ(render().size(), 1u);
    EXPECT_EQ(differences(by_damage, *frame), "");
}

INSTANTIATE_TEST_SUITE_P(Zooms, AutomatedFrames, ::testing::Values(1.0f, 1.25f, 2.0f));

}  // namespace
