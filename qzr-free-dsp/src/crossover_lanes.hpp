#pragma once

#include <qzr_free/dsp/crossover.hpp>

#include <emmintrin.h>

// The block splits' arithmetic, compiled once for SSE2 and once for AVX2 (where
// the same intrinsics become three-operand instructions, with fewer register
// copies). Only fields of the crossover's types are used here, never their
// inline functions, and everything has internal linkage, so no code built for
// AVX2 can stand in for the baseline's.
namespace qzr_free::dsp::detail {
namespace {

// Four sections in the lanes of SSE registers. Packed SSE arithmetic rounds like
// scalar code and every lane performs the scalar operations of SvfSection::step
// in the same order, so each lane gives the bits of its own section.
struct Lanes {
    __m128 a1, a2, a3, k, twice_k, ic1, ic2;
    SvfSection* sections[4];

    explicit Lanes(SvfSection* s0, SvfSection* s1, SvfSection* s2, SvfSection* s3) : sections{s0, s1, s2, s3} {
        alignas(16) float v[7][4] = {};
        for (unsigned l = 0; l < 4; ++l) {
            if (const SvfSection* s = sections[l]) {
                v[0][l] = s->a1;
                v[1][l] = s->a2;
                v[2][l] = s->a3;
                v[3][l] = s->k;
                v[4][l] = 2.0f * s->k;
                v[5][l] = s->ic1;
                v[6][l] = s->ic2;
            }
        }
        a1 = _mm_load_ps(v[0]);
        a2 = _mm_load_ps(v[1]);
        a3 = _mm_load_ps(v[2]);
        k = _mm_load_ps(v[3]);
        twice_k = _mm_load_ps(v[4]);
        ic1 = _mm_load_ps(v[5]);
        ic2 = _mm_load_ps(v[6]);
    }

    void store() const {
        alignas(16) float v[2][4];
        _mm_store_ps(v[0], ic1);
        _mm_store_ps(v[1], ic2);
        for (unsigned l = 0; l < 4; ++l) {
            if (SvfSection* s = sections[l]) {
                s->ic1 = v[0][l];
                s->ic2 = v[1][l];
            }
        }
    }

    // SvfSection::step; b and l receive band and low.
    [[gnu::always_inline]] void step(__m128 s, __m128& b, __m128& l) {
        const __m128 v = _mm_sub_ps(s, ic2);
        b = _mm_add_ps(_mm_mul_ps(a1, ic1), _mm_mul_ps(a2, v));
        l = _mm_add_ps(_mm_add_ps(ic2, _mm_mul_ps(a2, ic1)), _mm_mul_ps(a3, v));
        // b + b is 2 * b exactly, and an add is shorter than a multiply on
        // this loop-carried path.
        ic1 = _mm_sub_ps(_mm_add_ps(b, b), ic1);
        ic2 = _mm_sub_ps(_mm_add_ps(l, l), ic2);
    }
    // s - k * band - low
    [[nodiscard]] __m128 high_pass(__m128 s, __m128 b, __m128 l) const {
        return _mm_sub_ps(_mm_sub_ps(s, _mm_mul_ps(k, b)), l);
    }
    // s - 2 * k * band
    [[nodiscard]] __m128 all_pass(__m128 s, __m128 b) const { return _mm_sub_ps(s, _mm_mul_ps(twice_k, b)); }
};

inline void store_pair(float* a, float* b, __m128 v) {
    _mm_store_ss(a, v);
    _mm_store_ss(b, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1)));
}

// One sample's bands in vector lanes: Low in lane 0 of `low`, Mid in lane 0 of
// `mid`, High in lane 1 of `high`.
struct BandLanes {
    __m128 low, mid, high;
};

// One channel's sections form the four levels described below split_two_lanes; each
// level's sections share one register. The levels only feed forward, so the
// next sample's first level can start while this one's last is still running.
struct OneSplit {
    Lanes first, second, third, fourth;

    explicit OneSplit(const CrossoverSections& s)
        : first(s.low_split, nullptr, nullptr, nullptr), second(s.low_low_pass, s.low_high_pass, nullptr, nullptr),
          third(s.all_pass, s.high_split, nullptr, nullptr), fourth(s.high_low_pass, s.high_high_pass, nullptr, nullptr) {}

