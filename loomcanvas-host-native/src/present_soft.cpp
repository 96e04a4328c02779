#include <loomcanvas/host_native/present_soft.hpp>

#include <algorithm>
#include <vector>

namespace loomcanvas::host_native {

namespace {

// The part of `rect` inside a width × height area; may come out empty.
DamageRect clipped(DamageRect rect, std::uint32_t width, std::uint32_t height) {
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
    const std::uint32_t* pixels = pixmap.words();
    for (std::uint32_t y = rect.y; y < rect.y + rect.height; ++y) {
        const std::uint32_t* __restrict in = pixels + std::size_t{y} * pixmap.row_words() + rect.x;
        std::uint32_t* __restrict out = target.words + std::size_t{y} * target.stride + rect.x;
        for (std::uint32_t x = 0; x < rect.width; ++x) out[x] = to_window_word(in[x]);
    }
}

model::Result<bool> present_frame(Surface& surface, const core::Pixmap& pixmap, std::span<const DamageRect> damage,
                                  bool full, bool exposed) {
    model::Result<Framebuffer> got = surface.buffer();
    if (!got) return model::Error{got.error()};
    Framebuffer& buffer = *got;
    const DamageRect whole{0, 0, pixmap.width(), pixmap.height()};

    if (full || damage.empty() || !buffer.keeps_previous) {
        convert_rect(pixmap, buffer, whole);
        model::Status shown = surface.present(std::span(&whole, 1));
        if (!shown) return model::Error{shown.error()};
        return true;
    }

    std::vector<DamageRect> sent;
    sent.reserve(damage.size());
    for (const DamageRect& rect : damage) {
        convert_rect(pixmap, buffer, rect);
        const DamageRect on_frame = clipped(rect, pixmap.width(), pixmap.height());
        if (on_frame.width != 0 && on_frame.height != 0) sent.push_back(on_frame);
    }
    // An uncovered window must be shown again whole, although only the damaged
    // pixels changed in the buffer.
    model::Status shown = exposed ? surface.present(std::span(&whole, 1)) : surface.present(sent);
    if (!shown) return model::Error{shown.error()};
    return false;
}

}  // namespace loomcanvas::host_native
