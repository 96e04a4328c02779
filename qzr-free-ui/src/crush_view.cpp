#include <qzr_free/ui/crush_view.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <qzr_free/dsp/crush.hpp>

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace qzr_free::ui {

namespace lc = loomcanvas::core;

namespace {

constexpr float TWO_PI = 6.28318530717958647692f;

struct Rgb {
    int r, g, b;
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

}  // namespace

std::vector<CrushPoint> crush_cycle(const CrushSettings& settings, std::size_t n) {
    float drive = 1.0f;
    float amplitude = 1.0f;
    if (!settings.auto_gain) {
        drive = std::pow(10.0f, settings.gain / 20.0f);
        amplitude = 0.5f;
    }
    const dsp::Prepared prepared(std::pow(10.0f, settings.gamma), settings.bit_depth, settings.smoothing / 100.0f,
                                 settings.symmetric);
    const float m = std::clamp(settings.mix / 100.0f, 0.0f, 1.0f);
    drive = std::max(drive, 0.000001f);

    std::vector<CrushPoint> points(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float s = std::sin(TWO_PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(n));
        const float x = amplitude * s;
        const float c = x == 0.0f ? 0.0f : prepared.crush(x, drive);
        points[i] = {s, (x * (1.0f - m) + c * m) / amplitude};
    }
    return points;
}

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
    return CrushSettings{v[0], v[2], v[3], v[4], v[6], v[1] >= 0.5f, v[5] >= 0.5f};
}

void CrushView::draw(lc::Pixmap& pixmap, const lc::Rect& rect, const lc::Transform& transform) const {
    lc::Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    lc::set_transform(cr, transform);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    set_colour(cr, BACKGROUND, 1.0);
    cairo_fill(cr);

    const std::optional<CrushSettings> current = settings();
    if (!current) {
        return;
    }
    const float t = INSET;
    const float hh = (rect.height - 2.0f * t) / 2.0f;
    const float yc = rect.y + t + hh;
    cairo_move_to(cr, rect.x + t, yc);
    cairo_line_to(cr, rect.x + rect.width - t, yc);
    cairo_set_line_width(cr, 1.0);
    set_colour(cr, CENTRE_LINE, 1.0);
    cairo_stroke(cr);

    const float span = rect.width - 2.0f * t;
    // NaN and narrow displays take the minimum of two points.
    const std::size_t n = span > 2.0f ? static_cast<std::size_t>(span) : 2;
    const std::vector<CrushPoint> points = crush_cycle(*current, n);
    const float step = span / static_cast<float>(n - 1);

    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const bool dry : {true, false}) {
        cairo_new_path(cr);
        for (std::size_t i = 0; i < n; ++i) {
            const float value = dry ? points[i].dry : points[i].output;
            cairo_line_to(cr, rect.x + t + static_cast<float>(i) * step, yc - clamped(value) * hh);
        }
        cairo_set_line_width(cr, dry ? 1.0 : OUTPUT_WIDTH);
        // The dry trace's alpha is 0.3 × 255 rounded, as an 8-bit value.
        set_colour(cr, dry ? DRY_TRACE : OUTPUT_TRACE, dry ? std::round(DRY_ALPHA * 255.0f) / 255.0 : 1.0);
        cairo_stroke(cr);
    }
}

}  // namespace qzr_free::ui
