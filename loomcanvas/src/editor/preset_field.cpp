/*
 * Keeps a copy of the session's preset name, flash and modified flag, reports when one differs,
 * and picks the text to show.
 */
#include <loomcanvas/editor/preset_field.hpp>

#include <loomcanvas/state/editor_state.hpp>

namespace loomcanvas {

bool PresetField::update(const EditorState& state) {
    const PresetSession& session = state.session();
    if (m_name == session.name && m_flash == session.flash && m_modified == session.modified) return false;
    m_name = session.name;
    m_flash = session.flash;
    m_modified = session.modified;
    return true;
}

std::string PresetField::shown_text() const {
    // A flash hides the name while it lasts.
    if (m_flash) return *m_flash;
    if (m_name) return *m_name;
    return "Init";
}

}  // namespace loomcanvas
