/*
 * Builds a control's two-row menu, which either resets its parameter to the default or swaps the
 * menu for a field to type a value in. A control outside the layout or a parameter outside the
 * table is fatal, so callers check both first.
 */
#include <loomcanvas/editor/control_menu.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/editor/value_field.hpp>
#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <string>
#include <utility>
#include <vector>

namespace loomcanvas {

std::unique_ptr<MenuPanel> control_menu(const EditorState& state, core::ControlId control, std::uint32_t param,
                                        core::Point at, float scale) {
    if (state.layout().control(control) == nullptr) {
        bridge::fatal("a control menu for control " + std::to_string(control) + " outside the layout");
    }
    const std::span<const model::ParamSpec> table = state.model().table();
    if (param >= table.size()) {
        bridge::fatal("a control menu for parameter " + std::to_string(param) + " outside the table");
    }
    const model::ParamSpec& spec = table[param];

    std::vector<MenuItem> items;
    // The label shows the default clamped to the parameter's range and in its own format.
    items.push_back({"Default (" + spec.format(spec.clamp(spec.default_value)) + ")", true, false,
                     [param](EditorState& editor) {
                         editor.model().edit(model::Origin::User).reset(param);
                         editor.flush_engine();
                         return Reply{Reply::Close{}};
                     }});
    // The captures are copies, because the row is chosen after this function has returned; the
    // field is built then, from the editor state passed in.
    items.push_back({"Type a Value\u2026", true, false, [control, param, scale](EditorState& editor) {
                         return Reply{Reply::Replace{std::make_shared<ValueField>(editor, control, param, scale)}};
                     }});
    return std::make_unique<MenuPanel>(at, std::move(items), state.layout().size, scale);
}

}  // namespace loomcanvas
