#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <loomcanvas/model/ui_pair.hpp>

// The editor's UI state as text pairs, in the little-endian layout both the
// CLAP state blob and the LV2 state keep: a u32 count, then per pair a u16
// key length, the key's UTF-8 bytes, a u16 value length and the value's bytes.
namespace loomcanvas::plugin {

using UiPair = model::UiPair;

// The first word of the pairs where they travel or are kept on their own
// (the LV2 state and the messages between the LV2 editor and DSP object).
inline constexpr std::uint32_t UI_FORMAT = 1;

// Appends the count and the pairs. A key or value longer than 65535 bytes is
// cut on a UTF-8 character boundary.
void append_ui_pairs(std::vector<std::uint8_t>& out, std::span<const UiPair> pairs);
// The pairs from `offset`; empty when they do not fit in the bytes. Invalid
// UTF-8 is replaced by U+FFFD; bytes after the last pair are ignored, and
// `end`, when given, is set to where they begin.
[[nodiscard]] std::optional<std::vector<UiPair>> decode_ui_pairs(std::span<const std::uint8_t> bytes,
                                                                 std::size_t offset, std::size_t* end = nullptr);

// Little-endian words, for the layouts that carry the pairs.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v);
[[nodiscard]] std::uint32_t get_u32(std::span<const std::uint8_t> bytes, std::size_t at) noexcept;

}  // namespace loomcanvas::plugin
