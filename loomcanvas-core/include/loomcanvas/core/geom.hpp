#pragma once

#include <algorithm>
#include <cstdint>

namespace loomcanvas::core {

// A position or an offset in faceplate units.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(Point, Point) = default;
};

// A logical size in faceplate units.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    friend constexpr bool operator==(Size, Size) = default;
};

struct PixelRect;

// A logical rectangle in faceplate units, origin top-left. Edges are half-open:
// the left and top edges belong to the rectangle, the right and bottom ones do not.
// A rectangle whose width or height is not positive (or NaN) is empty.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    [[nodiscard]] constexpr float left() const { return x; }
    [[nodiscard]] constexpr float top() const { return y; }
    [[nodiscard]] constexpr float right() const { return x + width; }
    [[nodiscard]] constexpr float bottom() const { return y + height; }
    [[nodiscard]] constexpr Point origin() const { return {x, y}; }
    [[nodiscard]] constexpr Point center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    [[nodiscard]] constexpr bool is_empty() const { return !(width > 0.0f && height > 0.0f); }

    [[nodiscard]] constexpr bool contains(Point p) const { return contains(p.x, p.y); }
    [[nodiscard]] constexpr bool contains(float px, float py) const {
        return px >= x && px < right() && py >= y && py < bottom();
    }
    // An empty rectangle is contained in nothing and contains nothing.
    [[nodiscard]] constexpr bool contains(const Rect& other) const {
        return !is_empty() && !other.is_empty() && other.x >= x && other.y >= y &&
               other.right() <= right() && other.bottom() <= bottom();
    }
    [[nodiscard]] constexpr bool intersects(const Rect& other) const {
        return !is_empty() && !other.is_empty() && other.x < right() && x < other.right() &&
               other.y < bottom() && y < other.bottom();
    }

    constexpr void translate_by(float dx, float dy) {
        x += dx;
        y += dy;
    }
    [[nodiscard]] constexpr Rect translated(float dx, float dy) const {
        Rect r = *this;
        r.translate_by(dx, dy);
        return r;
    }

    // Moves every edge inwards by d (outwards for a negative d).
    constexpr void inset_by(float d) { inset_by(d, d); }
    constexpr void inset_by(float dx, float dy) {
        x += dx;
        y += dy;
        width -= 2.0f * dx;
        height -= 2.0f * dy;
    }
    [[nodiscard]] constexpr Rect inset(float d) const { return inset(d, d); }
    [[nodiscard]] constexpr Rect inset(float dx, float dy) const {
        Rect r = *this;
        r.inset_by(dx, dy);
        return r;
    }

    // Leaves the overlap, or an empty rectangle (width and height 0) at the origin of *this.
    constexpr void intersect(const Rect& other) {
        if (!intersects(other)) {
            width = 0.0f;
            height = 0.0f;
            return;
        }
        const float l = std::max(x, other.x);
        const float t = std::max(y, other.y);
        const float r = std::min(right(), other.right());
        const float b = std::min(bottom(), other.bottom());
        *this = {l, t, r - l, b - t};
    }
    [[nodiscard]] constexpr Rect intersected(const Rect& other) const {
        Rect r = *this;
        r.intersect(other);
        return r;
    }

    // Grows to the bounding box of both; an empty side does not contribute.
    constexpr void unite(const Rect& other) {
        if (other.is_empty()) {
            return;
        }
        if (is_empty()) {
            *this = other;
            return;
        }
        const float l = std::min(x, other.x);
        const float t = std::min(y, other.y);
        const float r = std::max(right(), other.right());
        const float b = std::max(bottom(), other.bottom());
        *this = {l, t, r - l, b - t};
    }
    [[nodiscard]] constexpr Rect united(const Rect& other) const {
        Rect r = *this;
        r.unite(other);
        return r;
    }

    // The physical rectangle covering this one at `scale` pixels per unit: edges
    // rounded outwards, conversions saturating to 32 bits, NaN giving 0.
    [[nodiscard]] PixelRect to_physical(float scale) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle of frame pixels with the same half-open edges as Rect. Edges are
