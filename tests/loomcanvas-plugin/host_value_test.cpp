#include <loomcanvas/plugin/host_value.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "param_rows.hpp"

namespace lp = loomcanvas::plugin;
using loomcanvas::model::ParamKind;

namespace {

// What a host sends is limited to the row and rounded on stepped rows; a
// double beyond the float range saturates instead of overflowing. On a port a
// NaN is no change at all; elsewhere it takes the minimum.
TEST(HostValue, LimitsRoundsAndTakesNaNAsTheRowAllows) {
    const auto level = param_row("Level", ParamKind::Continuous, -24.0f, 12.0f, 0.0f);
    const auto mode = param_row("Mode", ParamKind::Choice, 0.0f, 2.0f, 0.0f, MODES);
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const loomcanvas::model::ParamSpec& spec;
        double sent;
        float taken;
    } cases[] = {
        {level, 3.5, 3.5f},   {level, 1e300, 12.0f},  {level, -inf, -24.0f},
        {level, std::nan(""), -24.0f}, {mode, 1.4, 1.0f}, {mode, 1.6, 2.0f}, {mode, -7.0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spec.name << " " << c.sent);
        EXPECT_EQ(lp::host_value(c.spec, c.sent), c.taken);
        // Ports hold floats: the same values where a float holds them.
        if (std::fabs(c.sent) <= std::numeric_limits<float>::max() || std::isinf(c.sent)) {
            EXPECT_EQ(lp::port_value(c.spec, float(c.sent)), c.taken);
        }
    }
    EXPECT_EQ(lp::port_value(level, std::nanf("")), std::nullopt);
}

}  // namespace
