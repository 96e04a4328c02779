#include <loomcanvas/core/widget_kind.hpp>

#include <array>

namespace loomcanvas::core {

namespace {

constexpr std::array<std::string_view, CONTROL_KIND_COUNT> KIND_NAMES{
    "knob",  "fader", "selector", "toggle", "button", "dropdown", "preset",
    "action", "scope", "meter",   "canvas", "radio",  "tab",
};

}  // namespace

std::string_view kind_name(ControlKind kind) {
    const auto index = static_cast<std::uint16_t>(kind);
    // Kinds come from static tables; a value outside the enum still gets a printable name.
    return index < KIND_NAMES.size() ? KIND_NAMES[index] : std::string_view{"unknown"};
}

}  // namespace loomcanvas::core