// computed in 64 bits so that saturated rectangles do not overflow.
struct PixelRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    [[nodiscard]] constexpr std::int64_t left() const { return x; }
    [[nodiscard]] constexpr std::int64_t top() const { return y; }
    [[nodiscard]] constexpr std::int64_t right() const { return std::int64_t{x} + width; }
    [[nodiscard]] constexpr std::int64_t bottom() const { return std::int64_t{y} + height; }

    [[nodiscard]] constexpr bool is_empty() const { return width <= 0 || height <= 0; }

    [[nodiscard]] constexpr bool contains(std::int64_t px, std::int64_t py) const {
        return px >= x && px < right() && py >= y && py < bottom();
    }
    [[nodiscard]] constexpr bool contains(const PixelRect& other) const {
        return !is_empty() && !other.is_empty() && other.x >= x && other.y >= y &&
               other.right() <= right() && other.bottom() <= bottom();
    }
    [[nodiscard]] constexpr bool intersects(const PixelRect& other) const {
        return !is_empty() && !other.is_empty() && other.x < right() && x < other.right() &&
               other.y < bottom() && y < other.bottom();
    }

    constexpr void translate_by(std::int32_t dx, std::int32_t dy) {
        x = saturate(std::int64_t{x} + dx);
        y = saturate(std::int64_t{y} + dy);
    }
    [[nodiscard]] constexpr PixelRect translated(std::int32_t dx, std::int32_t dy) const {
        PixelRect r = *this;
        r.translate_by(dx, dy);
        return r;
    }

    // Moves every edge inwards by d (outwards for a negative d); never goes below empty.
    constexpr void inset_by(std::int32_t d) { inset_by(d, d); }
    constexpr void inset_by(std::int32_t dx, std::int32_t dy) {
        *this = from_edges(std::int64_t{x} + dx, std::int64_t{y} + dy, right() - dx, bottom() - dy);
    }
    [[nodiscard]] constexpr PixelRect inset(std::int32_t d) const { return inset(d, d); }
    [[nodiscard]] constexpr PixelRect inset(std::int32_t dx, std::int32_t dy) const {
        PixelRect r = *this;
        r.inset_by(dx, dy);
        return r;
    }

    constexpr void intersect(const PixelRect& other) {
        if (!intersects(other)) {
            width = 0;
            height = 0;
            return;
        }
        *this = from_edges(std::max(left(), other.left()), std::max(top(), other.top()),
                           std::min(right(), other.right()), std::min(bottom(), other.bottom()));
    }
    [[nodiscard]] constexpr PixelRect intersected(const PixelRect& other) const {
        PixelRect r = *this;
        r.intersect(other);
        return r;
    }

    constexpr void unite(const PixelRect& other) {
        if (other.is_empty()) {
            return;
        }
        if (is_empty()) {
            *this = other;
            return;
        }
        *this = from_edges(std::min(left(), other.left()), std::min(top(), other.top()),
                           std::max(right(), other.right()), std::max(bottom(), other.bottom()));
    }
    [[nodiscard]] constexpr PixelRect united(const PixelRect& other) const {
        PixelRect r = *this;
        r.unite(other);
        return r;
    }

    // Builds a rectangle from its edges; a negative extent becomes 0 and every
    // field saturates to 32 bits.
    [[nodiscard]] static constexpr PixelRect from_edges(std::int64_t l, std::int64_t t,
                                                        std::int64_t r, std::int64_t b) {
        const std::int32_t x0 = saturate(l);
        const std::int32_t y0 = saturate(t);
        return {x0, y0, saturate(std::max<std::int64_t>(saturate(r) - std::int64_t{x0}, 0)),
                saturate(std::max<std::int64_t>(saturate(b) - std::int64_t{y0}, 0))};
    }

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;

private:
    static constexpr std::int32_t saturate(std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    }
};

}  // namespace loomcanvas::core
