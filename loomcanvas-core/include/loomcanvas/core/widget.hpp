#pragma once

#include <memory>

#include <loomcanvas/core/control_state.hpp>
#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/core/widget_kind.hpp>

namespace loomcanvas::core {

// Paints one faceplate control from its ControlState. Widgets know nothing of
// parameters or input; they turn a value and a few flags into pixels. Main
// thread only.
class Widget {
public:
    virtual ~Widget() = default;

    // rect is the control's logical rectangle; transform maps faceplate units to
    // the pixmap's pixels (a scale, then a translation).
    virtual void draw(Pixmap& pixmap, const Rect& rect, const Transform& transform,
                      const ControlState& state) = 0;

    // True when the widget shows the dimmed flag itself; otherwise the
    // compositor blends a dimmed control over the faceplate.
    [[nodiscard]] virtual bool draws_dimmed() const { return false; }
};

// The widget for a layout control: a sprite widget when the control has a skin
// and a kind that sprites can show, the framework's vector default otherwise.
[[nodiscard]] std::unique_ptr<Widget> widget_for(const Control& control, SkinCache& skins);

// The vector widget of a kind, drawn in fixed colours.
[[nodiscard]] std::unique_ptr<Widget> default_widget(ControlKind kind);

// The physical scale of a transform: the length of its first column.
[[nodiscard]] float transform_scale(const Transform& transform);

}  // namespace loomcanvas::core
