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
namespace {

inline constexpr unsigned LANES = 4;

// Inputs and results of one lane group for one chunk, one row per lane.
struct LaneBlock {
    // Filled for every lane with a detector: peak lanes |x| in high, range lanes
    // the upper and lower input.
    alignas(LINE) float high[LANES][MAX_BLOCK];
    alignas(LINE) float low[LANES][MAX_BLOCK];
    // After `follow_and_drive`: the drive 1 / max(level, floor), where the level is
    // the envelope (peak lanes) or the half range (range lanes), and the centre
    // (range lanes), after each sample.
    alignas(LINE) float drive[LANES][MAX_BLOCK];
    alignas(LINE) float centre[LANES][MAX_BLOCK];
};

// One row per sample, as the serial loop reads and writes them.
using BySample = float[MAX_BLOCK][LANES];

// Rows per lane to rows per sample and back, four samples at a time (n rounded up).
inline void to_samples(const float (&by_lane)[LANES][MAX_BLOCK], BySample& by_sample, unsigned n) {
    for (unsigned k = 0; k < n; k += 4) {
        __m128 r0 = _mm_load_ps(&by_lane[0][k]);
        __m128 r1 = _mm_load_ps(&by_lane[1][k]);
        __m128 r2 = _mm_load_ps(&by_lane[2][k]);
        __m128 r3 = _mm_load_ps(&by_lane[3][k]);
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        _mm_store_ps(by_sample[k], r0);
        _mm_store_ps(by_sample[k + 1], r1);
        _mm_store_ps(by_sample[k + 2], r2);
        _mm_store_ps(by_sample[k + 3], r3);
    }
}

inline void to_lanes(const BySample& by_sample, float (&by_lane)[LANES][MAX_BLOCK], unsigned n) {
    for (unsigned k = 0; k < n; k += 4) {
        __m128 r0 = _mm_load_ps(by_sample[k]);
        __m128 r1 = _mm_load_ps(by_sample[k + 1]);
        __m128 r2 = _mm_load_ps(by_sample[k + 2]);
        __m128 r3 = _mm_load_ps(by_sample[k + 3]);
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        _mm_store_ps(&by_lane[0][k], r0);
        _mm_store_ps(&by_lane[1][k], r1);
        _mm_store_ps(&by_lane[2][k], r2);
        _mm_store_ps(&by_lane[3][k], r3);
    }
}

// Which detector each lane runs; null detectors are lanes without one.
struct LaneSet {
    Detector* detector[LANES] = {};
    bool range[LANES] = {};
};

// The detectors of one lane set in registers, one update per sample.
template <bool Peak, bool Range>
struct DetectorLanes {
    const LaneSet& set;
    __m128 e, a, rise, fall, hi, lo, relax, is_range, c;

    explicit DetectorLanes(const LaneSet& lanes) : set(lanes) {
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
        e = _mm_load_ps(peak);
        a = _mm_load_ps(attack);
        rise = _mm_sub_ps(_mm_set1_ps(1.0f), a);
        fall = _mm_load_ps(release);
        hi = _mm_load_ps(range_max);
        lo = _mm_load_ps(range_min);
        relax = _mm_load_ps(range_release);
        is_range = _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(range_lane)));
        // x / 2 and x * 0.5 give the same bits.
        c = _mm_mul_ps(_mm_add_ps(hi, lo), _mm_set1_ps(0.5f));
    }

    // One sample: peak lanes take |x| in x_hi, range lanes the upper and lower
    // input; gives each lane's level (envelope or half range) and stores the
    // range centre.
    [[gnu::always_inline]] __m128 step(__m128 x_hi, __m128 x_lo, float* centre_out) {
        const __m128 half_factor = _mm_set1_ps(0.5f);
        __m128 level = _mm_setzero_ps();
        if constexpr (Peak) {
            const __m128 up = _mm_add_ps(_mm_mul_ps(rise, x_hi), _mm_mul_ps(a, e));
            e = select(_mm_cmpgt_ps(x_hi, e), up, _mm_mul_ps(fall, e));
            level = e;
        }
        if constexpr (Range) {
            const __m128 relaxed_hi = _mm_add_ps(c, _mm_mul_ps(_mm_sub_ps(hi, c), relax));
            const __m128 relaxed_lo = _mm_add_ps(c, _mm_mul_ps(_mm_sub_ps(lo, c), relax));
            // maxps(a, b) is a > b ? a : b and minps(a, b) is a < b ? a : b, the
            // selections themselves in one short step on the loop-carried path;
            // only a NaN relaxed value, which must give the sample, is mended
            // apart (it needs a state that is already not finite).
            hi = _mm_max_ps(x_hi, relaxed_hi);
            lo = _mm_min_ps(x_lo, relaxed_lo);
            if (_mm_movemask_ps(_mm_cmpunord_ps(relaxed_hi, relaxed_lo)) != 0) [[unlikely]] {
                hi = select(_mm_cmpunord_ps(relaxed_hi, relaxed_hi), x_hi, hi);
                lo = select(_mm_cmpunord_ps(relaxed_lo, relaxed_lo), x_lo, lo);
            }
            c = _mm_mul_ps(_mm_add_ps(hi, lo), half_factor);
            const __m128 half = _mm_mul_ps(_mm_sub_ps(hi, lo), half_factor);
            _mm_store_ps(centre_out, c);
            level = Peak ? select(is_range, half, level) : half;
        }
        return level;
    }

    // Writes the states back into the detectors.
    void store() const {
        alignas(16) float peak[LANES], range_max[LANES], range_min[LANES];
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
};

