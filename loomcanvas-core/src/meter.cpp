/*
 * Paints a two-column level meter as stacked segments, coloured by the dB value each one stands
 * for. Each draw reads the current levels through the shared MeterLevels, which must not be null,
 * asks meter_zone_colour for the colours and fills the segments through cairo.
 */
#include <loomcanvas/core/meter.hpp>

#include <cairo.h>

#include <algorithm>

#include "widget_paint.hpp"

namespace loomcanvas::core {

namespace {

Colour mix(const Colour& from, const Colour& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

// Plain colour up to green_to and above red_from, linear blends between. With green_to -20 and
// amber_from -10, -15 dB is half green, half amber. Two equal limits leave no range to blend, so
// the division by their difference is not reached.
Colour meter_zone_colour(const MeterStyle& style, float db) {
    if (db <= style.green_to) return style.green;
    if (db <= style.amber_from) {
        return mix(style.green, style.amber, (db - style.green_to) / (style.amber_from - style.green_to));
    }
    if (db <= style.red_from) {
        return mix(style.amber, style.red, (db - style.amber_from) / (style.red_from - style.amber_from));
    }
    return style.red;
}

Meter::Meter(std::shared_ptr<MeterLevels> levels, const MeterStyle& style)
    : m_levels(std::move(levels)), m_style(style) {}

void Meter::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState&) {
    const MeterLevels& shown = *m_levels;
    const MeterStyle& st = m_style;
    const int segments = std::max<int>(st.segments, 1);
    const float count = static_cast<float>(segments);
    // Gaps lie only between segments, so there is one fewer: height 98 with 10 segments and gap 2
    // gives 8 each.
    const float g = (r.height - (count - 1.0f) * st.gap) / count;
    const float span = (st.top - st.floor) / count;
    const float column = (r.width - st.gap) / 2.0f;
    const std::uint32_t channels = std::min<std::uint32_t>(shown.channels, 2);
    // A rectangle too small for the gaps has no room for segments; a negative
    // size would paint outside the control.
    if (!(g > 0.0f && column > 0.0f)) return;

    Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    set_transform(cr, t);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    for (int col = 0; col < 2; ++col) {
        // A mono source shows its one channel in both columns.
        const std::uint32_t channel = (col == 1 && channels == 2) ? 1 : 0;
        const bool exists = channel < channels;
        const float level = shown.level[channel];
        const float hold = shown.hold[channel];
        const float x = col == 0 ? r.x : r.x + column + st.gap;
        for (int k = 0; k < segments; ++k) {
            const float kf = static_cast<float>(k);
            const float j = st.floor + kf * span;
            const Colour zone = meter_zone_colour(st, j + span / 2.0f);
            // With floor -60, top 0 and 20 segments, each spans 3 dB. A level of -30 lights the
            // lowest 10, and a hold of -10 also lights the single one from -12 to -9.
            const bool lit = exists && (j < level || (j < hold && hold <= j + span));
            const Colour colour = lit ? zone : mix(st.background, zone, st.unlit_brightness);
            const float y = r.y + r.height - (kf + 1.0f) * g - kf * st.gap;
            cairo_rectangle(cr, x, y, column, g);
            paint::set_colour(cr, colour);
            cairo_fill(cr);
        }
    }
}

}  // namespace loomcanvas::core
