#pragma once

#include <loomcanvas/bridge/telemetry.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/core/telemetry.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace loomcanvas {

// One meter control's ballistics and the values it shows.
struct MeterEntry {
    core::Ballistics ballistics{};
    std::uint32_t channels = 0;
    std::array<float, 2> levels{core::NEG_INF, core::NEG_INF};
    std::array<float, 2> holds{core::NEG_INF, core::NEG_INF};
    std::uint64_t revision = 0;  // +1 whenever the shown values change
    core::ControlId control = 0;
};

// Telemetry kept for the editor's widgets, taken from the engine's telemetry
// reader on every editor tick. Main thread only.
class Live {
public:
    static constexpr std::size_t CAPTURE = bridge::SCOPE_SAMPLES;  // samples per capture
    static constexpr std::size_t FRAME = 1024;                     // samples shown

    // One meter entry per meter control, in layout order.
    explicit Live(const core::Layout& layout);

    // Takes in what the reader has now; `now` is the editor clock in ms.
    // Allocates nothing once a frame of the reader's capacity has been seen.
    void update(bridge::TelemetryReader& reader, double now);

    [[nodiscard]] const MeterEntry* meter(core::ControlId control) const;

    bool scope_captured = false;
    double capture_time = 0.0;
    std::vector<float> scope_frame;  // empty or FRAME samples
    std::vector<MeterEntry> meters;
    std::vector<std::uint32_t> frame_words;
    core::ScopeStyle scope_style{};
    std::vector<float> capture;  // CAPTURE samples
    core::MeterStyle meter_style{};
    std::uint64_t scope_revision = 0;
    std::uint64_t capture_count = 0;
    bridge::ChannelPeaks peaks{};
    std::array<std::pair<float, float>, bridge::ENGINE_PAIRS> engine_peaks{};
    std::array<float, bridge::ENGINE_VALUES> engine_values{};
    std::uint64_t engine_values_revision = 0;
    std::uint64_t frame_words_revision = 0;

private:
    void update_scope(bridge::TelemetryReader& reader, double now);
};

}  // namespace loomcanvas
