#pragma once

#include <array>
#include <cstddef>

#include <loomcanvas/model/param.hpp>

namespace tarvik {

inline constexpr std::size_t PARAM_COUNT = 38;
// Rows per band; band b's rows start at index 11 · b.
inline constexpr std::size_t BAND_ROWS = 11;

// The product's parameter table; the row position is the parameter index.
extern const std::array<loomcanvas::model::ParamSpec, PARAM_COUNT> PARAMS;

// Gamma is stored as a base-10 exponent: the knob shows 10^x.
float gamma_from_knob(float x);
float gamma_to_knob(float x);

}  // namespace tarvik
