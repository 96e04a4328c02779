/*
 * Paints a layout's controls into a pixmap and redraws just the parts that changed. Changes of
 * page, overlay, badge or control add pixel rectangles to a pending damage list; render() merges
 * those that meet under one overlay, prepares the page crops and repaints each rectangle from back
 * to front: faceplate, crops, controls, badge, overlays. A partial repaint goes through a reused
 * scratch buffer and is then copied to the target. Frame size, control rectangles and crops all
 * depend on the scale, so set_scale() renews them, and the target passed to render() must have the
 * frame size of the current scale.
 */
#include <loomcanvas/core/compositor.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/core/text.hpp>

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace loomcanvas::core {

namespace {

// Marks an id that has no control. The constructor stops indexing before this position, so no
// stored index can be mistaken for it.
constexpr std::uint16_t NO_CONTROL = std::numeric_limits<std::uint16_t>::max();

// Five font rows of 1.5 units plus 3 units above and below: 7.5 + 6 = 13.5.
constexpr float BADGE_HEIGHT = 13.5f;
constexpr float BADGE_PIXEL = 1.5f;

PixelRect whole(std::uint32_t width, std::uint32_t height) { return PixelRect::from_edges(0, 0, width, height); }

// Copies a w × h block of pixel words between pixmaps.
void copy_block(const Pixmap& from, std::int64_t fx, std::int64_t fy, Pixmap& to, std::int64_t tx, std::int64_t ty,
                std::int64_t w, std::int64_t h) {
    // Rows are stepped by row_words(), not by the width, because a scratch window's rows can be
    // longer than the window. Nothing is checked here: the caller must have clipped the block to
    // both pixmaps.
    const std::uint32_t* in = from.words() + static_cast<std::size_t>(fy) * from.row_words() + fx;
    std::uint32_t* out = to.words() + static_cast<std::size_t>(ty) * to.row_words() + tx;
    for (std::int64_t y = 0; y < h; ++y) {
        std::memcpy(out, in, static_cast<std::size_t>(w) * 4);
        in += from.row_words();
        out += to.row_words();
    }
}

// (drawn × 102 + saved × 154 + 128) >> 8 on each byte of n pixels; written
// byte by byte so that the compiler turns it into 16-bit vector arithmetic.
void dim_blend(std::uint32_t* drawn, const std::uint32_t* saved, std::size_t n) {
    auto* d = reinterpret_cast<std::uint8_t*>(drawn);
    const auto* s = reinterpret_cast<const std::uint8_t*>(saved);
    for (std::size_t i = 0; i < n * 4; ++i) {
        // The weights add up to 256, about 40% drawn and 60% saved, so a byte that is equal in
        // both comes back unchanged. For drawn 200 and saved 100: (20400 + 15400 + 128) >> 8 =
        // 140. Alpha gets the same weights as the colours, which keeps premultiplied pixels valid.
        d[i] = static_cast<std::uint8_t>((d[i] * 102u + s[i] * 154u + 128u) >> 8);
    }
}

// Counts by decoding, so a character of several bytes counts once and a malformed byte counts as
// one character.
std::size_t code_points(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) {
        text::next_code_point(text, pos);
    }
    return n;
}

}  // namespace

// Widgets and controls are paired by position, so widgets[i] draws layout.controls[i]; a different
// count stops the program.
Compositor Compositor::with_widgets(const Layout& layout, std::vector<std::unique_ptr<Widget>> widgets) {
    if (widgets.size() != layout.controls.size()) {
        bridge::fatal("one widget per control is required");
    }
    return Compositor(layout, std::move(widgets));
}

