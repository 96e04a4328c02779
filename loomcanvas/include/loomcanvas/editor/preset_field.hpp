#pragma once

#include <optional>
#include <string>

namespace loomcanvas {

class EditorState;

// The faceplate field of a "preset" control: the current preset's name (or a
// flash message) between two stepping arrows, with "*" while modified. Keeps
// copies of what it shows so it redraws only on a change. Main thread.
class PresetField {
public:
    // Copies the session's name, flash and modified flag when any differs;
    // true when the field must be redrawn.
    bool update(const EditorState& state);

    // The text shown: the flash, else the name, else "Init".
    [[nodiscard]] std::string shown_text() const;
    // Whether the "*" shows: modified and no flash over the name.
    [[nodiscard]] bool shows_modified() const { return !m_flash && m_modified; }

private:
    std::optional<std::string> m_name;
    std::optional<std::string> m_flash;
    bool m_modified = false;
};

}  // namespace loomcanvas
