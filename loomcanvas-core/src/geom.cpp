#include <loomcanvas/core/geom.hpp>

#include <cmath>

namespace loomcanvas::core {

namespace {

// Float to integer with saturation; NaN gives 0 (a plain cast would be undefined).
std::int64_t saturate_to_i32(float v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v <= -2147483648.0f) {
        return INT32_MIN;
    }
    if (v >= 2147483648.0f) {
        return INT32_MAX;
    }
    return static_cast<std::int64_t>(v);
}

}  // namespace

PixelRect Rect::to_physical(float scale) const {
    const std::int64_t x0 = saturate_to_i32(std::floor(x * scale));
    const std::int64_t y0 = saturate_to_i32(std::floor(y * scale));
    const std::int64_t x1 = saturate_to_i32(std::ceil((x + width) * scale));
    const std::int64_t y1 = saturate_to_i32(std::ceil((y + height) * scale));
    return PixelRect::from_edges(x0, y0, x1, y1);
}

}  // namespace loomcanvas::core
