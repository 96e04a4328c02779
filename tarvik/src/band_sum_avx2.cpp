// The band sum built for AVX2; only called after a CPU check.
#include "band_sum_kernel.hpp"

namespace tarvik::detail {

void sum_bands_avx2(const SumInput& in, float* const* outs, unsigned channels, unsigned position, unsigned n) {
    sum_any(in, outs, channels, position, n);
}

}  // namespace tarvik::detail
