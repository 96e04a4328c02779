#pragma once

#include <cstdint>

namespace loomcanvas::core {

// What one control shows in one frame. The binding fills value, origin, steps and
// dimmed; the editor view sets the interaction flags.
struct ControlState {
    float value = 0.0f;        // normalised, 0..1
    float origin = 0.0f;       // where a knob's value arc starts, 0..1
    std::uint16_t steps = 0;   // positions of a stepped control, 0 when continuous
    bool hovered = false;
    bool pressed = false;
    bool focused = false;
    bool selected = false;     // a tab whose page is shown
    bool dimmed = false;

    friend constexpr bool operator==(const ControlState&, const ControlState&) = default;
};

static_assert(sizeof(ControlState) == 16, "ControlState is a 16-byte record");

}  // namespace loomcanvas::core
