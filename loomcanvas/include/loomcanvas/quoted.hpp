#pragma once

#include <algorithm>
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

// A message as it is drawn: it reads left to right whatever its first letter
// (a left-to-right mark leads it), and each name in typographic quotes keeps
// its own direction inside them (isolated), so that "“שלום” has gone" puts
// the name first and a Hebrew name's words stay in their order.
[[nodiscard]] inline std::string in_reading_order(std::string_view message) {
    constexpr std::string_view OPEN = "\u201C", CLOSE = "\u201D";
    constexpr std::string_view MARK = "\u200E", ISOLATE = "\u2068", END_ISOLATE = "\u2069";
    std::string out(MARK);
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t open = message.find(OPEN, at);
        if (open == std::string_view::npos) break;
        const std::size_t name = open + OPEN.size();
        const std::size_t close = std::min(message.find(CLOSE, name), message.size());
        out.append(message.substr(at, name - at)).append(ISOLATE);
        out.append(message.substr(name, close - name)).append(END_ISOLATE);
        at = close;
    }
    out.append(message.substr(std::min(at, message.size())));
    return out;
}

// A failure that names what it was about and gives the reason first:
// "Couldn't save “One”: the disk is read-only".
[[nodiscard]] inline std::string couldnt(std::string_view verb, std::string_view name, std::string_view reason) {
    return "Couldn't " + std::string(verb) + " " + in_quotes(shortened(name)) + ": " + std::string(reason);
}

}  // namespace loomcanvas
