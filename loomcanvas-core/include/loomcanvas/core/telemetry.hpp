#pragma once

#include <loomcanvas/core/pixmap.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace loomcanvas::core {

inline constexpr float NEG_INF = -std::numeric_limits<float>::infinity();

// How a segmented peak meter looks and moves. Levels are in dB, times in ms.
struct MeterStyle {
    Colour background{20.0f / 255, 18.0f / 255, 19.0f / 255, 1.0f};
    double hold_time = 1500.0;
    float floor = -48.0f;
    float top = 6.0f;
    float gap = 1.0f;
    float green_to = -18.0f;
    Colour green{47.0f / 255, 196.0f / 255, 75.0f / 255, 1.0f};
    float amber_from = -6.0f;
    Colour amber{242.0f / 255, 165.0f / 255, 26.0f / 255, 1.0f};
    float red_from = 0.0f;
    Colour red{226.0f / 255, 38.0f / 255, 46.0f / 255, 1.0f};
    float unlit_brightness = 0.18f;
    float fall = 24.0f;       // dB per second
    float hold_fall = 24.0f;  // dB per second
    std::uint16_t segments = 27;
};

// An optional horizontal line through the middle of a scope.
struct CentreLine {
    Colour colour{};
    float width = 1.0f;
};

// How an oscilloscope trace looks and how often the editor takes a new capture.
struct ScopeStyle {
    std::optional<CentreLine> centre_line{};
    Colour trace{226.0f / 255, 38.0f / 255, 46.0f / 255, 1.0f};
    double capture_hold = 0.0;  // ms; 0 takes a new capture on every tick that has one
    float range = 1.0f;         // samples are clamped to ± range
    float trigger_level = 0.01f;
    float inset = 1.0f;         // vertical inset, also the trace width
};

// The falling level and peak hold of one meter, per channel (at most two).
// Main thread only; allocates nothing.
struct Ballistics {
    bool started = false;
    double last_time = 0.0;
    std::uint32_t channels = 0;
    std::array<float, 2> level{NEG_INF, NEG_INF};
    std::array<float, 2> hold{NEG_INF, NEG_INF};
    std::array<double, 2> hold_start{0.0, 0.0};

    // Takes in the linear peaks of `channels` channels at editor time `now` (ms).
    // True when the channel count grew or a level or hold moved by 0.05 dB or more.
    bool update(std::uint32_t peak_channels, std::array<float, 2> peaks, const MeterStyle& style, double now);
};

namespace telemetry {

// The start of the `window`-sample frame to show out of `count` samples: the
// latest rising zero crossing preceded by a dip below −level, else count − window.
// Only the first `count` samples are read; allocates nothing.
[[nodiscard]] std::size_t trigger(std::span<const float> samples, std::size_t count, std::size_t window,
                                  float level);

}  // namespace telemetry

}  // namespace loomcanvas::core
