#pragma once

#include <loomcanvas/model/model.hpp>

#include <cstdint>
#include <variant>
#include <vector>

namespace loomcanvas::model {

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

// Applies host-originated changes to the model. Main thread only.
class Controller {
public:
    // One value is set with origin host. A complete state sets every parameter,
    // clears undo and redo, and re-bases open gestures on the new values so a
    // gesture in progress never undoes into the state the host replaced.
    void handle_host(Model& model, const HostChange& change);
};

}  // namespace loomcanvas::model