// Starts with page 0 of each group shown and the whole frame damaged.
Compositor::Compositor(const Layout& layout, std::vector<std::unique_ptr<Widget>> widgets)
    : m_widgets(std::move(widgets)),
      m_layout(layout),
      m_shown_pages(layout.page_groups.size(), 0) {
    for (std::size_t i = 0; i < m_layout.controls.size() && i < NO_CONTROL; ++i) {
        const ControlId id = m_layout.controls[i].id;
        // Ids may have gaps: the table reaches up to the largest id seen, and unused places hold
        // NO_CONTROL.
        if (m_index_of_id.size() <= id) {
            m_index_of_id.resize(std::size_t{id} + 1, NO_CONTROL);
        }
        // With duplicate ids the first control keeps the entry; later ones are still painted but
        // can't be found by id.
        if (m_index_of_id[id] == NO_CONTROL) {
            m_index_of_id[id] = static_cast<std::uint16_t>(i);
        }
    }
    for (const PageGroup& group : m_layout.page_groups) {
        // One empty slot per page; make_crops() fills a slot when its page is first rendered.
        m_crops.emplace_back(group.pages.size());
    }
    // Must come before damage_all(), which takes the frame size computed here.
    layout_changed();
    damage_all();
}

void Compositor::layout_changed() {
    m_frame = {scaled_extent(m_layout.size.width, m_scale), scaled_extent(m_layout.size.height, m_scale)};
    const PixelRect frame = whole(m_frame.width, m_frame.height);
    m_control_rects.clear();
    for (const Control& control : m_layout.controls) {
        const PixelRect r = control.rect.to_physical(m_scale).intersected(frame);
        // A control that lies off the frame keeps an empty place, so that positions still match
        // those of the controls.
        m_control_rects.push_back(r.is_empty() ? std::nullopt : std::optional<PixelRect>(r));
    }
}

void Compositor::set_scale(float scale) {
    m_scale = scale;
    // The crops hold pixels of the old scale. Emptying the slots makes the next render cut them
    // again.
    for (auto& pages : m_crops) {
        for (auto& crop : pages) {
            crop.reset();
        }
    }
    layout_changed();
    damage_all();
}

// Keeps the pending list free of rectangles that lie inside another one. Partial overlaps stay
// separate: columns 0 to 10 and 5 to 15 of the same rows remain two entries.
void Compositor::damage(PixelRect rect) {
    const PixelRect clipped = rect.intersected(whole(m_frame.width, m_frame.height));
    if (clipped.is_empty()) {
        return;
    }
    for (const PixelRect& pending : m_damage) {
        if (pending.contains(clipped)) {
            return;
        }
    }
    std::erase_if(m_damage, [&](const PixelRect& pending) { return clipped.contains(pending); });
    m_damage.push_back(clipped);
}

// Replaces the list instead of adding to it, which also discards rectangles measured at an earlier
// scale.
void Compositor::damage_all() { m_damage.assign(1, whole(m_frame.width, m_frame.height)); }

void Compositor::damage_logical(const Rect& rect) { damage(rect.to_physical(m_scale)); }

// Writes *index only when the control is found; on null the caller's value is untouched.
const Control* Compositor::control_at(ControlId id, std::size_t* index) const {
    if (id >= m_index_of_id.size() || m_index_of_id[id] == NO_CONTROL) {
        return nullptr;
    }
    *index = m_index_of_id[id];
    return &m_layout.controls[*index];
}

bool Compositor::is_shown(const Control& control) const { return Layout::is_shown(control, m_shown_pages); }

// The order is back to front: the stack, then the message, then the top overlay. paint() draws in
// this order. The pointers are borrowed from the members, so they serve until an overlay is
// replaced or removed.
std::vector<Overlay*> Compositor::all_overlays() const {
    std::vector<Overlay*> out;
    out.reserve(m_overlays.size() + 2);
    for (const auto& overlay : m_overlays) {
        out.push_back(overlay.get());
    }
    if (m_message) {
        out.push_back(m_message.get());
    }
    if (m_top) {
        out.push_back(m_top.get());
    }
    return out;
}

