/*
 * Defines the parameter table that the engine, the editor and the host-facing side share. Small
 * builder functions fill in one ParamSpec per row, and with_symbols() then attaches the port
 * symbols by position. A row's index ties everything together: the engine decodes band and setting
 * from it, and SYMBOLS is matched against it. Reordering or inserting rows therefore means
 * changing the engine's row numbers and the symbols as well.
 */
#include <tarvik/params.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tarvik {

using loomcanvas::model::ParamKind;
using loomcanvas::model::ParamScale;
using loomcanvas::model::ParamSpec;

// The knob runs from -1 to 1 and shows 0.1 to 10, with 1 in the middle. This affects the displayed
// number alone: the engine passes the knob value itself to the chain.
float gamma_from_knob(float x) { return std::pow(10.0f, x); }
// The floor keeps the logarithm finite when zero or a negative number is entered; such input gives
// -6, which lies below the knob's range.
float gamma_to_knob(float x) { return std::log10(std::max(x, 0.000001f)); }

namespace {

// A label's position is the value it stands for, so Symmetric is 1.
constexpr std::array<std::string_view, 2> OFF_ON{"Off", "On"};
constexpr std::array<std::string_view, 2> CRUSH_MODES{"Asymmetric", "Symmetric"};
constexpr std::array<std::string_view, 2> DETECTS{"Peak", "Range"};
// The engine maps 0, 1 and 2 to its stereo modes in this order.
constexpr std::array<std::string_view, 3> STEREO_MODES{"Mono", "Separate", "Linked"};
// Off has to come first: the engine subtracts one from the other values to get the band.
constexpr std::array<std::string_view, 4> SOLOS{"Off", "Low", "Mid", "High"};

// 70.710678 is the float nearest sqrt(5000); 2449.49 is stored as written.
constexpr float DECAY_CENTRE = 70.710678f;
// The geometric mean of the range's ends: 500 * 12000 is 6,000,000, whose root is about 2449.49.
// The centres for bit depth (1 to 16, centre 4) and low crossover (40 to 1000, centre 200) follow
// the same rule.
constexpr float HIGH_XOVER_CENTRE = 2449.49f;

// The base for every row; the other builders call it and then change what differs. In the table
// below, an id is the row's index plus one, so Low Xover is row 33 with id 34. The engine's
// set_param() takes the index.
constexpr ParamSpec continuous(std::string_view name, std::string_view unit, float min, float max,
                               float def, ParamScale scale, std::uint8_t decimals, std::uint32_t id) {
    ParamSpec s;
    s.kind = ParamKind::Continuous;
    s.scale = scale;
    s.name = name;
    s.unit = unit;
    s.min = min;
    s.max = max;
    s.default_value = def;
    s.id = id;
    s.automatable = true;
    s.decimals = decimals;
    return s;
}

// The stored range and the default are knob positions, so the default 0 is shown as a gamma of 1.
constexpr ParamSpec gamma(std::string_view name, std::uint32_t id) {
    ParamSpec s = continuous(name, "", -1.0f, 1.0f, 0.0f, ParamScale::bipolar(), 2, id);
    s.display = gamma_from_knob;
    s.from_display = gamma_to_knob;
    return s;
}

// The value is still a float from 0 to 1; the engine takes 0.5 and above as the second label.
constexpr ParamSpec toggle(std::string_view name, std::span<const std::string_view> labels, float def,
                           std::uint32_t id) {
    ParamSpec s = continuous(name, "", 0.0f, 1.0f, def, ParamScale::linear(), 0, id);
    s.kind = ParamKind::Toggle;
    s.labels = labels;
    return s;
}

constexpr ParamSpec choice(std::string_view name, std::span<const std::string_view> labels, float def,
                           std::uint32_t id) {
    // The maximum is the last label's index: Solo has four labels and runs from 0 to 3. At least
    // one label is required, because the unsigned subtraction would wrap on an empty list.
    ParamSpec s = continuous(name, "", 0.0f, float(labels.size() - 1), def, ParamScale::linear(), 0, id);
    s.kind = ParamKind::Choice;
    s.labels = labels;
    return s;
}

// Port symbols of the LV2 build, row by row: saved sessions name them, so they
// never change.
constexpr std::array<std::string_view, PARAM_COUNT> SYMBOLS{
    "low_gain",   "low_auto_gain",   "low_gamma",    "low_bit_depth",  "low_smoothing",  "low_crush_mode",
    "low_mix",    "low_level",       "low_on",       "low_detect",     "low_decay",      "mid_gain",
    "mid_auto_gain", "mid_gamma",    "mid_bit_depth", "mid_smoothing", "mid_crush_mode", "mid_mix",
    "mid_level",  "mid_on",          "mid_detect",   "mid_decay",      "high_gain",      "high_auto_gain",
    "high_gamma", "high_bit_depth",  "high_smoothing", "high_crush_mode", "high_mix",     "high_level",
    "high_on",    "high_detect",     "high_decay",   "low_xover",      "high_xover",     "stereo",
    "mix",        "solo",
};

// Matches by position with nothing to check the names, so a row and its symbol must sit at the
// same index. It works on its own copy of the rows and runs during compilation, as PARAMS is
// constinit.
constexpr std::array<ParamSpec, PARAM_COUNT> with_symbols(std::array<ParamSpec, PARAM_COUNT> rows) {
    for (std::size_t i = 0; i < PARAM_COUNT; ++i) rows[i].symbol = SYMBOLS[i];
    return rows;
}

}  // namespace

