#pragma once

#include <cstdint>
#include <span>

namespace loomcanvas::bridge {

// Receives the engine's value pairs for telemetry; pairs above 3 are ignored.
class MeterSink {
public:
    virtual ~MeterSink() = default;
    // Real-time safe.
    virtual void pair(std::uint32_t pair, float a, float b) noexcept = 0;
};

// The framework drives every product through this interface. All operations run
// on the audio thread and are real-time safe: no allocation, lock or system call.
class Engine {
public:
    virtual ~Engine() = default;

    // Processes one or two equal-length channels in place; the frame count is the
    // shortest channel's length. Only the first two channels are used.
    virtual void process(std::span<const std::span<float>> channels) noexcept = 0;
    // Sets parameter `index` of the product table to a plain value.
    virtual void set_param(std::uint32_t index, float value) noexcept = 0;
    // Clears all signal state and jumps every smoothed value to its target.
    virtual void reset() noexcept = 0;
    // Reports up to four pairs of engine values; the default reports nothing.
    virtual void meters(MeterSink& sink) noexcept { (void)sink; }
};

}  // namespace loomcanvas::bridge
