/*
 * Draws a run of samples as a line across a rectangle, with an optional centre line on top. The
 * samples are shared with their owner and read afresh at each draw, with no lock taken here.
 */
#include <loomcanvas/core/scope.hpp>

#include <loomcanvas/bridge/fatal.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "widget_paint.hpp"

namespace loomcanvas::core {

// The pointer must not be null, since draw dereferences it unchecked.
Scope::Scope(std::shared_ptr<std::vector<float>> samples, const ScopeStyle& style)
    : m_samples(std::move(samples)), m_style(style) {}

void Scope::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState&) {
    const std::vector<float>& samples = *m_samples;
    const ScopeStyle& st = m_style;
    const double middle = r.y + r.height / 2.0;

    Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    set_transform(cr, t);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, st.inset);
    paint::set_colour(cr, st.trace);

    if (samples.empty()) {
        cairo_move_to(cr, r.x, middle);
        cairo_line_to(cr, r.x + r.width, middle);
        cairo_stroke(cr);
    } else {
        // The negated test also catches NaN. An empty trace never gets this far.
        if (!(st.range >= 0.0f)) {
            bridge::fatal("a scope's range must be a non-negative number, not " + std::to_string(st.range));
        }
        const std::size_t n = samples.size();
        // The inset is both line width and margin. With height 100, inset 2 and range 1, a sample
        // of 0.5 rises 24 and one of 3 is clamped to 48.
        const double k = std::max(r.height / 2.0 - st.inset, 0.0) / st.range;
        // Avoids dividing by zero for a single sample; five samples over a width of 200 sit 50
        // apart.
        const double d = n >= 3 ? static_cast<double>(n - 1) : 1.0;
        for (std::size_t i = 0; i < n; ++i) {
            // A range of 0 flattens the trace (0 × ∞ would be NaN), and a NaN
            // sample from the audio side sits on the middle line.
            const float s = samples[i];
            const double offset = st.range > 0.0f && !std::isnan(s) ? std::clamp(s, -st.range, st.range) * k : 0.0;
            // Without a current point, the first line_to acts as a move_to.
            cairo_line_to(cr, r.x + static_cast<double>(i) * r.width / d, middle - offset);
        }
        cairo_stroke(cr);
    }

    if (st.centre_line) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_width(cr, st.centre_line->width);
        paint::set_colour(cr, st.centre_line->colour);
        cairo_move_to(cr, r.x, middle);
        cairo_line_to(cr, r.x + r.width, middle);
        cairo_stroke(cr);
    }
}

}  // namespace loomcanvas::core
