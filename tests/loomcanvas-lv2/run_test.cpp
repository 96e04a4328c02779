#include <algorithm>
#include <cmath>

#include "lv2_rig.hpp"

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace {

constexpr double RATE = 48000.0;

// A rate the single-precision engine cannot run at is refused when the host
// instantiates, instead of an instance that fills its filters with NaN.
TEST(Lv2Instantiate, RefusesASampleRateTheEngineCannotRun) {
    World world;
    ASSERT_NE(world.plugin(), nullptr);
    const double refused[] = {0.0, -48000.0, std::nan(""), INFINITY, 1e300, 1e-320};
    for (const double rate : refused) {
        Lv2Instance lv2(world, rate, 64);
        EXPECT_FALSE(lv2) << rate;
    }
    Lv2Instance fine(world, 8000.0, 64);
    EXPECT_TRUE(fine);
}

#if defined(__x86_64__)
// Whatever flush-to-zero mode the host runs in, run hands it back unchanged:
// after a full block, an empty one and one with its output unconnected.
TEST(Lv2Run, GivesTheHostItsFloatingPointModeBack) {
    constexpr unsigned FTZ_DAZ = 0x8040, STATUS = 0x3F;
    World world;
    Lv2Instance lv2(world, RATE, 64);
    ASSERT_TRUE(lv2);
    lv2.activate();
    for (auto& c : lv2.in) std::fill(c.begin(), c.end(), 1e-39f);  // subnormal input
    const unsigned original = _mm_getcsr();
    for (const unsigned host_mode : {original & ~FTZ_DAZ, original | FTZ_DAZ}) {
        for (int path = 0; path < 3; ++path) {
            if (path == 2) lv2.connect(2, nullptr);
            _mm_setcsr(host_mode & ~STATUS);
            lv2.run(path == 1 ? 0 : 64);
            const unsigned after = _mm_getcsr();
            _mm_setcsr(original);
            if (path == 2) lv2.connect(2, lv2.out[0].data());
            EXPECT_EQ(after & ~STATUS, host_mode & ~STATUS) << "path " << path << " host mode " << host_mode;
        }
    }
}
#endif

}  // namespace