void Compositor::damage_control(ControlId id) {
    std::size_t index = 0;
    const Control* control = control_at(id, &index);
    if (control == nullptr) {
        return;
    }
    const PixelRect rect = control->rect.to_physical(m_scale);
    // A change under an opaque overlay needs no repaint now, since removing the overlay damages
    // its rectangle and brings the control up to date then.
    if (!hidden(rect)) {
        damage(rect);
    }
}

// A single overlay has to cover the rectangle by itself; two that cover it only together don't
// hide it. With the 1-pixel shrink, a cover over pixels 0 to 100 hides a control at 1 to 99 but
// not one that starts at 0.
bool Compositor::hidden(const PixelRect& rect) const {
    for (const Overlay* overlay : all_overlays()) {
        const std::optional<Rect> opaque = overlay->opaque();
        if (!opaque) {
            continue;
        }
        const PixelRect cover = opaque->to_physical(m_scale);
        // The 1-pixel shrink keeps the overlay's anti-aliased rim from hiding
        // a control that shows through it.
        if (cover.width > 2 && cover.height > 2 && cover.inset(1).contains(rect)) {
            return true;
        }
    }
    return false;
}

// Looks at the damage pending now. render() empties that list, so the question has to be asked
// before it.
bool Compositor::will_draw(ControlId id) const {
    std::size_t index = 0;
    const Control* control = control_at(id, &index);
    if (control == nullptr || !is_shown(*control) || !m_control_rects[index]) {
        return false;
    }
    const PixelRect& rect = *m_control_rects[index];
    return !hidden(rect) &&
           std::any_of(m_damage.begin(), m_damage.end(), [&](const PixelRect& d) { return d.intersects(rect); });
}

void Compositor::show_page(std::uint16_t group, std::uint16_t page) {
    if (group >= m_layout.page_groups.size() || page >= m_layout.page_groups[group].pages.size()) {
        bridge::fatal("page group " + std::to_string(group) + " has no page " + std::to_string(page));
    }
    // Showing the same page again costs no repaint.
    if (m_shown_pages[group] == page) {
        return;
    }
    m_shown_pages[group] = page;
    // Only the group's region is repainted; pixels outside it stay as they are until something
    // else damages them.
    damage_logical(m_layout.page_groups[group].region);
}

// Accepts null, so the setters can pass the old and the new overlay without checking either.
void Compositor::damage_overlay(const std::shared_ptr<Overlay>& overlay) {
    if (overlay) {
        damage_logical(overlay->rect());
    }
}

void Compositor::push_overlay(std::shared_ptr<Overlay> overlay) {
    damage_overlay(overlay);
    m_overlays.push_back(std::move(overlay));
}

void Compositor::pop_overlay() {
    if (m_overlays.empty()) {
        return;
    }
    // Damaged before it is removed, while its rectangle can still be asked for.
    damage_overlay(m_overlays.back());
    m_overlays.pop_back();
}

void Compositor::set_overlays(std::vector<std::shared_ptr<Overlay>> overlays) {
    // The old overlays' places must be repainted to uncover what was below, and the new ones' to
    // show them.
    for (const auto& overlay : m_overlays) {
        damage_overlay(overlay);
    }
    m_overlays = std::move(overlays);
    for (const auto& overlay : m_overlays) {
        damage_overlay(overlay);
    }
}

void Compositor::set_top(std::shared_ptr<Overlay> top) {
    // Called for the old overlay and again for the new one; if both have the same rectangle,
    // damage() drops the second.
    damage_overlay(m_top);
    m_top = std::move(top);
    damage_overlay(m_top);
}

void Compositor::set_message(std::shared_ptr<Overlay> message) {
    damage_overlay(m_message);
    m_message = std::move(message);
    damage_overlay(m_message);
}

