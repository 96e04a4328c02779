#pragma once

#include <cstdint>
#include <string_view>

namespace loomcanvas::core {

// The kind of a faceplate control; the values are stored in the product's tables.
enum class ControlKind : std::uint16_t {
    Knob = 0,
    Fader = 1,
    Selector = 2,
    Toggle = 3,
    Button = 4,
    Dropdown = 5,
    Preset = 6,
    Action = 7,
    Scope = 8,
    Meter = 9,
    Canvas = 10,
    Radio = 11,
    Tab = 12,
};

inline constexpr std::uint16_t CONTROL_KIND_COUNT = 13;

// The lower-case name used in messages ("knob", "fader", ...).
[[nodiscard]] std::string_view kind_name(ControlKind kind);

}  // namespace loomcanvas::core
