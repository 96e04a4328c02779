#pragma once

#include <loomcanvas/core/input.hpp>
#include <loomcanvas/state/editor_state.hpp>

#include <string_view>

namespace loomcanvas {

// Whether a file name, lowercased, ends in ".preset" or ".presetbank".
[[nodiscard]] bool is_import_file(std::string_view file_name);

// Takes dropped preset and bank files (other files are skipped), reporting
// each outcome in the flash text; a dropped text goes to the import service.
// Gives whether the drop was taken. Main thread.
bool import_drop(EditorState& state, const core::DropPayload& payload);

}  // namespace loomcanvas
