#pragma once

#include <string>
#include <string_view>

namespace loomcanvas {

// Names stand in typographic double quotes in messages: “Warm”.
[[nodiscard]] inline std::string in_quotes(std::string_view name) {
    return "\u201C" + std::string(name) + "\u201D";
}

}  // namespace loomcanvas