// Three bands of eleven rows each, then the global rows.
constinit const std::array<ParamSpec, PARAM_COUNT> PARAMS = with_symbols({
    continuous("Low Gain", "dB", 0, 20, 0, ParamScale::linear(), 1, 1),
    toggle("Low Auto Gain", OFF_ON, 1, 2),
    gamma("Low Gamma", 3),
    continuous("Low Bit Depth", "bits", 1, 16, 4, ParamScale::skew(4), 1, 4),
    continuous("Low Smoothing", "%", 0, 100, 0, ParamScale::skew(20), 0, 5),
    toggle("Low Crush Mode", CRUSH_MODES, 0, 6),
    continuous("Low Mix", "%", 0, 100, 100, ParamScale::linear(), 0, 7),
    continuous("Low Level", "dB", -24, 12, 0, ParamScale::linear(), 1, 8),
    toggle("Low On", OFF_ON, 0, 9),
    toggle("Low Detect", DETECTS, 1, 10),
    continuous("Low Decay", "ms", 1, 5000, 300, ParamScale::skew(DECAY_CENTRE), 0, 11),

    continuous("Mid Gain", "dB", 0, 20, 0, ParamScale::linear(), 1, 12),
    toggle("Mid Auto Gain", OFF_ON, 1, 13),
    gamma("Mid Gamma", 14),
    continuous("Mid Bit Depth", "bits", 1, 16, 4, ParamScale::skew(4), 1, 15),
    continuous("Mid Smoothing", "%", 0, 100, 0, ParamScale::skew(20), 0, 16),
    toggle("Mid Crush Mode", CRUSH_MODES, 0, 17),
    continuous("Mid Mix", "%", 0, 100, 100, ParamScale::linear(), 0, 18),
    continuous("Mid Level", "dB", -24, 12, 0, ParamScale::linear(), 1, 19),
    toggle("Mid On", OFF_ON, 1, 20),
    toggle("Mid Detect", DETECTS, 1, 21),
    continuous("Mid Decay", "ms", 1, 5000, 115, ParamScale::skew(DECAY_CENTRE), 0, 22),

    continuous("High Gain", "dB", 0, 20, 0, ParamScale::linear(), 1, 23),
    toggle("High Auto Gain", OFF_ON, 1, 24),
    gamma("High Gamma", 25),
    continuous("High Bit Depth", "bits", 1, 16, 4, ParamScale::skew(4), 1, 26),
    continuous("High Smoothing", "%", 0, 100, 0, ParamScale::skew(20), 0, 27),
    toggle("High Crush Mode", CRUSH_MODES, 0, 28),
    continuous("High Mix", "%", 0, 100, 100, ParamScale::linear(), 0, 29),
    continuous("High Level", "dB", -24, 12, 0, ParamScale::linear(), 1, 30),
    toggle("High On", OFF_ON, 1, 31),
    toggle("High Detect", DETECTS, 1, 32),
    continuous("High Decay", "ms", 1, 5000, 40, ParamScale::skew(DECAY_CENTRE), 0, 33),

    continuous("Low Xover", "Hz", 40, 1000, 200, ParamScale::skew(200), 0, 34),
    continuous("High Xover", "Hz", 500, 12000, 2500, ParamScale::skew(HIGH_XOVER_CENTRE), 0, 35),
    choice("Stereo", STEREO_MODES, 2, 36),
    continuous("Mix", "%", 0, 100, 100, ParamScale::linear(), 0, 37),
    choice("Solo", SOLOS, 0, 38),
});

}  // namespace tarvik
