#pragma once

#include <loomcanvas/model/log.hpp>
#include <loomcanvas/model/request.hpp>

#include <cstdint>
#include <span>

namespace loomcanvas::model {

class Model;

// A short-lived handle through which every change reaches the model, tagged
// with its origin. Indices are table indices; any other index stops the program.
class Edit {
public:
    Edit(Model& model, Origin origin) noexcept : m_model(model), m_origin(origin) {}

    [[nodiscard]] Origin origin() const noexcept { return m_origin; }
    // The model being edited, for reading current values.
    [[nodiscard]] const Model& model() const noexcept { return m_model; }

    // Opens a gesture on an idle parameter; an open gesture of any origin stays as it is.
    void begin(std::uint32_t index);
    // Clamps (and rounds a stepped parameter); logs only a real change. No gesture needed.
    void set(std::uint32_t index, float value);
    // `set` with a knob position 0..1.
    void set_normalized(std::uint32_t index, float position);
    // Closes an open gesture; a user gesture that changed the value becomes an undo entry.
    void end(std::uint32_t index);
    // One gesture back to the default value.
    void reset(std::uint32_t index);
    // Sets the first N given values as one undo step; unchanged values are skipped.
    void group(std::span<const float> values);
    // Queues a request for the editor view.
    void request(const Request& request);

private:
    Model& m_model;
    Origin m_origin;
};

}  // namespace loomcanvas::model
