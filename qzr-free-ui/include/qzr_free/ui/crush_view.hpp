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
    // until the first update. The parts that never change (the background,
    // the centre line and the dry sine) are kept as pixels between draws.
    void draw(loomcanvas::core::Pixmap& pixmap, const loomcanvas::core::Rect& rect,
              const loomcanvas::core::Transform& transform) const;

    [[nodiscard]] std::optional<CrushSettings> settings() const;

private:
    static constexpr float DRY_ALPHA = 0.3f;
    static constexpr float OUTPUT_WIDTH = 1.5f;
    static constexpr float INSET = 5.0f;

    // The display without the output trace, over the pixels the background
    // covers whole, for one rectangle and one transform (up to a shift by
    // whole pixels).
    struct Backdrop {
        loomcanvas::core::Rect rect;
        loomcanvas::core::Transform transform;  // shifted so that the covered pixels start at 0, 0
        loomcanvas::core::Pixmap pixels;
    };

    // The pixels the background fill covers whole; none when the transform
    // turns or mirrors, or the traces could reach beyond them.
    [[nodiscard]] static std::optional<loomcanvas::core::PixelRect> covered(const loomcanvas::core::Rect& rect,
                                                                            const loomcanvas::core::Transform& t);
    static void draw_backdrop(cairo_t* cr, const loomcanvas::core::Rect& rect);
    static void draw_output(cairo_t* cr, const loomcanvas::core::Rect& rect, const CrushSettings& settings);
    // The output trace through our own trace stroke, for transforms that only
    // scale evenly and shift: far cheaper than a Cairo stroke, the same look.
    // False, drawing nothing, when the stroke can't take the points.
    static bool stroke_output(loomcanvas::core::Pixmap& pixmap, const loomcanvas::core::Rect& rect,
                              const loomcanvas::core::Transform& t, const CrushSettings& settings);
    const Backdrop& backdrop(const loomcanvas::core::Rect& rect, const loomcanvas::core::Transform& shifted,
                             const loomcanvas::core::PixelRect& area) const;

    std::optional<std::array<float, 7>> m_last;  // gain, auto gain, gamma, bit depth, smoothing, crush mode, mix
    CrushParams m_params;
    mutable std::optional<Backdrop> m_backdrop;
};

}  // namespace qzr_free::ui
