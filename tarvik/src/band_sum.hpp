#pragma once

#include <qzr_free/dsp/smoother.hpp>

namespace tarvik::detail {

inline constexpr unsigned SUM_BANDS = 3;
inline constexpr unsigned SUM_BLOCK = qzr_free::dsp::CONTROL_BLOCK;

// What the band sum reads for one slice of a control block: each band's solo,
// level and on ramps and the global mix ramp, the crossover's bands (dry) and
// the chains' outputs (wet), [channel][band][frame].
struct SumInput {
    qzr_free::dsp::Ramp solo[SUM_BANDS];
    qzr_free::dsp::Ramp level[SUM_BANDS];
    qzr_free::dsp::Ramp on[SUM_BANDS];
    qzr_free::dsp::Ramp mix;
    const float (*dry)[SUM_BANDS][SUM_BLOCK];
    const float (*wet)[SUM_BANDS][SUM_BLOCK];
};

// The builds of the band sum (band_sum_kernel.hpp): outs[c][k] for the first
// `channels` (1 or 2) channels, n <= 32 frames at control-block offset
// `position`. Each gives the same bits. Real-time safe.
void sum_bands_sse2(const SumInput& in, float* const* outs, unsigned channels, unsigned position, unsigned n);
// Needs a CPU with AVX2.
void sum_bands_avx2(const SumInput& in, float* const* outs, unsigned channels, unsigned position, unsigned n);

}  // namespace tarvik::detail
