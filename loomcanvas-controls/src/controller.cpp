/*
 * Routes control events to their bindings as user edits and applies host changes to the model. A
 * single host value becomes one edit, while a complete state is built up in full before it
 * replaces the model's values.
 */
#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/controls/controller.hpp>

#include <cmath>
#include <string>

namespace loomcanvas::controls {

using model::Origin;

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
    if (const auto* one = std::get_if<HostValue>(&change)) {
        model.edit(Origin::Host).set(one->index, one->value);
        return;
    }
    const auto& state = std::get<HostState>(change);
    // Starting from the defaults is what resets unnamed parameters. Entries with an unknown index
    // or a non-finite value are skipped, and if an index repeats, the last finite value wins.
    std::vector<float> values = model::defaults(model.table());
    for (const HostValue& pair : state.pairs) {
        if (pair.index < values.size() && std::isfinite(pair.value)) {
            values[pair.index] = pair.value;
        }
    }
    model.replace_from_host(values);
}

}  // namespace loomcanvas::controls
