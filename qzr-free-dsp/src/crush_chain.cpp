/*
 * Holds the control side of a crush chain and picks the vector build that runs its sample loops.
 * At each tick the smoothed settings move on, and the crush power, grids, hardness and detector
 * release follow from them. Block calls given no build ask for the widest one, and the
 * single-chain calls wrap themselves as a group of one, so both end in the same switch over SSE2,
 * AVX2 and AVX-512.
 */
#include <qzr_free/dsp/crush_chain.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <qzr_free/dsp/power.hpp>

#include "chain_paths.hpp"
#include "chain_runner.hpp"
#include "split_runner.hpp"
#include "cpu.hpp"
#include "simd_sse2.hpp"

namespace qzr_free::dsp {

namespace {

// fmax and fmin pass over a NaN operand, so a NaN v becomes lo.
float limited(float v, float lo, float hi) { return std::fmin(std::fmax(v, lo), hi); }

}  // namespace

Chain::Chain(float sample_rate) : m_sample_rate(sample_rate) {
    // The attack constant is 0.5 ms: at 48000 Hz that is 24 samples, so the factor is e^(-1/24),
    // about 0.959. The tiny floor keeps the division finite for a zero or NaN rate.
    const float attack = exponential(-1.0f / detail::at_least(0.0005f * sample_rate, 1.1754944e-38f));
    // Falls to one tenth over 115 ms, which is 5520 samples at 48000 Hz. This holds until a tick
    // applies the decay setting.
    const float release = power(0.1f, 1.0f / detail::at_least(0.115f * sample_rate, 1.0f));
    for (Detector* d : {&m_ch0, &m_ch1}) {
        d->attack = attack;
        d->release = release;
        d->range_release = release;
    }
    const float coef = control_coefficient(sample_rate);
    m_gain = Smoother(1.0f, coef);
    m_gamma = Smoother(0.0f, coef);
    m_bits = Smoother(4.0f, coef);
    m_smoothing = Smoother(0.0f, coef);
    m_mix = Smoother(1.0f, coef);
}

void Chain::tick() {
    // 10^0 is exactly 1, so unity gamma keeps the crush's shortcut. The power
    // and the grids only change with their settings.
    const float gamma = m_gamma.advance();
    // Written as a negated equality so that a NaN on either side also counts as a change. The
    // power is 10^gamma, limited by set_power to 0.1 to 10, so gamma beyond -1 or 1 has no further
    // effect.
    if (!(gamma == m_gamma_applied)) {
        m_prepared.set_power(power(10.0f, gamma));
        m_gamma_applied = gamma;
    }
    const float bits = m_bits.advance();
    if (!(bits == m_bits_applied)) {
        m_prepared.set_bits(bits);
        m_bits_applied = bits;
    }
    // Set on each tick without a change test, since it costs only a subtraction and a clamp.
    m_prepared.hardness = 1.0f - limited(m_smoothing.advance(), 0.0f, 1.0f);
    m_prepared.symmetric = m_symmetric;
    m_gain_ramp = m_gain.advance_ramp();
    m_mix_ramp = m_mix.advance_ramp();
    // The decay time is in seconds: 0.5 at 48000 Hz spreads the fall over 24000 samples. Times
    // shorter than one sample count as one, which makes the factor 0.1 per sample.
    if (m_decay_target != m_decay_applied || std::isnan(m_decay_applied)) {
        // The envelope falls to one tenth (-20 dB) over the decay time.
        const float release = power(0.1f, 1.0f / detail::at_least(m_sample_rate * m_decay_target, 1.0f));
        for (Detector* d : {&m_ch0, &m_ch1}) {
            d->release = release;
            d->range_release = release;
        }
        m_decay_applied = m_decay_target;
    }
}

// Clears the detectors' envelopes and ranges but keeps their attack and release factors.
void Chain::reset() {
    for (Smoother* s : {&m_gain, &m_gamma, &m_bits, &m_smoothing, &m_mix}) {
        s->jump();
    }
    for (Detector* d : {&m_ch0, &m_ch1}) {
        d->peak = 0.0f;
        d->range_max = 0.0f;
        d->range_min = 0.0f;
    }
    // NaN equals no target, so the next tick computes the release again even if the decay setting
    // has not moved.
    m_decay_applied = std::nanf("");
}

namespace detail {

void run_one_sse2(Chain* chains, unsigned count, float* const* samples, unsigned length, unsigned position) {
    run_one_group<Sse2>(chains, count, samples, length, position);
}

void run_two_sse2(Chain* chains, unsigned count, float* const* left, float* const* right, unsigned length,
                  unsigned position) {
    run_two_group<Sse2>(chains, count, left, right, length, position);
}

void split_run_one_sse2(const CrossoverSections& xo, Chain* chains, const float* in, float* const* dry,
                        float* const* wet, unsigned n, unsigned position) {
    SplitRunner<Sse2>::run_one(xo, chains, in, dry, wet, n, position);
}

}  // namespace detail

void Chain::run_one(std::span<Chain> chains, std::span<float* const> samples, std::uint32_t length,
                    std::uint32_t position) {
    run_one(chains, samples, length, position, detail::widest_build());
}

void Chain::run_two(std::span<Chain> chains, std::span<float* const> left, std::span<float* const> right,
                    std::uint32_t length, std::uint32_t position) {
    run_two(chains, left, right, length, position, detail::widest_build());
}

void Chain::run_one(std::span<Chain> chains, std::span<float* const> samples, std::uint32_t length,
                    std::uint32_t position, VectorBuild build) {
    // The shortest span sets the number of chains run, and surplus entries are left untouched.
    // Nothing here compares length with the buffers, so each must hold the samples the loops
    // reach.
    const auto count = static_cast<unsigned>(std::min(chains.size(), samples.size()));
    // The CPU must support the build passed in, because this switch does not test for it. SSE2
    // leaves the switch for the call below.
    switch (build) {
    case VectorBuild::Avx512: return detail::run_one_avx512(chains.data(), count, samples.data(), length, position);
    case VectorBuild::Avx2: return detail::run_one_avx2(chains.data(), count, samples.data(), length, position);
    case VectorBuild::Sse2: break;
    }
    detail::run_one_sse2(chains.data(), count, samples.data(), length, position);
}

void Chain::run_two(std::span<Chain> chains, std::span<float* const> left, std::span<float* const> right,
                    std::uint32_t length, std::uint32_t position, VectorBuild build) {
    const auto count = static_cast<unsigned>(std::min({chains.size(), left.size(), right.size()}));
    switch (build) {
    case VectorBuild::Avx512:
        return detail::run_two_avx512(chains.data(), count, left.data(), right.data(), length, position);
    case VectorBuild::Avx2: return detail::run_two_avx2(chains.data(), count, left.data(), right.data(), length, position);
    case VectorBuild::Sse2: break;
    }
    detail::run_two_sse2(chains.data(), count, left.data(), right.data(), length, position);
}

// The local pointer serves as a one-entry buffer list, so it has to outlive the call.
void Chain::run_one(std::span<float> samples, std::uint32_t position) {
    float* const s = samples.data();
    run_one(std::span<Chain>(this, 1), std::span<float* const>(&s, 1), static_cast<std::uint32_t>(samples.size()),
            position);
}

void Chain::run_two(std::span<float> left, std::span<float> right, std::uint32_t position) {
    float* const l = left.data();
    float* const r = right.data();
    // Unequal channels run to the shorter length: 512 left and 480 right samples process 480.
    const auto total = static_cast<std::uint32_t>(std::min(left.size(), right.size()));
    run_two(std::span<Chain>(this, 1), std::span<float* const>(&l, 1), std::span<float* const>(&r, 1), total,
            position);
}

}  // namespace qzr_free::dsp
