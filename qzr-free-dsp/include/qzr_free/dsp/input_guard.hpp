#pragma once

#include <emmintrin.h>

namespace qzr_free::dsp {

// The largest input magnitude passed on unchanged (about +600 dBFS). Above it the
// recursive filters could overflow, and an infinite or not-a-number state would
// stay in them for good.
inline constexpr float INPUT_LIMIT = 1e30f;

namespace detail {
void repair_input(float* samples, unsigned n);
}

// Makes a slice safe for recursive filters before it reaches any state: NaN and
// infinite samples become 0 and finite samples beyond +-INPUT_LIMIT are limited to
// it; every other sample keeps its bits. The common case costs one packed compare
// per four samples; the repair runs only when a sample needs it. Returns whether
// anything changed. Real-time safe.
inline bool guard_input(float* samples, unsigned n) {
    const __m128 limit = _mm_set1_ps(INPUT_LIMIT);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    // "Not below or at the limit" also holds for NaN.
    __m128 bad = _mm_setzero_ps();
    unsigned k = 0;
    for (; k + 4 <= n; k += 4) {
        bad = _mm_or_ps(bad, _mm_cmpnle_ps(_mm_and_ps(_mm_loadu_ps(samples + k), magnitude), limit));
    }
    for (; k < n; ++k) {
        bad = _mm_or_ps(bad, _mm_cmpnle_ss(_mm_and_ps(_mm_load_ss(samples + k), magnitude), limit));
    }
    if (_mm_movemask_ps(bad) == 0) {
        return false;
    }
    detail::repair_input(samples, n);
    return true;
}

}  // namespace qzr_free::dsp
