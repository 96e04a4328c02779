#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace loomcanvas {

// Names stand in typographic double quotes in messages: “Warm”.
[[nodiscard]] inline std::string in_quotes(std::string_view name) {
    return "\u201C" + std::string(name) + "\u201D";
}

// A name cut to its first `most` code points, an ellipsis marking the cut,
// so that a message naming it keeps room for its reason.
[[nodiscard]] inline std::string shortened(std::string_view name, std::size_t most = 32) {
    std::size_t points = 0;
    std::size_t cut = name.size();  // where code point `most - 1` starts
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (points == most - 1) cut = i;
        ++points;
    }
    if (points <= most) return std::string(name);
    return std::string(name.substr(0, cut)) + "\u2026";
}

// A failure that names what it was about and gives the reason first:
// "Couldn't save “One”: the disk is read-only".
[[nodiscard]] inline std::string couldnt(std::string_view verb, std::string_view name, std::string_view reason) {
    return "Couldn't " + std::string(verb) + " " + in_quotes(shortened(name)) + ": " + std::string(reason);
}

}  // namespace loomcanvas
