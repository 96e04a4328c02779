#pragma once

#include <cstddef>
#include <cstdint>

// The port layout every loomcanvas LV2 plug-in keeps for ever: sessions store
// port indices and symbols, so nothing here may move once shipped.
namespace loomcanvas::lv2::ports {

inline constexpr std::uint32_t AUDIO_IN_LEFT = 0;
inline constexpr std::uint32_t AUDIO_IN_RIGHT = 1;
inline constexpr std::uint32_t AUDIO_OUT_LEFT = 2;
inline constexpr std::uint32_t AUDIO_OUT_RIGHT = 3;
// Then one control input per parameter, in table order.
inline constexpr std::uint32_t FIRST_PARAM = 4;

[[nodiscard]] constexpr std::uint32_t param(std::size_t index) noexcept {
    return FIRST_PARAM + std::uint32_t(index);
}
// After the parameters: the optional atom input the editor talks through, and
// the optional atom output that answers it.
[[nodiscard]] constexpr std::uint32_t control(std::size_t param_count) noexcept { return param(param_count); }
[[nodiscard]] constexpr std::uint32_t notify(std::size_t param_count) noexcept { return param(param_count) + 1; }
[[nodiscard]] constexpr std::uint32_t count(std::size_t param_count) noexcept { return param(param_count) + 2; }

// Each atom port needs room for the largest editor state message.
inline constexpr std::uint32_t ATOM_BUFFER_SIZE = 81920;

}  // namespace loomcanvas::lv2::ports