Rect Compositor::badge_rect(std::string_view text, float layout_height) {
    const std::size_t n = code_points(text);
    // 3 units of padding on each side plus the text, whose last character has no gap after it.
    // Four characters give 6 + 15 × 1.5 = 28.5. Empty text is handled apart, as the formula would
    // give less than the padding.
    const float width = n == 0 ? 6.0f : 6.0f + (4.0f * static_cast<float>(n) - 1.0f) * BADGE_PIXEL;
    return Rect{4.0f, layout_height - 4.0f - BADGE_HEIGHT, width, BADGE_HEIGHT};
}

void Compositor::set_badge(std::optional<std::string> text) {
    if (text == m_badge) {
        return;
    }
    if (m_badge) {
        // The width depends on the text, so the old rectangle has to be damaged before the text is
        // replaced; otherwise the end of a longer text would remain.
        damage_logical(badge_rect(*m_badge, m_layout.size.height));
    }
    m_badge = std::move(text);
    if (m_badge) {
        damage_logical(badge_rect(*m_badge, m_layout.size.height));
    }
}

// Joins damaged rectangles that touch the same overlay into their bounding box, so that the
// overlay is drawn once for them instead of once for each. A larger box may reach another overlay,
// hence the repeat until nothing merges. It ends because a merge removes at least two rectangles
// and adds at most one.
void Compositor::prepare() {
    const PixelRect frame = whole(m_frame.width, m_frame.height);
    bool merged = true;
    while (merged && m_damage.size() >= 2) {
        merged = false;
        for (const Overlay* overlay : all_overlays()) {
            if (m_damage.size() < 2) {
                break;
            }
            const PixelRect area = overlay->rect().to_physical(m_scale);
            PixelRect box;
            std::size_t hits = 0;
            for (const PixelRect& d : m_damage) {
                if (d.intersects(area)) {
                    box.unite(d);
                    ++hits;
                }
            }
            if (hits < 2) {
                continue;
            }
            std::erase_if(m_damage, [&](const PixelRect& d) { return d.intersects(area); });
            damage(box.intersected(frame));
            merged = true;
        }
    }
}

// Cuts the region of each shown page out of that page's picture, once per page and scale. Pages
// not shown cost nothing until show_page() selects them.
void Compositor::make_crops() {
    for (std::size_t g = 0; g < m_layout.page_groups.size(); ++g) {
        const std::uint16_t page = m_shown_pages[g];
        std::optional<Crop>& slot = m_crops[g][page];
        if (slot) {
            continue;
        }
        const PageGroup& group = m_layout.page_groups[g];
        // Lives for this pass only, so the region's pixels are copied out before it goes.
        EmbeddedRaster art(group.pages[page]);
        const Pixmap& pixels = art.faceplate(m_scale);
        const PixelRect region = group.region.to_physical(m_scale);
        if (region.is_empty()) {
            bridge::fatal("a page group's region is not empty");
        }
        // copy_block() doesn't check bounds, so a region reaching past the picture must stop here.
        if (!whole(pixels.width(), pixels.height()).contains(region)) {
            bridge::fatal("a page group's region is on the faceplate");
        }
        std::optional<Pixmap> crop = Pixmap::create(static_cast<std::uint32_t>(region.width),
                                                    static_cast<std::uint32_t>(region.height));
        if (!crop) {
            bridge::fatal("a page group's region can't be allocated");
        }
        copy_block(pixels, region.x, region.y, *crop, 0, 0, region.width, region.height);
        crop->mark_dirty();
        slot = Crop{std::move(*crop), region};
    }
}

