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

    const std::string_view start = trim_start(text);
    std::size_t len = 0;
    if (!start.empty() && (start[0] == '+' || start[0] == '-')) len = 1;
    while (len < start.size() && ((start[len] >= '0' && start[len] <= '9') || start[len] == '.')) ++len;
    const std::string_view prefix = start.substr(0, len);
    const std::string_view rest = start.substr(len);

    std::string_view digits = prefix;
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    float number = 0.0f;
    bool ok = false;
    if (!digits.empty()) {
        // from_chars takes a leading minus itself; the digits must be used up.
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number,
                                               std::chars_format::fixed);
        const bool whole = end == digits.data() + digits.size();
        if (ec == std::errc::result_out_of_range && whole && underflows(digits)) {
            // A decimal too small for f32 rounds to zero; it is not unreadable.
            number = digits[0] == '-' ? -0.0f : 0.0f;
            ok = true;
        } else {
            ok = ec == std::errc() && whole && std::isfinite(number);
        }
    }
    if (!ok) {
        if (!display) return std::nullopt;
        const bool sign_only = prefix.empty() || prefix == "+" || prefix == "-";
        if (!sign_only || rest.size() < 3 || !unicode::ascii_iequal(rest.substr(0, 3), "inf")) return std::nullopt;
        number = prefix == "-" ? -INFINITY : INFINITY;
    }
    if (kind == ParamKind::Continuous && from_display) number = from_display(number);
    if (!std::isfinite(number)) return std::nullopt;
    return clamp(number);
}

}  // namespace loomcanvas::model
