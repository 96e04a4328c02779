#include <loomcanvas/model/param.hpp>
#include <loomcanvas/model/unicode.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace loomcanvas::model {
namespace {

constexpr std::array<std::string_view, 2> OFF_ON{"Off", "On"};

bool geometric(const ParamSpec& s) {
    const float m = s.scale.centre;
    return s.max > m && s.min > 0.0f && m > s.min;
}

bool symmetric_usable(const ParamSpec& s) {
    const float m = s.scale.centre;
    return 0.5f * s.max > m && s.max > 0.0f && m > 0.0f;
}

float limit01(float t) { return std::fmin(std::fmax(t, 0.0f), 1.0f); }

// The offset skew's constants: r = max / m and k = m / (r - 2).
struct Offset {
    float r;
    float k;
};
Offset offset_of(const ParamSpec& s) {
    const float r = s.max / s.scale.centre;
    return {r, s.scale.centre / (r - 2.0f)};
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim_start(std::string_view t) {
    while (!t.empty() && is_space(t.front())) t.remove_prefix(1);
    return t;
}
std::string_view trim(std::string_view t) {
    t = trim_start(t);
    while (!t.empty() && is_space(t.back())) t.remove_suffix(1);
    return t;
}

// Whether an out-of-range decimal (digits and at most one point) lies below
// one in magnitude, so that it underflowed rather than overflowed.
bool underflows(std::string_view digits) {
    for (const char c : digits) {
        if (c == '.') return true;
        if (c >= '1' && c <= '9') return false;
    }
    return true;
}


constexpr std::string_view UNICODE_MINUS = "\u2212";

// A unit and the scaled forms a user may type instead, each with its size in
// the family's base unit.
struct UnitForm {
    std::string_view name;
    double size;
};
constexpr UnitForm TIME[] = {{"s", 1.0}, {"ms", 0.001}, {"sec", 1.0}};
constexpr UnitForm FREQUENCY[] = {{"Hz", 1.0}, {"kHz", 1000.0}, {"k", 1000.0}};
constexpr UnitForm BITS[] = {{"bits", 1.0}, {"bit", 1.0}};
constexpr std::span<const UnitForm> FAMILIES[] = {TIME, FREQUENCY, BITS};

// What a number followed by `unit` is multiplied by to be in the parameter's
// own unit: 1 for no unit or the parameter's own, the ratio for a scaled
// form of it, nothing for any other text. Units compare ASCII
// case-insensitively.
std::optional<double> unit_factor(const ParamSpec& s, std::string_view unit) {
    if (unit.empty()) return 1.0;
    if (s.unit.empty()) return std::nullopt;
    if (unicode::ascii_iequal(unit, s.unit)) return 1.0;
    for (const std::span<const UnitForm> family : FAMILIES) {
        const UnitForm* own = nullptr;
        for (const UnitForm& form : family) {
            if (form.name == s.unit) own = &form;
        }
        if (own == nullptr) continue;
        for (const UnitForm& form : family) {
            if (unicode::ascii_iequal(unit, form.name)) return form.size / own->size;
        }
    }
    return std::nullopt;
}

// Digits with at most one point as an f32, negated for a minus and scaled by
// `factor`; nothing when unreadable or endless. A number in the parameter's
// own unit is read straight as a decimal f32; a scaled one is scaled in double
// first, so that "0.3 s" gives exactly 300 ms.
std::optional<float> read_decimal(std::string_view digits, bool negative, double factor) {
    const char* first = digits.data();
    const char* last = first + digits.size();
    float number = 0.0f;
    std::errc error{};
    const char* end = nullptr;
    if (factor == 1.0) {
        const auto result = std::from_chars(first, last, number, std::chars_format::fixed);
        error = result.ec;
        end = result.ptr;
    } else {
        double wide = 0.0;
        const auto result = std::from_chars(first, last, wide, std::chars_format::fixed);
        error = result.ec;
        end = result.ptr;
        number = static_cast<float>(wide * factor);
    }
    if (end != last) return std::nullopt;
    // A decimal too small for the type rounds to zero; it is not unreadable.
    if (error == std::errc::result_out_of_range && underflows(digits)) {
        number = 0.0f;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    if (!std::isfinite(number)) return std::nullopt;
    return negative ? -number : number;
}

}  // namespace

std::vector<float> defaults(std::span<const ParamSpec> table) {
    std::vector<float> values;
    values.reserve(table.size());
    for (const ParamSpec& spec : table) values.push_back(spec.default_value);
    return values;
}

std::span<const std::string_view> ParamSpec::shown_labels() const {
    if (kind == ParamKind::Toggle && labels.size() < 2) return OFF_ON;
    return labels;
}

float ParamSpec::clamp(float value) const {
    // fmax/fmin also turn a NaN into a bound, so the result is always in range.
    float v = std::fmin(std::fmax(value, min), max);
    if (stepped()) v = std::round(v);
    return v;
}

float ParamSpec::normalize(float value) const {
    if (max - min <= 0.0f) return 0.0f;
    const float v = clamp(value);
    const float m = scale.centre;
    switch (scale.type) {
    case ParamScale::Type::Linear:
    case ParamScale::Type::Bipolar:
        return limit01((v - min) / (max - min));
    case ParamScale::Type::Skew:
        if (geometric(*this)) {
            if (v <= m) return 0.5f * std::log(v / min) / std::log(m / min);
            return 0.5f + 0.5f * std::log(v / m) / std::log(max / m);
        } else {
            const Offset o = offset_of(*this);
            return limit01(std::log(v / o.k + 1.0f) / (2.0f * std::log(o.r - 1.0f)));
        }
    case ParamScale::Type::SymmetricSkew:
        if (!symmetric_usable(*this)) return limit01((v - min) / (max - min));
        {
            const Offset o = offset_of(*this);
            const float u =
                0.5f * limit01(std::log(std::fabs(v) / o.k + 1.0f) / (2.0f * std::log(o.r - 1.0f)));
            return v >= 0.0f ? 0.5f + u : 0.5f - u;
        }
    }
    return 0.0f;
}

float ParamSpec::denormalize(float position) const {
    const float t = limit01(position);
    const float m = scale.centre;
    float v = 0.0f;
    switch (scale.type) {
    case ParamScale::Type::Linear:
    case ParamScale::Type::Bipolar:
        v = min + (max - min) * t;
        break;
    case ParamScale::Type::Skew:
        if (geometric(*this)) {
            v = t <= 0.5f ? min * std::pow(m / min, 2.0f * t) : m * std::pow(max / m, 2.0f * t - 1.0f);
        } else {
            const Offset o = offset_of(*this);
            v = o.k * (std::exp(2.0f * std::log(o.r - 1.0f) * t) - 1.0f);
        }
        break;
    case ParamScale::Type::SymmetricSkew:
        if (!symmetric_usable(*this)) {
            v = min + (max - min) * t;
        } else {
            const Offset o = offset_of(*this);
            const float s = std::fabs(2.0f * t - 1.0f);
            float w = o.k * (std::exp(2.0f * std::log(o.r - 1.0f) * s) - 1.0f);
            if (std::isnan(w) || w > max) w = max;
            v = t < 0.5f ? -w : w;
        }
        break;
    }
    return clamp(v);
}

std::string ParamSpec::format(float value) const {
    if (stepped()) {
        const float r = std::round(std::fmin(std::fmax(value, min), max));
        const std::size_t index = (std::isnan(r) || r < 0.0f) ? 0 : static_cast<std::size_t>(r);
        const auto shown = shown_labels();
        if (index < shown.size()) return std::string(shown[index]);
    }
    const float number = display ? display(clamp(value)) : value;
    // printf rounds the exact binary value correctly; the float widens exactly.
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", int(decimals), double(number));
    std::string out(buffer, n > 0 ? std::size_t(std::min(n, int(sizeof buffer) - 1)) : 0);
    if (!unit.empty()) {
        out += ' ';
        out += unit;
    }
    return out;
}

std::optional<float> ParamSpec::parse(std::string_view text) const {
    const std::string_view trimmed = trim(text);
    if ((kind == ParamKind::Choice && !labels.empty()) || kind == ParamKind::Toggle) {
        const auto shown = shown_labels();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (unicode::ascii_iequal(trimmed, shown[i])) return float(i);
        }
    }

    // The sign: ASCII plus or minus, or the minus sign U+2212 the faceplate prints.
    std::string_view start = trimmed;
    char sign = 0;
    if (!start.empty() && (start[0] == '+' || start[0] == '-')) {
        sign = start[0];
        start.remove_prefix(1);
    } else if (start.starts_with(UNICODE_MINUS)) {
        sign = '-';
        start.remove_prefix(UNICODE_MINUS.size());
    }
    std::size_t len = 0;
    while (len < start.size() && ((start[len] >= '0' && start[len] <= '9') || start[len] == '.')) ++len;
    const std::string_view digits = start.substr(0, len);
    // What follows the number: nothing, or a unit this parameter is shown in.
    const std::string_view rest = unicode::trim(start.substr(len));

    std::optional<float> number;
    if (!digits.empty()) {
        const std::optional<double> factor = unit_factor(*this, rest);
        if (!factor) return std::nullopt;
        number = read_decimal(digits, sign == '-', *factor);
        if (!number) return std::nullopt;
    } else {
        // Only a display function can make an endless typed number finite.
        if (!display || !(unicode::ascii_iequal(rest, "inf") || unicode::ascii_iequal(rest, "infinity"))) {
            return std::nullopt;
        }
        number = sign == '-' ? -INFINITY : INFINITY;
    }
    float value = *number;
    if (kind == ParamKind::Continuous && from_display) value = from_display(value);
    if (!std::isfinite(value)) return std::nullopt;
    return clamp(value);
}

}  // namespace loomcanvas::model
