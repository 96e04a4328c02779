// The band sum's baseline build.
#include "band_sum_kernel.hpp"

namespace tarvik::detail {

void sum_bands_sse2(const SumInput& in, float* const* outs, unsigned channels, unsigned position, unsigned n) {
    sum_any(in, outs, channels, position, n);
}

}  // namespace tarvik::detail
