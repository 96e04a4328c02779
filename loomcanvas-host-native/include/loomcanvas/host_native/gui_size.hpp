#pragma once

#include <cstdint>

namespace loomcanvas::host_native::gui {

struct Size {
    std::uint32_t width;
    std::uint32_t height;
    friend bool operator==(const Size&, const Size&) = default;
};

// One side in host pixels: rounded, limited to what a u32 holds.
[[nodiscard]] std::uint32_t side(double logical) noexcept;
// The editor's size in host pixels for a zoom step and the editor's scale.
[[nodiscard]] Size size_for(float base_width, float base_height, float zoom, double scale) noexcept;

struct Snapped {
    float zoom;
    Size size;
};
// The zoom step nearest to a proposed size (divided by the scale first)
// and the exact size that step gives.
[[nodiscard]] Snapped snap(float base_width, float base_height, double scale, std::uint32_t width,
                           std::uint32_t height) noexcept;

}  // namespace loomcanvas::host_native::gui
