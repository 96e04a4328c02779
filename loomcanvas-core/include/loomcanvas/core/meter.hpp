#pragma once

#include <loomcanvas/core/telemetry.hpp>
#include <loomcanvas/core/widget.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace loomcanvas::core {

// What a meter shows: up to two channels, each a level and a peak hold in dB.
// Shared between a Meter and the editor widget that fills it; main thread only.
struct MeterLevels {
    std::uint32_t channels = 0;  // 0 to 2
    std::array<float, 2> level{NEG_INF, NEG_INF};
    std::array<float, 2> hold{NEG_INF, NEG_INF};
};

// A segmented two-column peak meter. The left column shows channel 0, the right
// channel 1, or channel 0 again for a mono source. Segments at or below the
// level are lit, and so is the one holding the peak.
class Meter final : public Widget {
public:
    explicit Meter(std::shared_ptr<MeterLevels> levels = std::make_shared<MeterLevels>(),
                   const MeterStyle& style = {});

    void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform, const ControlState& state) override;

    [[nodiscard]] const std::shared_ptr<MeterLevels>& levels() const { return m_levels; }
    [[nodiscard]] const MeterStyle& style() const { return m_style; }

private:
    std::shared_ptr<MeterLevels> m_levels;
    MeterStyle m_style;
};

// The colour of a segment whose centre sits at `db`: green up to the green
// threshold, blending to amber, then to red, and red above the red threshold.
[[nodiscard]] Colour meter_zone_colour(const MeterStyle& style, float db);

}  // namespace loomcanvas::core
