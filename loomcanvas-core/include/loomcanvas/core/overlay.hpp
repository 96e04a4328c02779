#pragma once

#include <optional>

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/pixmap.hpp>

namespace loomcanvas::core {

// Something drawn above the faceplate's controls: a tooltip, a panel, a dialog.
// Main thread only.
class Overlay {
public:
    virtual ~Overlay() = default;

    // The logical rectangle it may paint.
    [[nodiscard]] virtual Rect rect() const = 0;
    // transform maps faceplate units to the pixmap's pixels.
    virtual void draw(Pixmap& pixmap, const Transform& transform) = 0;
    // A logical rectangle it covers completely with opaque pixels, if any; the
    // compositor skips damage of controls hidden under it.
    [[nodiscard]] virtual std::optional<Rect> opaque() const { return std::nullopt; }
};

}  // namespace loomcanvas::core
