#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <loomcanvas/core/control_state.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/core/overlay.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/core/widget.hpp>

namespace loomcanvas::core {

// The frame's size in physical pixels.
struct FrameSize {
    std::uint32_t width = 1;
    std::uint32_t height = 1;

    friend constexpr bool operator==(FrameSize, FrameSize) = default;
};

// Owns the editor's frame: one widget per layout control, the overlays and the
// badge, and the damage list. Each render repaints only damaged rectangles, each
// into a scratch buffer (faceplate, page artwork, widgets, badge, overlays) that
// is then copied into the target; a repaint of the whole frame paints into the
// target directly. Main thread only. Every misuse (sizes, counts,
// page numbers) is a broken invariant of the caller and stops the program.
class Compositor {
public:
    // Exactly one widget per layout control, in layout order. The layout's
    // tables are static data and must outlive the compositor. Starts at scale 1
    // with all pages at 0 and the whole frame damaged.
    [[nodiscard]] static Compositor with_widgets(const Layout& layout,
                                                 std::vector<std::unique_ptr<Widget>> widgets);

    // Physical pixels per faceplate unit (zoom × window scale). Drops the page
    // crops and damages the whole frame.
    void set_scale(float scale);
    [[nodiscard]] float scale() const { return m_scale; }
    [[nodiscard]] FrameSize frame_size() const { return m_frame; }

    // Adds a physical rectangle, clipped to the frame, unless a pending one
    // contains it; drops the pending ones it contains.
    void damage(PixelRect rect);
    void damage_all();
    // Damages a control unless an overlay's opaque rectangle hides it.
    void damage_control(ControlId id);
    // Whether the next render paints the control: it is on a shown page,
    // meets pending damage and no opaque overlay hides it. The view computes a
    // control's state only then.
    [[nodiscard]] bool will_draw(ControlId id) const;
    [[nodiscard]] std::span<const PixelRect> pending() const { return m_damage; }

    void show_page(std::uint16_t group, std::uint16_t page);
    [[nodiscard]] std::span<const std::uint16_t> shown_pages() const { return m_shown_pages; }

    // Each change damages the rectangles of the overlays it removes and adds.
    void push_overlay(std::shared_ptr<Overlay> overlay);
    void pop_overlay();
    void set_overlays(std::vector<std::shared_ptr<Overlay>> overlays);
    void set_top(std::shared_ptr<Overlay> top);
    // A message drawn above the panels and below the top overlay; none removes it.
    void set_message(std::shared_ptr<Overlay> message);
    [[nodiscard]] std::size_t overlay_count() const { return m_overlays.size(); }

    // A short text at the bottom left (the build badge); none removes it.
    void set_badge(std::optional<std::string> text);
    // The badge's logical rectangle for a text on a layout of this height.
    [[nodiscard]] static Rect badge_rect(std::string_view text, float layout_height);

    // Merges pending rectangles that lie under one overlay into their bounding
    // box, so that an overlay is painted once rather than once per rectangle.
    void prepare();

    // Paints every pending rectangle into target (which must have the frame
    // size) from states indexed by control id, one per control; answers the
    // painted rectangles, valid until the next render.
    std::span<const PixelRect> render(Pixmap& target, std::span<const ControlState> states, RasterSource& raster);

private:
    struct Crop {
        Pixmap pixels;
        PixelRect region;
    };

    Compositor(const Layout& layout, std::vector<std::unique_ptr<Widget>> widgets);

    void layout_changed();
    [[nodiscard]] const Control* control_at(ControlId id, std::size_t* index) const;
    [[nodiscard]] bool is_shown(const Control& control) const;
    void damage_logical(const Rect& rect);
    void damage_overlay(const std::shared_ptr<Overlay>& overlay);
    [[nodiscard]] std::vector<Overlay*> all_overlays() const;
    // Whether an overlay's opaque rectangle hides the pixels.
    [[nodiscard]] bool hidden(const PixelRect& rect) const;
    void make_crops();
    void paint(const PixelRect& damaged, const Pixmap& faceplate, std::span<const ControlState> states,
               Pixmap& target);
    [[nodiscard]] Pixmap scratch_for(const PixelRect& area);

    std::vector<std::unique_ptr<Widget>> m_widgets;
    Layout m_layout;
    float m_scale = 1.0f;
    FrameSize m_frame;
    std::vector<std::optional<PixelRect>> m_control_rects;
    std::vector<std::uint16_t> m_index_of_id;  // control id → layout index, NONE when absent
    std::vector<PixelRect> m_damage;
    std::vector<PixelRect> m_rendered;
    std::vector<std::uint16_t> m_shown_pages;
    std::vector<std::vector<std::optional<Crop>>> m_crops;
    std::vector<std::shared_ptr<Overlay>> m_overlays;
    std::shared_ptr<Overlay> m_message;
    std::shared_ptr<Overlay> m_top;
    std::optional<std::string> m_badge;
    std::optional<Pixmap> m_scratch;  // as large as the largest area painted through it
    std::vector<std::uint32_t> m_dim;  // pixels under a dimmed control before drawing
};

}  // namespace loomcanvas::core
