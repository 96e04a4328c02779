#pragma once

#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/model/result.hpp>

#include <cstdint>
#include <span>

// The window-independent half of presenting: the surface a window offers, the
// pixel conversion and the choice between the full and the damage path. Main
// thread only.
namespace loomcanvas::host_native {

// A rectangle of frame pixels to convert and show.
struct DamageRect {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    friend constexpr bool operator==(DamageRect, DamageRect) = default;
};

// Pixels in window form: width × height words 0x00RRGGBB in native byte
// order, `stride` words from one row to the next.
struct Framebuffer {
    std::uint32_t* words = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t stride = 0;
};

// What shows frames on one window.
class Surface {
public:
    virtual ~Surface() = default;

    // Both edges are non-zero.
    virtual model::Status resize(std::uint32_t width, std::uint32_t height) = 0;
    // Converts the given rectangles of the frame and shows them on the window;
    // every rectangle lies inside the frame and none is empty. The window
    // keeps what it showed before elsewhere.
    virtual model::Status show(const core::Pixmap& frame, std::span<const DamageRect> rects) = 0;
    // Whether frames reach the window through shared memory.
    [[nodiscard]] virtual bool shared_memory() const { return false; }
};

// 0x00RRGGBB from one premultiplied pixmap word; alpha is dropped.
[[nodiscard]] constexpr std::uint32_t to_window_word(std::uint32_t pixmap_word) {
    return pixmap_word & 0x00FFFFFFu;
}

// Converts `rect` of the pixmap into the framebuffer; the part outside either
// of them is left alone.
void convert_rect(const core::Pixmap& pixmap, Framebuffer& target, DamageRect rect);
// Converts `rect` of the pixmap, which must lie inside it, into rows starting
// at `out`, `out_stride` words apart.
void convert_block(const core::Pixmap& pixmap, DamageRect rect, std::uint32_t* out, std::size_t out_stride);

// Shows the frame: all of it when `full` is set, no damage is given or the
// window was `exposed` (uncovered, so that it lost what it showed); otherwise
// only the damaged rectangles. Answers whether the frame went out in full.
[[nodiscard]] model::Result<bool> present_frame(Surface& surface, const core::Pixmap& pixmap,
                                                std::span<const DamageRect> damage, bool full, bool exposed);

}  // namespace loomcanvas::host_native
