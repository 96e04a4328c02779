#pragma once

#include <loomcanvas/model/edit.hpp>
#include <loomcanvas/model/log.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/model/request.hpp>
#include <loomcanvas/model/undo.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace loomcanvas::model {

// A parameter's gesture: `state` is the origin that opened it, or IDLE.
struct Gesture {
    static constexpr std::uint8_t IDLE = 3;

    float start_value = 0.0f;
    std::uint8_t state = IDLE;

    [[nodiscard]] bool idle() const noexcept { return state == IDLE; }
};

// The editor's copy of every parameter value, with gestures, the change log
// and undo. Main thread only.
class Model {
public:
    // Values start at the table's defaults. The table must outlive the model.
    explicit Model(std::span<const ParamSpec> table);

    [[nodiscard]] std::span<const ParamSpec> table() const noexcept { return m_table; }
    [[nodiscard]] std::size_t count() const noexcept { return m_table.size(); }
    [[nodiscard]] std::span<const float> values() const noexcept { return m_values; }
    [[nodiscard]] float value(std::uint32_t index) const;
    [[nodiscard]] const Gesture& gesture(std::uint32_t index) const;
    [[nodiscard]] bool any_gesture_open() const noexcept;

    [[nodiscard]] EventLog& log() noexcept { return m_log; }
    [[nodiscard]] const EventLog& log() const noexcept { return m_log; }
    [[nodiscard]] UndoStack& undo_stack() noexcept { return m_undo; }
    [[nodiscard]] const UndoStack& undo_stack() const noexcept { return m_undo; }

    [[nodiscard]] Edit edit(Origin origin) noexcept { return Edit(*this, origin); }

    // Both refuse while any gesture is open or when there is nothing to replay.
    bool undo();
    bool redo();
    // Sets one value as a replayed gesture.
    void replay(std::uint32_t index, float value);
    // A complete state from the host, one value per parameter: sets every
    // value (origin host), clears undo and redo, and re-bases open gestures on
    // the new values so a gesture in progress never undoes into the state the
    // host replaced.
    void replace_from_host(std::span<const float> values);

    // Requests the bindings made, oldest first, until the editor takes them.
    [[nodiscard]] std::vector<Request>& requests() noexcept { return m_requests; }

private:
    friend class Edit;

    // Stops the program for an index outside the table.
    void check(std::uint32_t index) const;

    std::vector<float> m_values;
    std::vector<Gesture> m_gestures;
    EventLog m_log;
    UndoStack m_undo;
    std::vector<Request> m_requests;
    std::span<const ParamSpec> m_table;
};

}  // namespace loomcanvas::model
