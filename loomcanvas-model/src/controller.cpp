/*
 * Turns control events and host changes into edits of a model. A control's event goes to its
 * binding with an edit of user origin; host changes are set directly, outside any gesture, and so
 * leave no undo step.
 */
#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/model/controller.hpp>

#include <cmath>
#include <string>

namespace loomcanvas::model {

Binding& Controller::binding(core::ControlId control) const {
    if (control >= m_bindings.size() || !m_bindings[control]) {
        bridge::fatal("control " + std::to_string(control) + " has no binding");
    }
    return *m_bindings[control];
}

void Controller::handle_control(Model& model, core::ControlId control, const core::ControlEvent& event) {
    Binding& target = binding(control);
    Edit edit = model.edit(Origin::User);
    target.on_event(event, edit);
}

void Controller::handle_host(Model& model, const HostChange& change) {
    Edit edit = model.edit(Origin::Host);
    if (const auto* one = std::get_if<HostValue>(&change)) {
        edit.set(one->index, one->value);
        return;
    }
    const auto& state = std::get<HostState>(change);
    // A state starts from the defaults, so parameters it doesn't mention are reset. Unknown
    // indices and non-finite values are skipped; of duplicates the last wins.
    std::vector<float> values = defaults(model.table());
    for (const HostValue& pair : state.pairs) {
        if (pair.index < values.size() && std::isfinite(pair.value)) {
            values[pair.index] = pair.value;
        }
    }
    for (std::uint32_t i = 0; i < values.size(); ++i) {
        edit.set(i, values[i]);
    }
    model.m_undo.clear();
    // A gesture still open now counts from the loaded value, so its undo step can't lead back to
    // the replaced state.
    for (std::uint32_t i = 0; i < values.size(); ++i) {
        Gesture& gesture = model.m_gestures[i];
        if (!gesture.idle()) {
            gesture.start_value = model.m_values[i];
        }
    }
}

}  // namespace loomcanvas::model
