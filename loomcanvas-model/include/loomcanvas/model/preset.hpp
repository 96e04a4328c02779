#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <loomcanvas/model/param.hpp>
#include <loomcanvas/model/result.hpp>

namespace loomcanvas::model {

// Written first in every preset text.
inline constexpr std::string_view PRESET_HEADER = "# loomcanvas preset";
// The only preset format this build writes and reads.
inline constexpr std::uint32_t PRESET_FORMAT = 1;
// Assumed for presets without a `version` line.
inline constexpr std::string_view PRESET_DEFAULT_VERSION = "0.1.0";

// One stored parameter value: the parameter's id and its plain value.
struct PresetValue {
    std::uint32_t id = 0;
    float value = 0.0f;
};

// A named set of plain parameter values with a little metadata. Ids may repeat
// and may name no parameter; the record owns all its texts.
struct Preset {
    std::string name;
    std::vector<PresetValue> values;
    std::optional<std::string> product;
    std::optional<std::string> version;
    std::optional<std::string> category;
    std::optional<std::string> author;
    std::optional<std::string> comment;

    // Reads a preset text; the first problem ends parsing with a one-line message.
    static Result<Preset> parse(std::string_view text);
    // The preset text; `params` only supplies the comments naming the parameters.
    [[nodiscard]] std::string to_text(std::span<const ParamSpec> params) const;
    // One clamped plain value per table entry, in table order; a parameter the
    // preset doesn't hold (or holds as not-a-number) gets its default.
    [[nodiscard]] std::vector<float> values_for(std::span<const ParamSpec> params) const;
    // A preset holding `values` (plain values in table order) under the table's ids.
    static Preset capture(std::string name, std::span<const ParamSpec> params,
                          std::span<const float> values);
};

// The running product's identity.
struct AppVersion {
    std::string product;
    std::string version;

    // Whether a preset written by `product` at `version` may be loaded here:
    // the same product (ASCII case ignored) and the same major.minor.
    [[nodiscard]] Status accepts(const std::optional<std::string>& preset_product,
                                 const std::optional<std::string>& preset_version) const;
};

// A preset built into the product.
struct FactoryPreset {
    std::string category;
    std::string name;
    std::string text;
};

// (major, minor) of "major.minor.patch[...]"; pieces are cut at ".", "-" and "+".
[[nodiscard]] std::optional<std::pair<std::uint32_t, std::uint32_t>> major_minor(std::string_view version);
// The text flattened to one line: its trimmed non-empty lines joined by one space.
[[nodiscard]] std::string one_line(std::string_view text);
// The shortest text that reads back to the same float, never with an exponent:
// "-0", "inf", "-inf" and "NaN" for the special values.
[[nodiscard]] std::string float_text(float value);
// Reads a decimal float (sign, fraction, exponent, inf, infinity, nan in any case).
[[nodiscard]] std::optional<float> read_float(std::string_view text);
// Reads an unsigned 32-bit decimal with an optional leading "+".
[[nodiscard]] std::optional<std::uint32_t> read_u32(std::string_view text);

}  // namespace loomcanvas::model
