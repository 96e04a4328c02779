#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace loomcanvas::model {

enum class ParamKind : std::uint8_t { Continuous, Choice, Toggle };

// How a knob's travel maps to a plain value. Skew and SymmetricSkew place
// `centre` at mid travel; Bipolar maps like Linear but draws its arc from the middle.
struct ParamScale {
    enum class Type : std::uint8_t { Linear, Bipolar, Skew, SymmetricSkew };
    Type type = Type::Linear;
    float centre = 0.0f;

    static constexpr ParamScale linear() { return {Type::Linear, 0.0f}; }
    static constexpr ParamScale bipolar() { return {Type::Bipolar, 0.0f}; }
    static constexpr ParamScale skew(float centre) { return {Type::Skew, centre}; }
    static constexpr ParamScale symmetric_skew(float centre) { return {Type::SymmetricSkew, centre}; }
};

using DisplayFn = float (*)(float);

// The id value that means "no id"; such a table is refused at start-up.
inline constexpr std::uint32_t NO_ID = 4294967295u;

// Constant description of one parameter. Every operation is a pure function in
// single precision; values are plain values in the parameter's own unit.
struct ParamSpec {
    ParamKind kind = ParamKind::Continuous;
    std::span<const std::string_view> labels{};
    ParamScale scale{};
    std::string_view name{};
    std::string_view unit{};
    DisplayFn display = nullptr;
    DisplayFn from_display = nullptr;
    float min = 0.0f;
    float max = 1.0f;
    float default_value = 0.0f;
    std::uint32_t id = NO_ID;
    bool automatable = true;
    std::uint8_t decimals = 0;
    // Stable machine name (a C identifier) for hosts that address parameters by
    // name, such as LV2's port symbols; like `id`, never changed once shipped.
    std::string_view symbol{};

    [[nodiscard]] bool stepped() const { return kind != ParamKind::Continuous; }
    // Labels a Toggle shows: its own pair, else "Off" and "On".
    [[nodiscard]] std::span<const std::string_view> shown_labels() const;

    [[nodiscard]] float clamp(float value) const;
    [[nodiscard]] float normalize(float value) const;
    [[nodiscard]] float denormalize(float position) const;
    [[nodiscard]] std::string format(float value) const;
    [[nodiscard]] std::optional<float> parse(std::string_view text) const;
};

// Every row's default value, in table order.
[[nodiscard]] std::vector<float> defaults(std::span<const ParamSpec> table);

}  // namespace loomcanvas::model
