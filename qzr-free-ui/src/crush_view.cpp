/*
 * Plots one sine cycle before and after the crush, for the current values of seven parameters.
 * update() copies those values out of the parameter table and reports whether they changed; draw()
 * paints from that copy, so before the first update it fills the background and stops. When the
 * transform only scales and shifts, the background, centre line and dry trace are copied from a
 * cached pixmap and the output trace is stroked on top. Otherwise, or if that stroke reports
 * failure, Cairo draws what is still lacking. Both routes take the output curve from crush_cycle
 * and the geometry from Traces.
 */
#include <qzr_free/ui/crush_view.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/core/stroke.hpp>
#include <qzr_free/dsp/crush.hpp>

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace qzr_free::ui {

namespace lc = loomcanvas::core;

namespace {

constexpr float TWO_PI = 6.28318530717958647692f;

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb BACKGROUND{169, 184, 114};
constexpr Rgb CENTRE_LINE{142, 156, 92};
constexpr Rgb DRY_TRACE{60, 71, 44};
constexpr Rgb OUTPUT_TRACE{27, 34, 20};

void set_colour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// A trace value clamped to the display; NaN sits on the centre line.
float clamped(float v) { return v > -1.0f ? std::min(v, 1.0f) : (v <= -1.0f ? -1.0f : 0.0f); }

// Point i of n of the sine cycle, at the middle of its step.
float sine_at(std::size_t i, std::size_t n) {
    // The half step keeps the samples symmetric: n = 4 gives about 0.71, 0.71, -0.71, -0.71 and
    // not the zero crossings.
    return std::sin(TWO_PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(n));
}

// Where the traces of a display go: the inset, the centre and the half height.
struct Traces {
    float inset;
    float yc;
    float hh;
    std::size_t n;
    float step;

    Traces(const lc::Rect& rect, float t) : inset(t) {
        hh = (rect.height - 2.0f * t) / 2.0f;
        yc = rect.y + t + hh;
        const float span = rect.width - 2.0f * t;
        // NaN and narrow displays take the minimum of two points.
        n = span > 2.0f ? static_cast<std::size_t>(span) : 2;
        // Spreads the points from inset to inset: a span of 100 gives n = 100 and a step of
        // 100/99. The minimum of two points keeps the divisor above zero.
        step = span / static_cast<float>(n - 1);
    }

    // Strokes the polyline through the n values given by `value(i)`.
    template <class Value>
    void stroke(cairo_t* cr, const lc::Rect& rect, Value value, double width, Rgb colour, double alpha) const {
        // Drops any path left on the context. With no current point, the first cairo_line_to acts
        // as a move, so point 0 needs no case of its own.
        cairo_new_path(cr);
        for (std::size_t i = 0; i < n; ++i) {
            // Device y grows downwards, so a positive value is subtracted from the centre;
            // clamping keeps the trace within one half height of it.
            cairo_line_to(cr, rect.x + inset + static_cast<float>(i) * step, yc - clamped(value(i)) * hh);
        }
        cairo_set_line_width(cr, width);
        set_colour(cr, colour, alpha);
        cairo_stroke(cr);
    }
};

}  // namespace

// Runs n sine samples through the crush and returns the sine with the mixed result. Auto gain uses
// a full-scale sine at drive 1; manual gain uses a half-scale sine with the gain in dB as drive,
// so 20 dB gives a drive of 10.
std::vector<CrushPoint> crush_cycle(const CrushSettings& settings, std::size_t n) {
    float drive = 1.0f;
    float amplitude = 1.0f;
    if (!settings.auto_gain) {
        drive = std::pow(10.0f, settings.gain / 20.0f);
        amplitude = 0.5f;
    }
    // Gamma arrives as a base-10 exponent, so 0 means a gamma of 1; smoothing is a percentage.
    const dsp::Prepared prepared(std::pow(10.0f, settings.gamma), settings.bit_depth, settings.smoothing / 100.0f,
                                 settings.symmetric);
    const float m = std::clamp(settings.mix / 100.0f, 0.0f, 1.0f);
    // Keeps the drive above zero: gains below -120 dB all act like -120 dB.
    drive = std::max(drive, 0.000001f);

    std::vector<CrushPoint> points(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float s = sine_at(i, n);
        const float x = amplitude * s;
        const float c = x == 0.0f ? 0.0f : prepared.crush(x, drive);
        // Dividing by the amplitude brings the manual case back to the sine's scale. With x = 0.5,
        // c = 0.3 and a mix of 50 %, (0.25 + 0.15) / 0.5 gives 0.8.
        points[i] = {s, (x * (1.0f - m) + c * m) / amplitude};
    }
    return points;
}

// The order of the indices fixes the slots of m_last, which settings() reads by number; change
// both together.
bool CrushView::update(std::span<const float> values) {
    const std::size_t indices[7] = {m_params.gain,      m_params.auto_gain,  m_params.gamma, m_params.bit_depth,
                                    m_params.smoothing, m_params.crush_mode, m_params.mix};
    std::array<float, 7> now{};
    for (std::size_t k = 0; k < 7; ++k) {
        if (indices[k] >= values.size()) {
            loomcanvas::bridge::fatal("crush view parameter " + std::to_string(indices[k]) +
                                      " is outside the parameter table");
        }
        now[k] = values[indices[k]];
    }
    // Comparing bits makes an unchanged NaN count as equal, where == would report a change on
    // every call. In return, 0 and -0 count as different.
    const bool changed = !m_last || !std::equal(now.begin(), now.end(), m_last->begin(), [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    });
    m_last = now;
    return changed;
}

std::optional<CrushSettings> CrushView::settings() const {
    if (!m_last) {
        return std::nullopt;
    }
    const std::array<float, 7>& v = *m_last;
    // The two flags sit in slots 1 and 5 but come last here; each is on from 0.5 upwards.
    return CrushSettings{v[0], v[2], v[3], v[4], v[6], v[1] >= 0.5f, v[5] >= 0.5f};
}

void CrushView::draw(lc::Pixmap& pixmap, const lc::Rect& rect, const lc::Transform& transform) const {
    lc::Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    lc::set_transform(cr, transform);
    // This fill also paints the fractional pixels at the display's edges, which the copy of whole
    // pixels below leaves out.
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    set_colour(cr, BACKGROUND, 1.0);
    cairo_fill(cr);

    const std::optional<CrushSettings> current = settings();
    if (!current) {
        return;
    }
    if (const std::optional<lc::PixelRect> area = covered(rect, transform)) {
        // Moves the origin to the area's corner, so the cache depends on the position within a
        // pixel only. With rect.x = 0, an x0 of 10.25 has its area at 11 and shifts to -0.75; an
        // x0 of 15.25 gives -0.75 again and reuses the pixels.
        lc::Transform shifted = transform;
        shifted.x0 = static_cast<float>(static_cast<double>(transform.x0) - area->x);
        shifted.y0 = static_cast<float>(static_cast<double>(transform.y0) - area->y);
        const lc::Pixmap& from = backdrop(rect, shifted, *area).pixels;
        // The copy bypasses Cairo and its clipping, so the area is cut to the pixmap by hand.
        const lc::PixelRect on = area->intersected(lc::PixelRect{0, 0, static_cast<std::int32_t>(pixmap.width()),
                                                                 static_cast<std::int32_t>(pixmap.height())});
        if (!on.is_empty()) {
            // Skips the part cut off at the top and left: an area starting at x = -5 is read from
            // its sixth word on.
            const std::uint32_t* in = from.words() + static_cast<std::size_t>(on.y - area->y) * from.row_words() +
                                      (on.x - area->x);
            std::uint32_t* out = pixmap.words() + static_cast<std::size_t>(on.y) * pixmap.row_words() + on.x;
            for (std::int32_t y = 0; y < on.height; ++y, in += from.row_words(), out += pixmap.row_words()) {
                std::copy_n(in, on.width, out);
            }
        }
        pixmap.mark_dirty();
        // stroke_output takes a single scale for the line width, hence the test for equal scales.
        // When it returns false, draw_output below draws the trace.
        if (transform.xx == transform.yy && stroke_output(pixmap, rect, transform, *current)) {
            return;
        }
    } else {
        draw_backdrop(cr, rect);
    }
    draw_output(cr, rect, *current);
}

// Finds the whole device pixels inside the display, or nothing if the cached backdrop can't be
// used. Rotation, shear, mirroring and NaN are refused.
std::optional<lc::PixelRect> CrushView::covered(const lc::Rect& rect, const lc::Transform& t) {
    if (t.xy != 0.0f || t.yx != 0.0f || !(t.xx > 0.0f && t.yy > 0.0f)) {
        return std::nullopt;
    }
    // Device edges as Cairo computes them, in double.
    const auto device = [&](float x, float y, double dx, double dy) {
        return std::pair{static_cast<double>(t.xx) * (static_cast<double>(x) + dx) + t.x0,
                         static_cast<double>(t.yy) * (static_cast<double>(y) + dy) + t.y0};
    };
    const auto [left, top] = device(rect.x, rect.y, 0.0, 0.0);
    const auto [right, bottom] = device(rect.x, rect.y, rect.width, rect.height);
    constexpr double FAR = 1 << 24;
    // Written as a negated test so that NaN fails too; this must come before the casts to
    // integers, which are undefined for values out of range.
    if (!(std::abs(left) < FAR && std::abs(top) < FAR && std::abs(right) < FAR && std::abs(bottom) < FAR)) {
        return std::nullopt;
    }
    // Rounds inwards: edges at 10.25 and 110.75 give pixels 11 up to 110.
    const lc::PixelRect whole = lc::PixelRect::from_edges(
        static_cast<std::int64_t>(std::ceil(left)), static_cast<std::int64_t>(std::ceil(top)),
        static_cast<std::int64_t>(std::floor(right)), static_cast<std::int64_t>(std::floor(bottom)));
    // The centre line and the dry trace, with their anti-aliased rims, must
    // lie inside: half the widest stroke in from the inset, one pixel out.
    const float in = INSET - OUTPUT_WIDTH / 2.0f;
    const auto [ink_left, ink_top] = device(rect.x, rect.y, in, in);
    const auto [ink_right, ink_bottom] = device(rect.x, rect.y, rect.width - in, rect.height - in);
    const lc::PixelRect ink = lc::PixelRect::from_edges(
        static_cast<std::int64_t>(std::floor(ink_left)) - 1, static_cast<std::int64_t>(std::floor(ink_top)) - 1,
        static_cast<std::int64_t>(std::ceil(ink_right)) + 1, static_cast<std::int64_t>(std::ceil(ink_bottom)) + 1);
    if (ink.is_empty() || !whole.contains(ink)) {
        return std::nullopt;
    }
    return whole;
}

// Returns the cached backdrop, redrawn when the display, the shifted transform or the size
// differs. The reference holds until a later call replaces the cache.
const CrushView::Backdrop& CrushView::backdrop(const lc::Rect& rect, const lc::Transform& shifted,
                                               const lc::PixelRect& area) const {
    if (m_backdrop && m_backdrop->rect == rect && m_backdrop->transform == shifted &&
        m_backdrop->pixels.width() == static_cast<std::uint32_t>(area.width) &&
        m_backdrop->pixels.height() == static_cast<std::uint32_t>(area.height)) {
        return *m_backdrop;
    }
    // The old pixels are released first, so two backdrops are never held at once.
    m_backdrop.reset();
    std::optional<lc::Pixmap> pixels =
        lc::Pixmap::create(static_cast<std::uint32_t>(area.width), static_cast<std::uint32_t>(area.height));
    if (!pixels) {
        loomcanvas::bridge::fatal("a crush view's backdrop can't be allocated");
    }
    {
        // The inner block ends the painter before its pixmap is moved into the cache.
        lc::Painter painter(*pixels);
        cairo_t* cr = painter.cr();
        lc::set_transform(cr, shifted);
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        set_colour(cr, BACKGROUND, 1.0);
        cairo_fill(cr);
        draw_backdrop(cr, rect);
    }
    m_backdrop = Backdrop{rect, shifted, std::move(*pixels)};
    return *m_backdrop;
}

// Expects the transform to be set and the background to be filled already.
void CrushView::draw_backdrop(cairo_t* cr, const lc::Rect& rect) {
    const Traces traces(rect, INSET);
    cairo_move_to(cr, rect.x + INSET, traces.yc);
    cairo_line_to(cr, rect.x + rect.width - INSET, traces.yc);
    cairo_set_line_width(cr, 1.0);
    set_colour(cr, CENTRE_LINE, 1.0);
    cairo_stroke(cr);

    // Set only now, so the centre line above keeps the context's own caps.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The dry trace's alpha is 0.3 × 255 rounded, as an 8-bit value.
    traces.stroke(
        cr, rect, [&](std::size_t i) { return sine_at(i, traces.n); }, 1.0, DRY_TRACE,
        std::round(DRY_ALPHA * 255.0f) / 255.0);
}

// Strokes the output trace straight into the pixmap and returns whether that worked. Needs equal x
// and y scales, which draw() checks.
bool CrushView::stroke_output(lc::Pixmap& pixmap, const lc::Rect& rect, const lc::Transform& t,
                              const CrushSettings& settings) {
    // Measured from the whole pixel at the display's corner, so that the trace
    // comes out the same wherever the painted area around it begins.
    const double anchor_x = std::floor(static_cast<double>(t.xx) * rect.x + t.x0);
    const double anchor_y = std::floor(static_cast<double>(t.yy) * rect.y + t.y0);
    // With a scale of 1, rect.x = 20 and x0 = 10.25 the edge is at 30.25, the anchor at 30 and the
    // shift -19.75, so the edge lands at 0.25 from the anchor.
    const double shift_x = static_cast<double>(t.x0) - anchor_x;
    const double shift_y = static_cast<double>(t.y0) - anchor_y;
    const Traces traces(rect, INSET);
    const std::vector<CrushPoint> points = crush_cycle(settings, traces.n);
    std::vector<lc::Point> local(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = rect.x + traces.inset + static_cast<float>(i) * traces.step;
        const double y = traces.yc - clamped(points[i].output) * traces.hh;
        local[i] = {static_cast<float>(t.xx * x + shift_x), static_cast<float>(t.yy * y + shift_y)};
    }
    return lc::stroke_trace(pixmap, local, OUTPUT_WIDTH * t.xx,
                            lc::Rgba8{OUTPUT_TRACE.r, OUTPUT_TRACE.g, OUTPUT_TRACE.b, 255},
                            static_cast<std::int32_t>(anchor_x), static_cast<std::int32_t>(anchor_y));
}

// The route through Cairo: the width stays in display units because the context's transform scales
// it.
void CrushView::draw_output(cairo_t* cr, const lc::Rect& rect, const CrushSettings& settings) {
    const Traces traces(rect, INSET);
    const std::vector<CrushPoint> points = crush_cycle(settings, traces.n);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    traces.stroke(
        cr, rect, [&](std::size_t i) { return points[i].output; }, OUTPUT_WIDTH, OUTPUT_TRACE, 1.0);
}

}  // namespace qzr_free::ui