template <bool Peak, bool Range>
void follow_lanes(const LaneSet& set, const BySample& high, const BySample& low, BySample& level_out,
                  BySample& centre_out, unsigned n) {
    DetectorLanes<Peak, Range> d(set);
    for (unsigned k = 0; k < n; ++k) {
        _mm_store_ps(level_out[k], d.step(_mm_load_ps(high[k]), _mm_load_ps(low[k]), centre_out[k]));
    }
    d.store();
}

// Which detector kinds a lane set holds.
struct Kinds {
    bool peak = false;
    bool range = false;
};

inline Kinds kinds_of(const LaneSet& set) {
    Kinds k;
    for (unsigned l = 0; l < LANES; ++l) {
        if (set.detector[l] != nullptr) {
            (set.range[l] ? k.range : k.peak) = true;
        }
    }
    return k;
}

// Levels by sample into drives 1 / max(level, floor) by lane, and the centres
// (range lanes) by lane. Rows n..rounded of level and centre must be written.
inline void drive_from_levels(BySample& level, const BySample& centre, bool range, LaneBlock& io, unsigned n,
                              float floor) {
    const unsigned rounded = (n + 3) & ~3u;
    const __m128 f = _mm_set1_ps(floor);
    const __m128 one = _mm_set1_ps(1.0f);
    for (unsigned k = 0; k < rounded; ++k) {
        // at_least: a > floor ? a : floor, so a NaN level gives the floor.
        const __m128 v = _mm_load_ps(level[k]);
        const __m128 bounded = select(_mm_cmpgt_ps(v, f), v, f);
        _mm_store_ps(level[k], _mm_div_ps(one, bounded));
    }
    to_lanes(level, io.drive, n);
    if (range) {
        to_lanes(centre, io.centre, n);
    }
}

// Runs the lanes' detectors over n samples and turns the levels into drives.
// Idle lanes and the rows past n are zeroed first, so that they compute nothing odd.
inline void follow_and_drive(const LaneSet& set, LaneBlock& io, unsigned n, float floor) {
    const Kinds kinds = kinds_of(set);
    if (!kinds.peak && !kinds.range) {
        return;
    }
    const unsigned rounded = (n + 3) & ~3u;
    for (unsigned l = 0; l < LANES; ++l) {
        const unsigned from = set.detector[l] != nullptr ? n : 0;
        for (unsigned k = from; k < rounded; ++k) {
            io.high[l][k] = 0.0f;
            io.low[l][k] = 0.0f;
        }
    }
    alignas(16) BySample high, low, level, centre;
    to_samples(io.high, high, n);
    to_samples(io.low, low, n);
    for (unsigned k = n; k < rounded; ++k) {
        _mm_store_ps(level[k], _mm_setzero_ps());
        _mm_store_ps(centre[k], _mm_setzero_ps());
    }
    if (kinds.peak && kinds.range) {
        follow_lanes<true, true>(set, high, low, level, centre, n);
    } else if (kinds.peak) {
        follow_lanes<true, false>(set, high, low, level, centre, n);
    } else {
        follow_lanes<false, true>(set, high, low, level, centre, n);
    }
    drive_from_levels(level, centre, kinds.range, io, n, floor);
}

}  // namespace
}  // namespace qzr_free::dsp::detail
