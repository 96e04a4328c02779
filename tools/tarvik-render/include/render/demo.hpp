#pragma once

#include <vector>

namespace render {

inline constexpr int DEMO_RATE = 48000;
inline constexpr double DEMO_SECONDS = 8.0;

// The built-in demo: a drum loop under a sustained chord, stereo, 48 kHz,
// peaking near -3 dBFS. Deterministic, so renders can be compared.
std::vector<std::vector<float>> demo_signal();

}  // namespace render
