#pragma once

#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/model/result.hpp>

#include <cstdint>
#include <span>

// The window-independent half of presenting: the framebuffer service a window
// offers, the pixel conversion into it and the choice between the full and
// the damage path. Main thread only.
namespace loomcanvas::host_native {

// A rectangle of frame pixels to convert and show.
struct DamageRect {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    friend constexpr bool operator==(DamageRect, DamageRect) = default;
};

// The window's pixels for one present: width × height words 0x00RRGGBB in
// native byte order, `stride` words from one row to the next.
struct Framebuffer {
    std::uint32_t* words = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t stride = 0;
    // The buffer still holds the frame presented last (its age is not zero).
    bool keeps_previous = false;
};

// A framebuffer bound to one window.
class Surface {
public:
    virtual ~Surface() = default;

    // Both edges are non-zero; the previous contents are lost.
    virtual model::Status resize(std::uint32_t width, std::uint32_t height) = 0;
    // The buffer to convert into; valid until the next present or resize.
    virtual model::Result<Framebuffer> buffer() = 0;
    // Shows the given rectangles of the buffer on the window.
    virtual model::Status present(std::span<const DamageRect> rects) = 0;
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

// Converts the frame into the surface's buffer and shows it: everything when
// `full` is set, no damage is given or the buffer lost the previous frame;
// otherwise only the damaged rectangles, shown whole-window when `exposed`.
// Answers whether the frame went out in full.
[[nodiscard]] model::Result<bool> present_frame(Surface& surface, const core::Pixmap& pixmap,
                                                std::span<const DamageRect> damage, bool full, bool exposed);

}  // namespace loomcanvas::host_native
