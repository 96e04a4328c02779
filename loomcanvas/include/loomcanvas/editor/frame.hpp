#pragma once

#include <loomcanvas/core/compositor.hpp>
#include <loomcanvas/core/control_state.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/core/widget.hpp>
#include <loomcanvas/state/editor_widget.hpp>

#include <memory>
#include <optional>
#include <span>
#include <vector>

// The pieces of the editor's frame cycle that do not depend on a window: the
// widgets a view makes for its controls, the control states of one frame and
// the editor widgets' change checks. Main thread only.
namespace loomcanvas {

class EditorState;

// The compositor's side of an editor widget, which draws from the editor state
// rather than from the control's ControlState.
class Drawn final : public core::Widget {
public:
    explicit Drawn(std::shared_ptr<EditorWidget> widget) : m_widget(std::move(widget)) {}

    void draw(core::Pixmap& pixmap, const core::Rect& rect, const core::Transform& transform,
              const core::ControlState& state) override;

private:
    std::shared_ptr<EditorWidget> m_widget;
};

struct EditorWidgetEntry {
    core::ControlId control = 0;
    std::shared_ptr<EditorWidget> widget;
};

// One compositor widget per layout control, in layout order, plus the editor
// widgets among them.
struct FrameWidgets {
    std::vector<std::unique_ptr<core::Widget>> widgets;
    std::vector<EditorWidgetEntry> editor_widgets;
};

// The widgets of a new view: the state's factory for a control when it has one,
// else the widget of the control's kind and skin. A canvas control without a
// factory has nothing to paint it and stops the program.
[[nodiscard]] FrameWidgets make_frame_widgets(EditorState& state, core::SkinCache& skins);

// The controls under the pointer, as the gesture recogniser last saw them.
struct Interaction {
    std::optional<core::ControlId> hovered;
    std::optional<core::ControlId> pressed;
    std::optional<core::ControlId> focused;
};

// What a control shows this frame: its binding's display of the model (value,
// origin, steps, dimmed) with the interaction flags and a tab's selection.
[[nodiscard]] core::ControlState control_state(const EditorState& state, const core::Control& control,
                                               const Interaction& interaction);

// Fills `states` (indexed by control id) for every control the next render
// paints; the others are left as they are.
void fill_states(const EditorState& state, const core::Compositor& compositor, const Interaction& interaction,
                 std::span<core::ControlState> states);

// Asks every editor widget whether what it shows changed and damages the
// controls of those that did; true when any did.
bool update_editor_widgets(const EditorState& state, std::span<const EditorWidgetEntry> entries,
                           core::Compositor& compositor);

}  // namespace loomcanvas
