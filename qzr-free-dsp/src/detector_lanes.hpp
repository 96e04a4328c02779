#pragma once

#include <qzr_free/dsp/crush_chain.hpp>

#include <emmintrin.h>

#include <cstdint>

#include "crush_kernel.hpp"

// The serial detector updates of up to four detectors (one per vector lane),
// run side by side. Each update depends on the one before, so a single detector
// is bound by the latency of its chain of operations; four of them in one SSE
// register cost what one costs. Packed SSE arithmetic rounds like the scalar
// code, and every lane performs the scalar operations in the same order, so each
// lane gives the bits of the per-sample code.
namespace qzr_free::dsp::detail {

inline constexpr unsigned LANES = 4;

// Inputs and results of one lane group for one chunk, [sample][lane].
struct LaneBlock {
    // Peak lanes: |x| in high. Range lanes: the upper and lower input.
    alignas(16) float high[MAX_BLOCK][LANES];
    alignas(16) float low[MAX_BLOCK][LANES];
    // Range lanes: the centre after each sample.
    alignas(16) float centre[MAX_BLOCK][LANES];
    // The envelope (peak lanes) or half range (range lanes) after each sample,
    // turned into the drive 1 / max(level, floor) by `finish`.
    alignas(16) float level[MAX_BLOCK][LANES];
};

// Which detector each lane runs; null detectors are lanes without one.
struct LaneSet {
    Detector* detector[LANES] = {};
    bool range[LANES] = {};
};

inline __m128 select(__m128 mask, __m128 a, __m128 b) {
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

template <bool Peak, bool Range>
void follow_lanes(const LaneSet& set, LaneBlock& io, unsigned n) {
    alignas(16) float peak[LANES] = {}, attack[LANES] = {}, release[LANES] = {};
    alignas(16) float range_max[LANES] = {}, range_min[LANES] = {}, range_release[LANES] = {};
    alignas(16) std::uint32_t range_lane[LANES] = {};
    for (unsigned l = 0; l < LANES; ++l) {
        if (const Detector* d = set.detector[l]) {
            peak[l] = d->peak;
            attack[l] = d->attack;
            release[l] = d->release;
            range_max[l] = d->range_max;
            range_min[l] = d->range_min;
            range_release[l] = d->range_release;
            range_lane[l] = set.range[l] ? 0xFFFFFFFFu : 0u;
        }
    }
    __m128 e = _mm_load_ps(peak);
    const __m128 a = _mm_load_ps(attack);
    const __m128 rise = _mm_sub_ps(_mm_set1_ps(1.0f), a);
    const __m128 fall = _mm_load_ps(release);
    __m128 hi = _mm_load_ps(range_max);
    __m128 lo = _mm_load_ps(range_min);
    const __m128 relax = _mm_load_ps(range_release);
    const __m128 is_range = _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(range_lane)));
    const __m128 half_factor = _mm_set1_ps(0.5f);
    // x / 2 and x * 0.5 give the same bits.
    __m128 c = _mm_mul_ps(_mm_add_ps(hi, lo), half_factor);
    for (unsigned k = 0; k < n; ++k) {
        __m128 level = _mm_setzero_ps();
        if constexpr (Peak) {
            const __m128 m = _mm_load_ps(io.high[k]);
            const __m128 up = _mm_add_ps(_mm_mul_ps(rise, m), _mm_mul_ps(a, e));
            e = select(_mm_cmpgt_ps(m, e), up, _mm_mul_ps(fall, e));
            level = e;
        }
        if constexpr (Range) {
            const __m128 x_hi = _mm_load_ps(io.high[k]);
            const __m128 x_lo = _mm_load_ps(io.low[k]);
            const __m128 relaxed_hi = _mm_add_ps(c, _mm_mul_ps(_mm_sub_ps(hi, c), relax));
            const __m128 relaxed_lo = _mm_add_ps(c, _mm_mul_ps(_mm_sub_ps(lo, c), relax));
            hi = select(_mm_or_ps(_mm_cmpgt_ps(x_hi, relaxed_hi), _mm_cmpunord_ps(relaxed_hi, relaxed_hi)), x_hi,
                        relaxed_hi);
            lo = select(_mm_or_ps(_mm_cmplt_ps(x_lo, relaxed_lo), _mm_cmpunord_ps(relaxed_lo, relaxed_lo)), x_lo,
                        relaxed_lo);
            c = _mm_mul_ps(_mm_add_ps(hi, lo), half_factor);
            const __m128 half = _mm_mul_ps(_mm_sub_ps(hi, lo), half_factor);
            _mm_store_ps(io.centre[k], c);
            level = Peak ? select(is_range, half, level) : half;
        }
        _mm_store_ps(io.level[k], level);
    }
    _mm_store_ps(peak, e);
    _mm_store_ps(range_max, hi);
    _mm_store_ps(range_min, lo);
    for (unsigned l = 0; l < LANES; ++l) {
        if (Detector* d = set.detector[l]) {
            if (set.range[l]) {
                d->range_max = range_max[l];
                d->range_min = range_min[l];
            } else {
                d->peak = peak[l];
            }
        }
    }
}

// Runs the lanes' detectors over n samples and turns the levels into drives.
inline void follow_and_drive(const LaneSet& set, LaneBlock& io, unsigned n, float floor) {
    bool peak = false;
    bool range = false;
    for (unsigned l = 0; l < LANES; ++l) {
        if (set.detector[l] != nullptr) {
            (set.range[l] ? range : peak) = true;
        }
    }
    if (peak && range) {
        follow_lanes<true, true>(set, io, n);
    } else if (peak) {
        follow_lanes<true, false>(set, io, n);
    } else if (range) {
        follow_lanes<false, true>(set, io, n);
    } else {
        return;
    }
    const __m128 f = _mm_set1_ps(floor);
    const __m128 one = _mm_set1_ps(1.0f);
    for (unsigned k = 0; k < n; ++k) {
        // at_least: a > floor ? a : floor, so a NaN level gives the floor.
        const __m128 level = _mm_load_ps(io.level[k]);
        const __m128 bounded = select(_mm_cmpgt_ps(level, f), level, f);
        _mm_store_ps(io.level[k], _mm_div_ps(one, bounded));
    }
}

}  // namespace qzr_free::dsp::detail
