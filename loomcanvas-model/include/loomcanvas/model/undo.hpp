#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace loomcanvas::model {

// One undoable change of one parameter.
struct UndoEntry {
    std::uint32_t index = 0;
    float from = 0.0f;
    float to = 0.0f;

    friend bool operator==(const UndoEntry&, const UndoEntry&) = default;
};

// The entries one undo step replays.
using UndoGroup = std::vector<UndoEntry>;

// Finished user gestures, newest last, at most LIMIT groups. Groups collect the
// entries of several gestures into one step and do not nest.
class UndoStack {
public:
    static constexpr std::size_t LIMIT = 100;

    // Opens an empty group unless one is open already.
    void begin_group();
    // Closes the open group: kept if it has entries, else discarded.
    void end_group();
    [[nodiscard]] bool group_open() const noexcept { return m_open.has_value(); }

    // Clears redo, appends `group` as the newest step and drops the oldest
    // steps beyond LIMIT.
    void push(UndoGroup group);
    // Adds one entry to the open group, or pushes it as a step of its own.
    void record(const UndoEntry& entry);

    // Moves the newest undo step to redo and returns it; none when empty.
    std::optional<UndoGroup> take_undo();
    // Moves the newest redo step back to undo (no redo clearing, no trimming)
    // and returns it; none when empty.
    std::optional<UndoGroup> take_redo();
    // Forgets every undo and redo step.
    void clear();

    [[nodiscard]] std::size_t undo_count() const noexcept { return m_undo.size(); }
    [[nodiscard]] std::size_t redo_count() const noexcept { return m_redo.size(); }

private:
    std::deque<UndoGroup> m_undo;
    std::vector<UndoGroup> m_redo;
    std::optional<UndoGroup> m_open;
};

}  // namespace loomcanvas::model
