#pragma once

#include <array>

namespace loomcanvas::plugin {

// The editor's zoom steps, smallest first: the window takes only these, and
// every binding's state keeps one of them.
inline constexpr std::array<float, 5> ZOOM_STEPS{0.75f, 1.0f, 1.25f, 1.5f, 2.0f};

// The step nearest to z; an exact tie goes to the smaller step, NaN to 0.75.
[[nodiscard]] float nearest_zoom(double z) noexcept;

}  // namespace loomcanvas::plugin