Pixmap Compositor::scratch_for(const PixelRect& area) {
    // A window of the area's own size on one buffer kept for every area:
    // Cairo works noticeably slower on a larger surface than the area
    // painted, and fresh memory for each new size costs a page fault per page.
    const auto w = static_cast<std::uint32_t>(area.width);
    const auto h = static_cast<std::uint32_t>(area.height);
    if (!m_scratch || m_scratch->width() < w || m_scratch->height() < h) {
        // Each side only grows: a 300 × 20 buffer asked for 50 × 200 becomes 300 × 200, and later
        // areas of either shape fit without a new allocation.
        const std::uint32_t width = m_scratch ? std::max(m_scratch->width(), w) : w;
        const std::uint32_t height = m_scratch ? std::max(m_scratch->height(), h) : h;
        // Gives up the old buffer first, so that the two need not exist at the same time.
        m_scratch.reset();
        m_scratch = Pixmap::create(width, height);
        if (!m_scratch) {
            bridge::fatal("the compositor's scratch buffer can't be allocated");
        }
    }
    std::optional<Pixmap> window = Pixmap::window(*m_scratch, w, h);
    if (!window) {
        bridge::fatal("the compositor's scratch buffer can't be allocated");
    }
    return std::move(*window);
}

// Returns the rectangles that were repainted, without the margin paint() adds. The span points
// into m_rendered and is valid until the next call, which clears that list.
std::span<const PixelRect> Compositor::render(Pixmap& target, std::span<const ControlState> states,
                                              RasterSource& raster) {
    if (target.width() != m_frame.width || target.height() != m_frame.height) {
        bridge::fatal("render target must match Compositor::frame_size()");
    }
    if (states.size() != m_widgets.size()) {
        bridge::fatal("one state per control");
    }
    prepare();
    m_rendered.clear();
    if (m_damage.empty()) {
        return m_rendered;
    }
    make_crops();
    const Pixmap& faceplate = raster.faceplate(m_scale);
    // m_rendered was just cleared, so the pending list becomes empty and both vectors keep their
    // memory. Damage reported while painting goes to the next render and doesn't disturb the loop
    // below.
    std::swap(m_rendered, m_damage);
    for (const PixelRect& damaged : m_rendered) {
        paint(damaged, faceplate, states, target);
    }
    target.mark_dirty();
    return m_rendered;
}

