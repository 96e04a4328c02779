// Counts every heap allocation of this test binary, so that a test can prove the
// engine's audio-thread operations never allocate.
#include <tarvik/engine.hpp>
#include <tarvik/params.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {
std::atomic<long> g_allocations{0};

void* counted(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* counted_aligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) { return counted_aligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return counted_aligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

TEST(TarvikEngineAllocation, AudioThreadOperationsNeverAllocate) {
    auto engine = std::make_unique<tarvik::TarvikEngine>(48000.0f);
    std::vector<float> left(4096), right(4096), mono(777);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = float(i % 97) / 97.0f - 0.5f;
        right[i] = float(i % 61) / 61.0f - 0.5f;
    }
    std::span<float> stereo[2] = {left, right};
    std::span<float> one[1] = {mono};

    const long before = g_allocations.load();
    engine->reset();
    for (std::uint32_t i = 0; i < 40; ++i) engine->set_param(i, tarvik::PARAMS[i % tarvik::PARAM_COUNT].max);
    engine->process(stereo);
    for (std::uint32_t i = 0; i < tarvik::PARAM_COUNT; ++i) engine->set_param(i, tarvik::PARAMS[i].min);
    engine->process(std::span<const std::span<float>>(stereo).first(1));
    engine->process(one);
    engine->reset();
    engine->process(stereo);
    const long during = g_allocations.load() - before;

    // The counter itself works: the check above would see an allocation.
    auto probe = std::make_unique<int>(1);
    EXPECT_GT(g_allocations.load() - before, during);
    EXPECT_EQ(during, 0);
}
