#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace loomcanvas::core {

// One premultiplied pixel as four 8-bit channels.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(Rgba8, Rgba8) = default;
};

// A straight (not premultiplied) colour, four channels in 0..1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

// An affine map from logical units to pixmap pixels, laid out like Cairo's
// matrix: a point (x, y) goes to (xx·x + xy·y + x0, yx·x + yy·y + y0).
struct Transform {
    float xx = 1.0f;
    float yx = 0.0f;
    float xy = 0.0f;
    float yy = 1.0f;
    float x0 = 0.0f;
    float y0 = 0.0f;

    [[nodiscard]] static constexpr Transform identity() { return {}; }
    [[nodiscard]] static constexpr Transform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    [[nodiscard]] static constexpr Transform scale(float s) { return scale(s, s); }
    [[nodiscard]] static constexpr Transform translate(float tx, float ty) { return {1, 0, 0, 1, tx, ty}; }

    // this × other: other is applied first, as in T × translate(x, y).
    [[nodiscard]] constexpr Transform then(const Transform& other) const {
        return {xx * other.xx + xy * other.yx,
                yx * other.xx + yy * other.yx,
                xx * other.xy + xy * other.yy,
                yx * other.xy + yy * other.yy,
                xx * other.x0 + xy * other.y0 + x0,
                yx * other.x0 + yy * other.y0 + y0};
    }
    [[nodiscard]] constexpr float map_x(float x, float y) const { return xx * x + xy * y + x0; }
    [[nodiscard]] constexpr float map_y(float x, float y) const { return yx * x + yy * y + y0; }

    friend constexpr bool operator==(const Transform&, const Transform&) = default;
};

// An 8-bit premultiplied RGBA image, rows top to bottom, backed by a Cairo image
// surface. The memory layout is Cairo's native ARGB32: each pixel is one native
// 32-bit word 0xAARRGGBB (bytes B, G, R, A on little-endian machines). Every rule
// stated per channel works on the same four 8-bit values whatever their order;
// pixel() and set_pixel() speak in channels so callers never depend on it.
class Pixmap {
public:
    // A transparent black pixmap; fails only when Cairo cannot hold the size
    // (an edge of 0 or above 32767 pixels, or no memory).
    [[nodiscard]] static std::optional<Pixmap> create(std::uint32_t width, std::uint32_t height);
    // Decodes PNG data of any colour type into premultiplied pixels. On failure
    // answers nothing and stores the decoder's message in *error.
    [[nodiscard]] static std::optional<Pixmap> decode_png(std::span<const std::uint8_t> png,
                                                          std::string* error);

    // A pixmap over the top-left width × height pixels of `backing`, sharing
    // its memory (rows keep the backing's stride) and keeping it alive; fails
    // when it would reach beyond the backing.
    [[nodiscard]] static std::optional<Pixmap> window(const Pixmap& backing, std::uint32_t width,
                                                      std::uint32_t height);

    Pixmap(Pixmap&& other) noexcept;
    Pixmap& operator=(Pixmap&& other) noexcept;
    Pixmap(const Pixmap&) = delete;
    Pixmap& operator=(const Pixmap&) = delete;
    ~Pixmap();

    [[nodiscard]] Pixmap clone() const;

    [[nodiscard]] std::uint32_t width() const { return m_width; }
    [[nodiscard]] std::uint32_t height() const { return m_height; }
    // Bytes from one row to the next; at least width × 4.
    [[nodiscard]] std::size_t stride() const { return m_stride; }

    // Direct access to the pixel words. Reading or writing here after drawing
    // with Cairo is safe (it flushes); after writing, call mark_dirty() before
    // drawing with Cairo again.
    [[nodiscard]] std::uint32_t* row(std::uint32_t y);
    [[nodiscard]] const std::uint32_t* row(std::uint32_t y) const;
    // Every row after a single flush, for loops over many rows: row y starts
    // at words() + y × row_words().
    [[nodiscard]] std::uint32_t* words() { return row(0); }
    [[nodiscard]] const std::uint32_t* words() const { return row(0); }
    [[nodiscard]] std::size_t row_words() const { return m_stride / 4; }
    void mark_dirty();

    [[nodiscard]] Rgba8 pixel(std::uint32_t x, std::uint32_t y) const;
    void set_pixel(std::uint32_t x, std::uint32_t y, Rgba8 value);
    void fill(Rgba8 value);

    [[nodiscard]] cairo_surface_t* surface() const { return m_surface; }

    // PNG through Cairo: 8-bit RGBA, or RGB when every pixel is opaque; empty on failure.
    [[nodiscard]] std::vector<std::uint8_t> encode_png() const;
    // Writes the PNG to a file; false when it cannot be written.
    [[nodiscard]] bool write_png(const std::string& path) const;

    [[nodiscard]] static constexpr std::uint32_t pack(Rgba8 c) {
        return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
               std::uint32_t{c.b};
    }
    [[nodiscard]] static constexpr Rgba8 unpack(std::uint32_t w) {
        return {static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 8),
                static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 24)};
    }

private:
    explicit Pixmap(cairo_surface_t* surface);

    cairo_surface_t* m_surface = nullptr;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::size_t m_stride = 0;
};

// A Cairo context drawing into one pixmap, destroyed with the painter.
class Painter {
public:
    explicit Painter(Pixmap& target);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    [[nodiscard]] cairo_t* cr() const { return m_cr; }

private:
    cairo_t* m_cr;
};

// Replaces the context's matrix with t.
void set_transform(cairo_t* cr, const Transform& t);

// Saves the Cairo state for one scope, so that a transform, clip or source set
// while drawing never leaks to the caller.
class CairoSave {
public:
    explicit CairoSave(cairo_t* cr);
    CairoSave(const CairoSave&) = delete;
    CairoSave& operator=(const CairoSave&) = delete;
    ~CairoSave();

private:
    cairo_t* m_cr;
};

}  // namespace loomcanvas::core
