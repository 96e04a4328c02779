#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <loomcanvas/plugin/ui_pairs.hpp>
#include <loomcanvas/plugin/param_ids.hpp>
#include <loomcanvas/model/param.hpp>

// The plug-in state blob saved in host projects: little-endian, magic "LMCV",
// written as version 3, read back to version 1.
namespace loomcanvas::plugin::state {

inline constexpr std::uint32_t VERSION = 3;

struct Decoded {
    // (table index, value) for every entry with a known id, in blob order.
    std::vector<std::pair<std::uint32_t, float>> values;
    std::optional<float> zoom;
    std::vector<UiPair> ui;
};

struct DecodeError {
    enum class Kind { BadMagic, UnsupportedVersion, Truncated };
    Kind kind;
    std::uint32_t version = 0;
    [[nodiscard]] std::string text() const;
};

// Writes the version-3 layout. Keys and values longer than 65535 bytes are cut
// on a UTF-8 character boundary.
[[nodiscard]] std::vector<std::uint8_t> encode(std::span<const model::ParamSpec> table, std::span<const float> values,
                                               std::span<const UiPair> ui, float zoom);
// Never reads past `bytes`; neither clamps nor tests the values.
[[nodiscard]] std::variant<Decoded, DecodeError> decode(std::span<const std::uint8_t> bytes, const ParamIds& ids);
// The UI pairs from `offset`; empty when they do not fit in the bytes.
[[nodiscard]] std::optional<std::vector<UiPair>> decode_ui(std::span<const std::uint8_t> bytes, std::size_t offset);

}  // namespace loomcanvas::plugin::state
