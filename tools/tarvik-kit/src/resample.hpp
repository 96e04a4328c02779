#pragma once

#include <vector>

namespace kit {

// One channel converted from `from` Hz to `to` Hz by a windowed-sinc
// interpolator whose cut-off sits below the lower Nyquist frequency, so that
// a speech synthesiser's 22 kHz output gains no images above its band.
std::vector<float> resample(const std::vector<float>& samples, int from, int to);

}  // namespace kit
