#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/pixmap.hpp>

#include <functional>
#include <memory>

namespace loomcanvas {

class EditorState;

// A widget that reads the editor state rather than one control's ControlState.
// Main thread only.
class EditorWidget {
public:
    virtual ~EditorWidget() = default;

    // True when what the widget shows changed; the view then damages its control.
    virtual bool update(const EditorState& state) = 0;
    // Draws into the control's rectangle (faceplate units) through `transform`.
    virtual void draw(core::Pixmap& pixmap, const core::Rect& rect, const core::Transform& transform) = 0;
};

// Builds a control's editor widget for a new view.
using WidgetFactory = std::function<std::unique_ptr<EditorWidget>(EditorState& state)>;

}  // namespace loomcanvas