    // x in lane 0.
    [[gnu::always_inline]] BandLanes step(__m128 x) {
        __m128 b;
        __m128 l;
        first.step(x, b, l);
        // [l1, h1]
        const __m128 x2 = _mm_unpacklo_ps(l, first.high_pass(x, b, l));
        second.step(x2, b, l);
        // [ll, upper]
        const __m128 x3 = _mm_unpacklo_ps(l, _mm_shuffle_ps(second.high_pass(x2, b, l), l, _MM_SHUFFLE(1, 1, 1, 1)));
        third.step(x3, b, l);
        BandLanes out;
        out.low = third.all_pass(x3, b);
        // [l2, h2]
        const __m128 h = third.high_pass(x3, b, l);
        const __m128 x4 = _mm_unpacklo_ps(_mm_shuffle_ps(l, l, _MM_SHUFFLE(1, 1, 1, 1)),
                                          _mm_shuffle_ps(h, h, _MM_SHUFFLE(1, 1, 1, 1)));
        fourth.step(x4, b, l);
        out.mid = l;
        out.high = fourth.high_pass(x4, b, l);
        return out;
    }

    // [low, mid, high, high]
    static __m128 gathered(const BandLanes& v) {
        return _mm_shuffle_ps(_mm_unpacklo_ps(v.low, v.mid), v.high, _MM_SHUFFLE(1, 1, 1, 0));
    }

    void store() const {
        first.store();
        second.store();
        third.store();
        fourth.store();
    }
};

inline void split_one_lanes(const CrossoverSections& s, const float* in, float* low, float* mid, float* high,
                            unsigned n) {
    OneSplit split(s);
    for (unsigned i = 0; i < n; ++i) {
        const BandLanes v = split.step(_mm_load_ss(in + i));
        _mm_store_ss(low + i, v.low);
        _mm_store_ss(mid + i, v.mid);
        _mm_store_ss(high + i, _mm_shuffle_ps(v.high, v.high, _MM_SHUFFLE(1, 1, 1, 1)));
    }
    split.store();
}

// The sections form four levels, each level's inputs coming from the one before:
// the low split; the low pass and high pass behind it; the all-pass and the high
// split; the two sections behind the high split. Each level of both channels
// fills one register (the first one half of it).
inline void split_two_lanes(const CrossoverSections& a, const CrossoverSections& c, const float* const in[2],
                            float* const low[2], float* const mid[2], float* const high[2], unsigned n) {
    Lanes first(a.low_split, c.low_split, nullptr, nullptr);
    Lanes second(a.low_low_pass, c.low_low_pass, a.low_high_pass, c.low_high_pass);
    Lanes third(a.all_pass, c.all_pass, a.high_split, c.high_split);
    Lanes fourth(a.high_low_pass, c.high_low_pass, a.high_high_pass, c.high_high_pass);
    const float* __restrict in0 = in[0];
    const float* __restrict in1 = in[1];
    for (unsigned i = 0; i < n; ++i) {
        __m128 b;
        __m128 l;
        const __m128 x = _mm_unpacklo_ps(_mm_load_ss(in0 + i), _mm_load_ss(in1 + i));
        first.step(x, b, l);
        // [l1, l1, h1, h1]
        const __m128 x2 = _mm_movelh_ps(l, first.high_pass(x, b, l));
        second.step(x2, b, l);
        // [ll, ll, upper, upper]
        const __m128 x3 = _mm_shuffle_ps(l, second.high_pass(x2, b, l), _MM_SHUFFLE(3, 2, 1, 0));
        third.step(x3, b, l);
        store_pair(low[0] + i, low[1] + i, third.all_pass(x3, b));
        // [l2, l2, h2, h2]
        const __m128 x4 = _mm_shuffle_ps(l, third.high_pass(x3, b, l), _MM_SHUFFLE(3, 2, 3, 2));
        fourth.step(x4, b, l);
        store_pair(mid[0] + i, mid[1] + i, l);
        const __m128 h = fourth.high_pass(x4, b, l);
        store_pair(high[0] + i, high[1] + i, _mm_movehl_ps(h, h));
    }
    first.store();
    second.store();
    third.store();
    fourth.store();
}

}  // namespace
}  // namespace qzr_free::dsp::detail
