#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/pixmap.hpp>

namespace qzr_free::ui {

// One band's crush settings in plain parameter units.
struct CrushSettings {
    float gain = 0.0f;        // dB, used when auto gain is off
    float gamma = 0.0f;       // the knob value, −1..1; the power is 10^gamma
    float bit_depth = 16.0f;
    float smoothing = 0.0f;   // %
    float mix = 100.0f;       // %
    bool auto_gain = false;
    bool symmetric = false;   // the crush mode
};

// One point of the drawn cycle: the dry sine and the crushed, mixed output,
// both relative to the sine's amplitude.
struct CrushPoint {
    float dry = 0.0f;
    float output = 0.0f;
};

// n points of one sine cycle, sampled at the middle of n equal steps, sent
// through the band's crush at its drive and mix. Allocates the result.
[[nodiscard]] std::vector<CrushPoint> crush_cycle(const CrushSettings& settings, std::size_t n);

// Where a band's crush settings live in the parameter table.
struct CrushParams {
    std::size_t gain = 0;
    std::size_t auto_gain = 0;
    std::size_t gamma = 0;
    std::size_t bit_depth = 0;
    std::size_t smoothing = 0;
    std::size_t crush_mode = 0;
    std::size_t mix = 0;
};

// A band's LCD-style display: one sine cycle, dry and crushed, through the
// band's current crush settings. Main thread only.
class CrushView {
public:
    explicit CrushView(CrushParams params) : m_params(params) {}

    // Reads the seven settings from the parameter values (indexed by parameter
    // index); true when there were none before or any differs bit for bit.
    bool update(std::span<const float> values);

    // Draws into rect (faceplate units) through transform; only the background
    // until the first update.
    void draw(loomcanvas::core::Pixmap& pixmap, const loomcanvas::core::Rect& rect,
              const loomcanvas::core::Transform& transform) const;

    [[nodiscard]] std::optional<CrushSettings> settings() const;

private:
    static constexpr float DRY_ALPHA = 0.3f;
    static constexpr float OUTPUT_WIDTH = 1.5f;
    static constexpr float INSET = 5.0f;

    std::optional<std::array<float, 7>> m_last;  // gain, auto gain, gamma, bit depth, smoothing, crush mode, mix
    CrushParams m_params;
};

}  // namespace qzr_free::ui
