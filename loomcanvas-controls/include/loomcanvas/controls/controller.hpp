#pragma once

#include <loomcanvas/core/input.hpp>
#include <loomcanvas/core/layout.hpp>
#include <loomcanvas/controls/binding.hpp>
#include <loomcanvas/model/model.hpp>

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace loomcanvas::controls {


// One value the host gave a parameter (a table index and a plain value).
struct HostValue {
    std::uint32_t index = 0;
    float value = 0.0f;
};

// A complete host state: every parameter not named (or named with a value that
// is not finite) returns to its default.
struct HostState {
    std::vector<HostValue> pairs;
};

using HostChange = std::variant<HostValue, HostState>;

// Owns the control bindings (indexed by control id) and applies control events
// and host-originated changes to the model. Main thread only.
class Controller {
public:
    Controller() = default;
    explicit Controller(std::vector<BindingPtr> bindings) : m_bindings(std::move(bindings)) {}

    [[nodiscard]] std::span<const BindingPtr> bindings() const noexcept { return m_bindings; }
    [[nodiscard]] std::span<BindingPtr> bindings() noexcept { return m_bindings; }
    // The binding of `control`; a control without one stops the program.
    [[nodiscard]] Binding& binding(core::ControlId control) const;

    // Hands a control's event to its binding as a user edit of `model`.
    void handle_control(Model& model, core::ControlId control, const core::ControlEvent& event);
    // One value is set with origin host. A complete state sets every parameter,
    // clears undo and redo, and re-bases open gestures on the new values so a
    // gesture in progress never undoes into the state the host replaced.
    void handle_host(Model& model, const HostChange& change);

private:
    std::vector<BindingPtr> m_bindings;
};

}  // namespace loomcanvas::controls
