/*
 * Turns the layout into one drawing widget per control and works out the state each control is
 * drawn in. make_frame_widgets chooses the widgets in layout order and also lists the ones that
 * follow the editor state. update_editor_widgets refreshes those listed and damages the ones that
 * changed, while fill_states prepares the states for the controls about to be drawn.
 */
#include <loomcanvas/editor/frame.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/editor/live_widgets.hpp>
#include <loomcanvas/panel/dropdown.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <string>

namespace loomcanvas {

void Drawn::draw(core::Pixmap& pixmap, const core::Rect& rect, const core::Transform& transform,
                 const core::ControlState&) {
    m_widget->draw(pixmap, rect, transform);
}

FrameWidgets make_frame_widgets(EditorState& state, core::SkinCache& skins) {
    FrameWidgets out;
    const core::Layout& layout = state.layout();
    out.widgets.reserve(layout.controls.size());
    for (const core::Control& control : layout.controls) {
        const auto add_editor_widget = [&](std::shared_ptr<EditorWidget> widget) {
            // Both lists share one widget object: Drawn paints what the entry below updates. The
            // pointer is copied here and moved on the next line, so the two lines cannot change
            // places.
            out.widgets.push_back(std::make_unique<Drawn>(widget));
            out.editor_widgets.push_back({control.id, std::move(widget)});
        };
        // A factory set for the control wins over its kind, so even a Meter or a Canvas can get a
        // widget of its own.
        if (const WidgetFactory* factory = state.widget_factory(control.id)) {
            add_editor_widget((*factory)(state));
        } else if (control.kind == core::ControlKind::Meter) {
            add_editor_widget(std::make_shared<LiveMeter>(control.id, state.live().meter_style));
        } else if (control.kind == core::ControlKind::Scope) {
            add_editor_widget(std::make_shared<LiveScope>(state.live().scope_style));
        } else if (control.kind == core::ControlKind::Dropdown) {
            // The field shows the labels of the first parameter its binding names.
            std::span<const std::string_view> labels;
            const std::vector<std::uint32_t> params = state.controller().binding(control.id).params();
            // A binding without parameters, or with an index past the table, leaves the labels
            // empty instead of reading outside the table.
            if (!params.empty() && params.front() < state.model().table().size()) {
                labels = state.model().table()[params.front()].shown_labels();
            }
            out.widgets.push_back(std::make_unique<DropDownField>(labels, Lettering::shared()));
        } else if (control.kind == core::ControlKind::Canvas) {
            bridge::fatal("control \"" + state.svg_id(control.id) +
                          "\" has nothing to paint it: give it a widget with EditorState::set_widget");
        } else {
            out.widgets.push_back(core::widget_for(control, skins));
        }
    }
    return out;
}

core::ControlState control_state(const EditorState& state, const core::Control& control,
                                 const Interaction& interaction) {
    core::ControlState shown = state.controller().binding(control.id).display(state.model());
    // The ids in Interaction are optional, and an empty one equals no control, so the flag is then
    // false.
    shown.hovered = interaction.hovered == control.id;
    shown.pressed = interaction.pressed == control.id;
    shown.focused = interaction.focused == control.id;
    if (control.kind == core::ControlKind::Tab) {
        const auto group = state.layout().page_group(control.group);
        const auto pages = state.pages();
        // With pages {0, 2}, a tab whose group has index 1 is selected at position 2 and not at
        // position 1.
        shown.selected = group && *group < pages.size() && pages[*group] == control.position;
    }
    return shown;
}

void fill_states(const EditorState& state, const core::Compositor& compositor, const Interaction& interaction,
                 std::span<core::ControlState> states) {
    for (const core::Control& control : state.layout().controls) {
        if (!compositor.will_draw(control.id)) continue;
        // States are indexed by control id, not by place in the layout, so drawing id 7 needs at
        // least eight slots.
        if (control.id >= states.size()) bridge::fatal("one state per control");
        states[control.id] = control_state(state, control, interaction);
    }
}

bool update_editor_widgets(const EditorState& state, std::span<const EditorWidgetEntry> entries,
                           core::Compositor& compositor) {
    bool changed = false;
    for (const EditorWidgetEntry& entry : entries) {
        // The loop goes on after a change, because each widget has to take in the new state.
        if (!entry.widget->update(state)) continue;
        compositor.damage_control(entry.control);
        changed = true;
    }
    return changed;
}

}  // namespace loomcanvas
