#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/overlay.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/panel/lettering.hpp>

#include <string>
#include <string_view>

namespace loomcanvas {

// The tooltip overlay: one line of text in a rounded box next to the control it
// describes, below it when it fits and above it otherwise, always 2 units
// inside the layout. Its geometry is fixed when it is made. Main thread only.
class Tip final : public core::Overlay {
public:
    static constexpr float TEXT_SIZE = 11.0f;

    // anchor is the described control's layout rect; scale the physical scale
    // the text is measured at.
    Tip(std::string text, const core::Rect& anchor, float layout_width, float layout_height, float scale,
        Lettering lettering);
    // The same box with its top-left corner at `position`, for messages that
    // belong to no control.
    Tip(std::string text, core::Point position, float scale, Lettering lettering);

    // The box a text needs when measured at a physical scale.
    [[nodiscard]] static core::Size box_size(std::string_view text, float scale, const Lettering& lettering);

    [[nodiscard]] core::Rect rect() const override { return m_rect; }
    // Box and text are snapped to whole device pixels, so the outline stays one
    // sharp pixel at every zoom.
    void draw(core::Pixmap& pixmap, const core::Transform& transform) override;

    [[nodiscard]] const std::string& text() const { return m_text; }
    // Pen x and baseline y of the text.
    [[nodiscard]] core::Point origin() const { return m_origin; }

private:
    std::string m_text;
    Lettering m_lettering;
    core::Rect m_rect;
    core::Point m_origin;
};

}  // namespace loomcanvas
