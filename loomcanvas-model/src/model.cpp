/*
 * Holds the parameters' values and gestures, and replays undo and redo steps. A replay goes
 * through an Edit like other changes, so it reaches the log, but its origin keeps it from being
 * recorded as a new step.
 */
#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/model/model.hpp>

#include <algorithm>
#include <string>

namespace loomcanvas::model {

Model::Model(std::span<const ParamSpec> table)
    : m_values(defaults(table)), m_gestures(table.size()), m_table(table) {}

void Model::check(std::uint32_t index) const {
    if (index >= m_table.size()) {
        bridge::fatal("parameter index " + std::to_string(index) + " is outside the table of " +
                      std::to_string(m_table.size()));
    }
}

float Model::value(std::uint32_t index) const {
    check(index);
    return m_values[index];
}

const Gesture& Model::gesture(std::uint32_t index) const {
    check(index);
    return m_gestures[index];
}

bool Model::any_gesture_open() const noexcept {
    return std::any_of(m_gestures.begin(), m_gestures.end(), [](const Gesture& g) { return !g.idle(); });
}

bool Model::undo() {
    // Replaying would end a gesture that is still open on the same parameter.
    if (any_gesture_open()) {
        return false;
    }
    const auto group = m_undo.take_undo();
    if (!group) {
        return false;
    }
    // Backwards, so that a parameter changed twice in the step ends at its first value: after 0.2
    // to 0.5 and 0.5 to 0.8, undo sets 0.5, then 0.2.
    for (auto entry = group->rbegin(); entry != group->rend(); ++entry) {
        replay(entry->index, entry->from);
    }
    return true;
}

bool Model::redo() {
    if (any_gesture_open()) {
        return false;
    }
    const auto group = m_undo.take_redo();
    if (!group) {
        return false;
    }
    for (const UndoEntry& entry : *group) {
        replay(entry.index, entry.to);
    }
    return true;
}

void Model::replay(std::uint32_t index, float value) {
    Edit edit(*this, Origin::Replay);
    edit.begin(index);
    edit.set(index, value);
    edit.end(index);
}

// Surplus values are ignored; a short list leaves the remaining parameters alone. Undo and redo
// are emptied, and open gestures restart from the values now in place.
void Model::replace_from_host(std::span<const float> values) {
    Edit edit = this->edit(Origin::Host);
    for (std::uint32_t i = 0; i < values.size() && i < m_values.size(); ++i) edit.set(i, values[i]);
    m_undo.clear();
    for (std::uint32_t i = 0; i < m_gestures.size(); ++i) {
        Gesture& gesture = m_gestures[i];
        if (!gesture.idle()) gesture.start_value = m_values[i];
    }
}

}  // namespace loomcanvas::model
