#include <loomcanvas/core/widget_sprite.hpp>

#include <loomcanvas/bridge/fatal.hpp>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "turned_sprite.hpp"
#include "widget_paint.hpp"

namespace loomcanvas::core {

using paint::unit;

namespace sprite {

float knob_angle(float value, float sweep) { return (unit(value) - 0.5f) * sweep; }

std::size_t knob_phase(float value, float sweep, float step, std::size_t n) {
    // A one-frame skin has only the indicator: there is no body frame to pick.
    if (n < 2 || !(step > 0.0f)) {
        return 0;
    }
    float o = std::fmod(knob_angle(value, sweep), step);
    if (o < 0.0f) {
        o += step;
    }
    const auto phases = static_cast<long>(n - 1);
    const long nearest = std::lround(o / step * static_cast<float>(phases));
    return static_cast<std::size_t>(((nearest % phases) + phases) % phases) + 1;
}

std::size_t switch_frame(float value, std::size_t n) {
    if (n <= 2) {
        // A one-frame skin shows its only frame in both positions.
        return std::min<std::size_t>(value >= 0.5f ? 1 : 0, n == 0 ? 0 : n - 1);
    }
    const long k = std::lround(static_cast<float>(n - 1) * unit(value));
    return std::min(static_cast<std::size_t>(k), n - 1);
}

std::size_t tab_frame(float value, bool selected, std::size_t n) {
    if (n < 4) {
        return std::min<std::size_t>(selected ? 1 : 0, n == 0 ? 0 : n - 1);
    }
    return (selected ? 2u : 0u) + (value >= 0.5f ? 1u : 0u);
}

}  // namespace sprite

namespace {

// Borrows the skin for one draw and answers its frames at the transform's
// scale; none while another widget holds the skin.
class Frames {
public:
    Frames(SkinRaster& skin, const Transform& t) : m_borrow(skin.borrow()), m_scale(transform_scale(t)) {
        if (m_borrow && (*m_borrow)->frames.empty()) {
            bridge::fatal("a sprite skin has no frames");
        }
        if (m_borrow) {
            (*m_borrow)->last_scale = m_scale;
        }
    }
    [[nodiscard]] bool available() const { return m_borrow.has_value(); }
    [[nodiscard]] std::size_t count() const { return (*m_borrow)->frames.size(); }
    [[nodiscard]] float scale() const { return m_scale; }
    [[nodiscard]] const Pixmap& frame(std::size_t k) const { return (*m_borrow)->frames[k].faceplate(m_scale); }
    [[nodiscard]] EmbeddedRaster& raster(std::size_t k) const { return (*m_borrow)->frames[k]; }

private:
    std::optional<SkinRaster::Borrow> m_borrow;
    float m_scale;
};

// Frame pixels to device pixels: T × rotation × translate(x, y) × scale(1 / s).
Transform placement(const Transform& t, const Transform& rotation, float x, float y, float s) {
    return t.then(rotation).then(Transform::translate(x, y)).then(Transform::scale(1.0f / s));
}

// Uses the frame as the source, placed in its own pixels by `where`.
void set_frame_source(cairo_t* cr, const Pixmap& frame, const Transform& where) {
    set_transform(cr, where);
    cairo_set_source_surface(cr, frame.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
}

void draw_frame(cairo_t* cr, const Pixmap& frame, const Transform& where) {
    set_frame_source(cr, frame, where);
    cairo_paint(cr);
}

// A frame laid unturned: by whole pixels in plain loops where it can be, by
// Cairo otherwise.
void lay_frame(Pixmap& pixmap, EmbeddedRaster& raster, float scale, const Transform& where) {
    const Pixmap& frame = raster.faceplate(scale);
    if (!turned::lay_unturned(pixmap, frame, raster.runs(scale), where)) {
        Painter painter(pixmap);
        draw_frame(painter.cr(), frame, where);
    }
}

}  // namespace

SpriteKnob::SpriteKnob(std::shared_ptr<SkinRaster> skin, float sweep, float step)
    : m_skin(std::move(skin)), m_sweep(sweep), m_step(step) {}

void SpriteKnob::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    const Frames frames(*m_skin, t);
    if (!frames.available()) {
        return;
    }
    const std::size_t n = frames.count();
    const float s = frames.scale();
    const Transform none = Transform::identity();
    const float v = unit(state.value);
    if (m_step > 0.0f) {
        if (n >= 2) {
            lay_frame(pixmap, frames.raster(sprite::knob_phase(v, m_sweep, m_step, n)), s,
                      placement(t, none, r.x, r.y, s));
        }
        draw_turned(pixmap, frames.raster(0), r, t, s, sprite::knob_angle(v, m_sweep));
    } else if (n < 3) {
        lay_frame(pixmap, frames.raster(0), s, placement(t, none, r.x, r.y, s));
        if (n == 2) {
            draw_turned(pixmap, frames.raster(1), r, t, s, sprite::knob_angle(v, m_sweep));
        }
    } else {
        const long k = std::lround(static_cast<float>(n - 1) * v);
        lay_frame(pixmap, frames.raster(std::min(static_cast<std::size_t>(k), n - 1)), s,
                  placement(t, none, r.x, r.y, s));
    }
}

// A turned frame is sampled on a pixel grid anchored at the control's corner
// in whole pixels, so that its pixels come out the same wherever the painted
// area around the control begins (a damage render equals a full one); only
// the part of the frame that is not transparent is sampled.
void SpriteKnob::draw_turned(Pixmap& pixmap, EmbeddedRaster& raster, const Rect& r, const Transform& t, float s,
                             float degrees) {
    const PixelRect visible = raster.visible_bounds(s);
    const Pixmap& frame = raster.faceplate(s);
    const double corner_x = static_cast<double>(t.xx) * r.x + static_cast<double>(t.xy) * r.y + t.x0;
    const double corner_y = static_cast<double>(t.yx) * r.x + static_cast<double>(t.yy) * r.y + t.y0;
    constexpr double FAR = 1 << 24;
    if (visible.is_empty() || !(std::abs(corner_x) < FAR && std::abs(corner_y) < FAR)) {
        return;  // nothing to show, or nothing of the control on any pixmap
    }
    const double anchor_x = std::floor(corner_x);
    const double anchor_y = std::floor(corner_y);
    Transform local = t;
    local.x0 = static_cast<float>(static_cast<double>(t.x0) - anchor_x);
    local.y0 = static_cast<float>(static_cast<double>(t.y0) - anchor_y);
    const Point c = r.center();
    turned::draw(pixmap, frame, visible, placement(local, paint::rotation_about(degrees, c.x, c.y), r.x, r.y, s),
                 static_cast<std::int32_t>(anchor_x), static_cast<std::int32_t>(anchor_y));
}

SpriteFader::SpriteFader(std::shared_ptr<SkinRaster> skin, FaderColours fallback, Stepped stepped)
    : m_skin(std::move(skin)), m_fallback(fallback), m_stepped(stepped) {}

bool SpriteFader::draws_dimmed() const { return m_stepped == Stepped::No && m_skin->frames.size() == 4; }

void SpriteFader::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    const Frames frames(*m_skin, t);
    if (!frames.available()) {
        return;
    }
    const std::size_t n = frames.count();
    if (n == 1) {
        detail::draw_fader_slot(pixmap, r, t, state, m_fallback, m_stepped == Stepped::Yes);
        return;
    }
    const float s = frames.scale();
    const Transform none = Transform::identity();
    float m = std::min(0.6f * r.width, 0.25f * r.height);
    if (std::isnan(m)) {
        m = 0.25f * r.height;
    }
    const float cap_top = std::max(r.height - m, 1.0f) * (1.0f - unit(state.value)) + r.y;
    const bool own_dimmed_cap = n == 4 && state.dimmed;
    Painter painter(pixmap);
    cairo_t* cr = painter.cr();
    draw_frame(cr, frames.frame(0), placement(t, none, r.x, r.y, s));
    if (n > 2 && !own_dimmed_cap) {
        // The level frame shows through below the cap's centre, in its own placement.
        set_frame_source(cr, frames.frame(1), placement(t, none, r.x, r.y, s));
        set_transform(cr, t);
        const float top = cap_top + m * 0.5f;
        const float bottom = r.y + r.height;
        if (bottom > top) {
            cairo_rectangle(cr, r.x, top, r.width, bottom - top);
            cairo_fill(cr);
        }
    }
    const std::size_t cap = n == 4 && !state.dimmed ? 2 : n - 1;
    draw_frame(cr, frames.frame(cap), placement(t, none, r.x, cap_top, s));
}

SpriteSwitch::SpriteSwitch(std::shared_ptr<SkinRaster> skin) : m_skin(std::move(skin)) {}

void SpriteSwitch::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    const Frames frames(*m_skin, t);
    if (!frames.available()) {
        return;
    }
    lay_frame(pixmap, frames.raster(sprite::switch_frame(state.value, frames.count())), frames.scale(),
              placement(t, Transform::identity(), r.x, r.y, frames.scale()));
}

SpriteTab::SpriteTab(std::shared_ptr<SkinRaster> skin) : m_skin(std::move(skin)) {}

void SpriteTab::draw(Pixmap& pixmap, const Rect& r, const Transform& t, const ControlState& state) {
    const Frames frames(*m_skin, t);
    if (!frames.available()) {
        return;
    }
    lay_frame(pixmap, frames.raster(sprite::tab_frame(state.value, state.selected, frames.count())), frames.scale(),
              placement(t, Transform::identity(), r.x, r.y, frames.scale()));
}

}  // namespace loomcanvas::core
