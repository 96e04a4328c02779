/*
 * Converts pixmap pixels to window words and picks which rectangles of a frame a Surface is asked
 * to show. present_frame clips damage to the pixmap alone and leaves conversion to the surface;
 * convert_rect clips to both images before calling convert_block, which checks no bounds itself.
 */
#include <loomcanvas/host_native/present_soft.hpp>

#include <algorithm>
#include <vector>

namespace loomcanvas::host_native {

namespace {

// The part of `rect` inside a width × height area; may come out empty.
DamageRect clipped(DamageRect rect, std::uint32_t width, std::uint32_t height) {
    // Summed in 64 bits: x = 10 with width 4294967295 would wrap to 9 and look empty, but here an
    // area 100 wide gives right = 100 and width 90.
    const std::uint64_t right = std::min<std::uint64_t>(std::uint64_t{rect.x} + rect.width, width);
    const std::uint64_t bottom = std::min<std::uint64_t>(std::uint64_t{rect.y} + rect.height, height);
    if (rect.x >= right || rect.y >= bottom) return {rect.x, rect.y, 0, 0};
    return {rect.x, rect.y, static_cast<std::uint32_t>(right - rect.x), static_cast<std::uint32_t>(bottom - rect.y)};
}

}  // namespace

void convert_rect(const core::Pixmap& pixmap, Framebuffer& target, DamageRect rect) {
    // A rectangle that reaches past either image would read or write out of
    // bounds; only the common part is converted.
    rect = clipped(rect, std::min(pixmap.width(), target.width), std::min(pixmap.height(), target.height));
    if (rect.width == 0 || rect.height == 0) return;
    convert_block(pixmap, rect, target.words + std::size_t{rect.y} * target.stride + rect.x, target.stride);
}

void convert_block(const core::Pixmap& pixmap, DamageRect rect, std::uint32_t* out, std::size_t out_stride) {
    const std::uint32_t* in = pixmap.words() + std::size_t{rect.y} * pixmap.row_words() + rect.x;
    for (std::uint32_t y = 0; y < rect.height; ++y, in += pixmap.row_words(), out += out_stride) {
        // Source and destination must not overlap; strides count words, not bytes.
        const std::uint32_t* __restrict from = in;
        std::uint32_t* __restrict to = out;
        for (std::uint32_t x = 0; x < rect.width; ++x) to[x] = to_window_word(from[x]);
    }
}

model::Result<bool> present_frame(Surface& surface, const core::Pixmap& pixmap, std::span<const DamageRect> damage,
                                  bool full, bool exposed) {
    const DamageRect whole{0, 0, pixmap.width(), pixmap.height()};
    // Empty damage means the whole frame, unlike damage that clips away to nothing, which shows
    // nothing. True tells the caller the whole frame was shown.
    if (full || damage.empty() || exposed) {
        model::Status shown = surface.show(pixmap, std::span(&whole, 1));
        if (!shown) return model::Error{shown.error()};
        return true;
    }
    std::vector<DamageRect> sent;
    sent.reserve(damage.size());
    for (const DamageRect& rect : damage) {
        const DamageRect on_frame = clipped(rect, pixmap.width(), pixmap.height());
        if (on_frame.width != 0 && on_frame.height != 0) sent.push_back(on_frame);
    }
    if (sent.empty()) return false;
    model::Status shown = surface.show(pixmap, sent);
    if (!shown) return model::Error{shown.error()};
    return false;
}

}  // namespace loomcanvas::host_native
