/*
 * Meter and scope widgets that copy live data out of the editor state and draw from that copy.
 * Each remembers the revision it copied last, so update reports true once per new revision and the
 * control is not repainted for old data.
 */
#include <loomcanvas/editor/live_widgets.hpp>

#include <loomcanvas/state/editor_state.hpp>

#include <memory>
#include <vector>

namespace loomcanvas {

LiveMeter::LiveMeter(core::ControlId control, const core::MeterStyle& style)
    : m_meter(std::make_shared<core::MeterLevels>(), style), m_control(control) {}

bool LiveMeter::update(const EditorState& state) {
    const MeterEntry* entry = state.live().meter(m_control);
    // A control without a meter entry counts as unchanged and keeps the levels it showed last.
    if (entry == nullptr || m_seen == entry->revision) return false;
    m_seen = entry->revision;
    // This refers to the levels m_meter itself draws, so writing them is enough.
    core::MeterLevels& shown = *m_meter.levels();
    shown.channels = entry->channels;
    shown.level = entry->levels;
    shown.hold = entry->holds;
    return true;
}

void LiveMeter::draw(core::Pixmap& pixmap, const core::Rect& rect, const core::Transform& transform) {
    m_meter.draw(pixmap, rect, transform, core::ControlState{});
}

LiveScope::LiveScope(const core::ScopeStyle& style) : m_scope(std::make_shared<std::vector<float>>(), style) {}

bool LiveScope::update(const EditorState& state) {
    const Live& live = state.live();
    if (m_seen == live.scope_revision) return false;
    m_seen = live.scope_revision;
    *m_scope.samples() = live.scope_frame;
    return true;
}

void LiveScope::draw(core::Pixmap& pixmap, const core::Rect& rect, const core::Transform& transform) {
    m_scope.draw(pixmap, rect, transform, core::ControlState{});
}

}  // namespace loomcanvas
