#pragma once

#include <qzr_free/dsp/crossover.hpp>
#include <qzr_free/dsp/crush_chain.hpp>

#include <emmintrin.h>

#include <cstdint>

#include "chain_runner.hpp"
#include "crossover_lanes.hpp"
#include "detector_lanes.hpp"

// One channel's crossover and the three band chains' detectors in one sample
// loop. Both are serial: each crossover section and each detector update waits
// for the one before, and one channel's crossover leaves most of the CPU idle.
// Run one after the other, the CPU idles through both; in one loop their chains
// of dependent operations overlap. Every value is computed by the same code as in
// the separate loops (OneSplit and DetectorLanes), so the bits are those of the
// separate runs. Like chain_runner.hpp, compiled once per build with its own
// `Build`.
namespace qzr_free::dsp::detail {

template <class Build>
struct SplitRunner {
    using Runner = ChainRunner<Build>;

    static constexpr unsigned BANDS = 3;

    // The crossover and, when the chains have detectors of these kinds, the
    // detectors, over n samples; `peak` marks the lanes fed |x|.
    template <bool Peak, bool Range>
    static void loop(OneSplit& split, const LaneSet& set, __m128 peak, const float* in, float* const* dry,
                     BySample& level, BySample& centre, unsigned n) {
        constexpr bool Any = Peak || Range;
        DetectorLanes<Peak || !Any, Range> detector(set);
        const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
        for (unsigned k = 0; k < n; ++k) {
            const BandLanes v = split.step(_mm_load_ss(in + k));
            _mm_store_ss(dry[0] + k, v.low);
            _mm_store_ss(dry[1] + k, v.mid);
            _mm_store_ss(dry[2] + k, _mm_shuffle_ps(v.high, v.high, _MM_SHUFFLE(1, 1, 1, 1)));
            if constexpr (Any) {
                const __m128 x = OneSplit::gathered(v);
                _mm_store_ps(level[k], detector.step(select(peak, _mm_and_ps(x, magnitude), x), x, centre[k]));
            }
        }
        if constexpr (Any) detector.store();
    }

    static void run_one(const CrossoverSections& xo, Chain* chains, const float* in, float* const* dry,
                        float* const* wet, unsigned n, unsigned position) {
        LaneSet set;
        alignas(16) std::uint32_t peak_lane[LANES] = {};
        for (unsigned i = 0; i < BANDS; ++i) {
            Chain& c = chains[i];
            if (!c.m_auto_gain) continue;
            Runner::use_lane(set, i, c.m_ch0, c.m_range_detect);
            peak_lane[i] = c.m_range_detect ? 0u : 0xFFFFFFFFu;
        }
        const __m128 peak = _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(peak_lane)));
        alignas(16) BySample level, centre;
        OneSplit split(xo);
        const Kinds kinds = kinds_of(set);
        if (kinds.peak && kinds.range) {
            loop<true, true>(split, set, peak, in, dry, level, centre, n);
        } else if (kinds.peak) {
            loop<true, false>(split, set, peak, in, dry, level, centre, n);
        } else if (kinds.range) {
            loop<false, true>(split, set, peak, in, dry, level, centre, n);
        } else {
            loop<false, false>(split, set, peak, in, dry, level, centre, n);
        }
        split.store();
        LaneBlock lanes;
        if (kinds.peak || kinds.range) {
            // The rows past n, as follow_and_drive leaves them.
            for (unsigned k = n; k < ((n + 3) & ~3u); ++k) {
                _mm_store_ps(level[k], _mm_setzero_ps());
                _mm_store_ps(centre[k], _mm_setzero_ps());
            }
            drive_from_levels(level, centre, kinds.range, lanes, n, DETECTOR_FLOOR);
        }
        const unsigned first = position + 1;
        for (unsigned b = 0; b < BANDS; ++b) {
            for (unsigned k = 0; k < n; ++k) wet[b][k] = dry[b][k];
            Work work;
            if (!chains[b].m_auto_gain) Runner::fill_gain(chains[b], work, n, first);
            Runner::finish_one(chains[b], wet[b], n, first, work, lanes, b);
        }
    }
};

}  // namespace qzr_free::dsp::detail
