/*
 * Keeps undo and redo histories of entry groups: recording clears the redo side, and taking a
 * group copies it to the opposite side, so a step can be reversed again.
 */
#include <loomcanvas/model/undo.hpp>

#include <utility>

namespace loomcanvas::model {

void UndoStack::begin_group() {
    // An open group is kept, so nested begins share it and the first end_group closes it.
    if (!m_open) {
        m_open.emplace();
    }
}

void UndoStack::end_group() {
    if (!m_open) {
        return;
    }
    UndoGroup group = std::move(*m_open);
    // Moving from the optional leaves it engaged; only reset marks the group closed.
    m_open.reset();
    if (!group.empty()) {
        push(std::move(group));
    }
}

void UndoStack::push(UndoGroup group) {
    m_redo.clear();
    m_undo.push_back(std::move(group));
    while (m_undo.size() > LIMIT) {
        m_undo.pop_front();
    }
}

void UndoStack::record(const UndoEntry& entry) {
    if (m_open) {
        m_open->push_back(entry);
    } else {
        push(UndoGroup{entry});
    }
}

std::optional<UndoGroup> UndoStack::take_undo() {
    if (m_undo.empty()) {
        return std::nullopt;
    }
    UndoGroup group = std::move(m_undo.back());
    m_undo.pop_back();
    m_redo.push_back(group);
    return group;
}

std::optional<UndoGroup> UndoStack::take_redo() {
    if (m_redo.empty()) {
        return std::nullopt;
    }
    UndoGroup group = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(group);
    return group;
}

void UndoStack::clear() {
    m_undo.clear();
    m_redo.clear();
}

}  // namespace loomcanvas::model
