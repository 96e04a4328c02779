#pragma once

#include <loomcanvas/editor/view.hpp>

#include <span>
#include <string>
#include <string_view>

namespace snapshot {

// A panel the snapshot can show open over the faceplate: its name on the
// command line and how an open editor view gets it. To offer another panel,
// add a row to the table in openings.cpp.
struct Opening {
    std::string_view name;
    // Opens the panel in the view, or throws tool_kit::Failure saying why it cannot.
    void (*open)(loomcanvas::EditorView& view);
};

[[nodiscard]] std::span<const Opening> openings();
// The opening of that name, or nothing.
[[nodiscard]] const Opening* find_opening(std::string_view name);
// "browser or save-as", for messages.
[[nodiscard]] std::string opening_names();

}  // namespace snapshot