void Compositor::paint(const PixelRect& damaged, const Pixmap& faceplate, std::span<const ControlState> states,
                       Pixmap& target) {
    // One pixel more on each side, as far as the frame allows; the margin is painted but not
    // copied back. Damage over columns 10 to 20 is painted over 9 to 21, while damage starting at
    // column 0 gets no margin on the left.
    const PixelRect area = damaged.inset(-1).intersected(whole(m_frame.width, m_frame.height));
    if (area.is_empty()) {
        bridge::fatal("damage is on the frame");
    }
    // The whole frame is painted straight into the target: a scratch buffer of
    // the same size would only add a copy and as many fresh pages again.
    const bool direct = damaged == area && area == whole(m_frame.width, m_frame.height);
    std::optional<Pixmap> window;
    if (!direct) {
        window = scratch_for(area);
    }
    Pixmap& scratch = direct ? target : *window;

    // Faceplate pixels; a faceplate smaller than the frame leaves the rest transparent.
    const PixelRect face = area.intersected(whole(faceplate.width(), faceplate.height()));
    // The buffer still holds pixels of an earlier area, so whatever the faceplate doesn't cover
    // has to be cleared.
    if (face != area) {
        std::uint32_t* row = scratch.words();
        for (std::int32_t y = 0; y < area.height; ++y, row += scratch.row_words()) {
            std::fill_n(row, area.width, 0u);
        }
    }
    if (!face.is_empty()) {
        copy_block(faceplate, face.x, face.y, scratch, face.x - area.x, face.y - area.y, face.width, face.height);
    }
    // A crop replaces the faceplate's pixels without blending, so its transparent pixels end up
    // transparent too.
    for (std::size_t g = 0; g < m_crops.size(); ++g) {
        const std::optional<Crop>& crop = m_crops[g][m_shown_pages[g]];
        if (!crop) {
            continue;
        }
        const PixelRect part = crop->region.intersected(area);
        if (!part.is_empty()) {
            copy_block(crop->pixels, part.x - crop->region.x, part.y - crop->region.y, scratch, part.x - area.x,
                       part.y - area.y, part.width, part.height);
        }
    }
    scratch.mark_dirty();

    // Takes logical units to pixels of the scratch area. At scale 2 with area.x = 99, logical x =
    // 60 lands on 120 − 99 = 21.
    const Transform t{m_scale, 0.0f, 0.0f, m_scale, static_cast<float>(-area.x), static_cast<float>(-area.y)};
    const std::size_t count = std::min(m_layout.controls.size(), m_widgets.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Control& control = m_layout.controls[i];
        // A control wholly under an opaque overlay would be painted over at once.
        if (!m_control_rects[i] || !m_control_rects[i]->intersects(area) || !is_shown(control) ||
            hidden(*m_control_rects[i])) {
            continue;
        }
        // States are looked up by control id, not by position, so the count checked in render()
        // doesn't prove that this id is in range.
        if (control.id >= states.size()) {
            bridge::fatal("one state per control");
        }
        const ControlState& state = states[control.id];
        Widget& widget = *m_widgets[i];
        // The visible part of the control in scratch coordinates; it isn't empty, because the
        // control intersects the area.
        const PixelRect under = m_control_rects[i]->intersected(area).translated(-area.x, -area.y);
        const bool blend = state.dimmed && !widget.draws_dimmed();
        const auto under_at = [&] {
            return scratch.words() + static_cast<std::size_t>(under.y) * scratch.row_words() + under.x;
        };
        // Keeps what lies below the control before the widget draws, for mixing back afterwards.
        // Only the control's own rectangle is saved, so anything drawn outside it isn't dimmed.
        if (blend) {
            m_dim.resize(static_cast<std::size_t>(under.width) * static_cast<std::size_t>(under.height));
            const std::uint32_t* row = under_at();
            for (std::int32_t y = 0; y < under.height; ++y, row += scratch.row_words()) {
                std::copy_n(row, under.width, m_dim.begin() + std::ptrdiff_t{y} * under.width);
            }
        }
        widget.draw(scratch, control.rect, t, state);
        if (blend) {
            std::uint32_t* row = under_at();
            const std::uint32_t* saved = m_dim.data();
            for (std::int32_t y = 0; y < under.height; ++y, row += scratch.row_words(), saved += under.width) {
                dim_blend(row, saved, static_cast<std::size_t>(under.width));
            }
            // The blend wrote the pixels directly, so this has to precede the next drawing on the
            // surface.
            scratch.mark_dirty();
        }
    }

    if (m_badge) {
        const Rect badge = badge_rect(*m_badge, m_layout.size.height);
        if (badge.to_physical(m_scale).intersects(area)) {
            {
                // The inner scope ends the painter before the text is drawn on the same pixmap.
                Painter painter(scratch);
                set_transform(painter.cr(), t);
                cairo_rectangle(painter.cr(), badge.x, badge.y, badge.width, badge.height);
                cairo_set_source_rgba(painter.cr(), 0.0, 0.0, 0.0, 200.0 / 255.0);
                cairo_fill(painter.cr());
            }
            // x = 7 is the badge's left edge at 4 plus its 3 units of padding.
            text::draw(scratch, *m_badge, Colour{230.0f / 255.0f, 230.0f / 255.0f, 230.0f / 255.0f, 1.0f}, t, 7.0f,
                       badge.y + 3.0f, BADGE_PIXEL);
        }
    }

    // Overlays come last, above the controls and the badge.
    for (Overlay* overlay : all_overlays()) {
        if (overlay->rect().to_physical(m_scale).intersects(area)) {
            overlay->draw(scratch, t);
        }
    }

    if (!direct) {
        // Leaves out the margin: the offset into the scratch area is 1 where a margin was added
        // and 0 at the frame's left or top edge.
        copy_block(scratch, damaged.x - area.x, damaged.y - area.y, target, damaged.x, damaged.y, damaged.width,
                   damaged.height);
    }
}

}  // namespace loomcanvas::core
