// The engine's audio-thread operations never allocate.
#include <tarvik/engine.hpp>
#include <tarvik/params.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "alloc_counter.hpp"

// Buffers and the engine are built before the counter is armed, so that only reset, set_param and
// process fall inside the counted stretch.
TEST(TarvikEngineAllocation, AudioThreadOperationsNeverAllocate) {
    if (!alloc_counter::available()) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
    auto engine = std::make_unique<tarvik::TarvikEngine>(48000.0f);
    std::vector<float> left(4096), right(4096), mono(777);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = float(i % 97) / 97.0f - 0.5f;
        right[i] = float(i % 61) / 61.0f - 0.5f;
    }
    std::span<float> stereo[2] = {left, right};
    std::span<float> one[1] = {mono};

    alloc_counter::arm();
    engine->reset();
    // Indices run to 39, past the end of the 38-row table, so ignored rows are counted too.
    for (std::uint32_t i = 0; i < 40; ++i) engine->set_param(i, tarvik::PARAMS[i % tarvik::PARAM_COUNT].max);
    engine->process(stereo);
    for (std::uint32_t i = 0; i < tarvik::PARAM_COUNT; ++i) engine->set_param(i, tarvik::PARAMS[i].min);
    engine->process(std::span<const std::span<float>>(stereo).first(1));
    // 777 frames are 24 control blocks of 32 plus 9, so the reset below comes in the middle of a
    // block.
    engine->process(one);
    engine->reset();
    engine->process(stereo);
    EXPECT_EQ(alloc_counter::disarm(), 0u);

    // The counter itself works: the check above would see an allocation.
    alloc_counter::arm();
    // Must stay between arm and disarm: a counter stuck at zero would pass the check above.
    auto probe = std::make_unique<int>(1);
    EXPECT_EQ(alloc_counter::disarm(), 1u);
}
