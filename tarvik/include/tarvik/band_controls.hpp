#pragma once

#include <loomcanvas/controls/binding.hpp>

#include <cstdint>
#include <vector>

namespace tarvik {

// The band's parameter rows, offsets from 11 · band.
namespace band_param {
inline constexpr std::uint32_t GAIN = 0;
inline constexpr std::uint32_t AUTO_GAIN = 1;
inline constexpr std::uint32_t GAMMA = 2;
inline constexpr std::uint32_t BIT_DEPTH = 3;
inline constexpr std::uint32_t SMOOTHING = 4;
inline constexpr std::uint32_t CRUSH_MODE = 5;
inline constexpr std::uint32_t MIX = 6;
inline constexpr std::uint32_t LEVEL = 7;
inline constexpr std::uint32_t ON = 8;
inline constexpr std::uint32_t DETECT = 9;
inline constexpr std::uint32_t DECAY = 10;
}  // namespace band_param

// The global rows after the bands.
inline constexpr std::uint32_t LOW_XOVER = 33;
inline constexpr std::uint32_t HIGH_XOVER = 34;
inline constexpr std::uint32_t STEREO = 35;
inline constexpr std::uint32_t MIX = 36;
inline constexpr std::uint32_t SOLO = 37;

// The table index of a band's row (band 0 Low, 1 Mid, 2 High).
[[nodiscard]] constexpr std::uint32_t band_index(std::uint32_t band, std::uint32_t row) { return 11 * band + row; }

// The band's 11 bindings in its parameter order (Gain, Auto Gain, Gamma, Bit
// Depth, Smoothing, Crush Mode, Mix, Level, On, Detect, Decay), each greyed out
// while it has no effect. A band above 2 stops the program.
[[nodiscard]] std::vector<loomcanvas::controls::BindingPtr> band_controls(std::uint32_t band);

// The band's solo button: lit while Solo selects the band; a click solos the
// band, or clears Solo when the band already is soloed.
[[nodiscard]] loomcanvas::controls::BindingPtr solo_binding(std::uint32_t band);

// The band's crush display: draws nothing of its own, dimmed while the band is off.
[[nodiscard]] loomcanvas::controls::BindingPtr display_binding(std::uint32_t band);

}  // namespace tarvik
