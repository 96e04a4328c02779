#pragma once

#include <string>
#include <string_view>

// The URIs a loomcanvas LV2 plug-in adds under its own: the editor's state
// travels between the UI and the DSP object, and into the host's state, under
// these names.
namespace loomcanvas::lv2::uris {

// The atom object holding the editor's state (UI pairs and zoom).
inline std::string ui_state(std::string_view plugin) { return std::string(plugin) + "#UiState"; }
// The atom object by which an editor asks for the state the DSP object keeps.
inline std::string ui_request(std::string_view plugin) { return std::string(plugin) + "#UiRequest"; }
// Properties: the UI pairs as an atom:Chunk in the binding's pair layout with
// a leading format version, and the zoom as an atom:Float.
inline std::string ui_pairs(std::string_view plugin) { return std::string(plugin) + "#uiPairs"; }
inline std::string zoom(std::string_view plugin) { return std::string(plugin) + "#zoom"; }

}  // namespace loomcanvas::lv2::uris
