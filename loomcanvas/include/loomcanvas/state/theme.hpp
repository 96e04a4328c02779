#pragma once

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/pixmap.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace loomcanvas {

// A straight-alpha colour of eight bits per channel.
struct ThemeColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    // Each channel divided by 255.
    [[nodiscard]] core::Colour colour() const;

    friend constexpr bool operator==(ThemeColour, ThemeColour) = default;
};

// The ten colours of everything drawn above the faceplate. By number:
// 0 panel background, 1 outline, 2 text, 3 dimmed text, 4 close cross,
// 5 hover highlight, 6 selection and accent, 7 spare, 8 scrollbar track,
// 9 scrollbar thumb.
struct Theme {
    static constexpr std::size_t COUNT = 10;
    std::array<ThemeColour, COUNT> colours{{
        {24, 24, 27, 255},
        {220, 220, 220, 90},
        {237, 237, 237, 255},
        {237, 237, 237, 96},
        {180, 180, 186, 255},
        {255, 255, 255, 18},
        {226, 38, 46, 150},
        {255, 107, 96, 255},
        {255, 255, 255, 14},
        {255, 255, 255, 70},
    }};

    // Colour i in 0..1; i beyond 9 stops the program.
    [[nodiscard]] core::Colour colour(std::size_t i) const;
    // Panels hide what lies under them only when their background is fully opaque.
    [[nodiscard]] bool panels_opaque() const { return colours[0].a == 255; }

    friend constexpr bool operator==(const Theme&, const Theme&) = default;
};

namespace theme {

// The calling thread's current theme (the defaults until `with` installs another).
[[nodiscard]] const Theme& current();

// Makes a theme current for the life of the scope and restores what it found.
class Scope {
public:
    explicit Scope(const Theme& theme);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

private:
    Theme m_kept;
};

// Runs `drawing` with `theme` as the thread's current theme; calls may nest.
template <class F>
decltype(auto) with(const Theme& theme, F&& drawing) {
    Scope scope(theme);
    return std::forward<F>(drawing)();
}

// The rounded-rectangle path of every panel: the radius kept within half of
// each side (a NaN radius becomes the half size), corners as quadratic curves
// through the corner point, clockwise from (x + r, y).
void rounded_rect(cairo_t* cr, const core::Rect& rect, float radius);

// The close glyph: a hover highlight and a cross whose arms reach `arm` from the centre.
void draw_close(core::Pixmap& pixmap, const core::Rect& rect, bool hovered, const core::Transform& transform);
// Half the length of the close cross's diagonals for a button rect.
[[nodiscard]] float close_arm(const core::Rect& rect);

}  // namespace theme
}  // namespace loomcanvas
