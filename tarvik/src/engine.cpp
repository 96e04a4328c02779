/*
 * Splits the audio into three bands, runs each through its own Chain and sums dry and wet bands
 * back into the caller's buffers. set_param() stores smoother targets or chain settings.
 * control_update() advances the smoothers once per block and leaves the ramps that sum() reads.
 * process() cuts a buffer at the block edges and passes the segments to run(), with
 * m_block_position carrying the place within a block from one call to the next. reset() makes the
 * smoothers jump to their targets.
 */
#include <tarvik/engine.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include <qzr_free/dsp/band_chains.hpp>
#include <qzr_free/dsp/input_guard.hpp>
#include <qzr_free/dsp/power.hpp>
#include <tarvik/params.hpp>

#include "band_sum.hpp"

namespace tarvik {

namespace {

using qzr_free::dsp::StereoMode;

constexpr float DEFAULT_LOW_CROSSOVER = 200.0f;
constexpr float DEFAULT_HIGH_CROSSOVER = 2500.0f;

// Rows of one band, in table order.
enum BandRow : unsigned {
    // set_param() finds a row as index % BAND_ROWS, so moving a name here without moving the row
    // in PARAMS would send values to the wrong setter.
    GAIN,
    AUTO_GAIN,
    GAMMA,
    BIT_DEPTH,
    SMOOTHING,
    CRUSH_MODE,
    BAND_MIX,
    LEVEL,
    ON,
    DETECT,
    DECAY,
};

// Positions in PARAMS, not its ids, which are one higher. The first global row is 33 because three
// bands of eleven rows come before it.
constexpr std::uint32_t LOW_XOVER = 33;
constexpr std::uint32_t HIGH_XOVER = 34;
constexpr std::uint32_t STEREO = 35;
constexpr std::uint32_t MIX = 36;
constexpr std::uint32_t SOLO = 37;

// A huge level would overflow to infinity, and an infinite target never leaves
// its smoother; the largest finite gain keeps it finite.
float decibels_to_gain(float db) {
    // 20 dB gives 10 to the power of 1, a gain of 10; -24 dB gives about 0.063.
    return std::fmin(qzr_free::dsp::power(10.0f, db / 20.0f), std::numeric_limits<float>::max());
}

}  // namespace

TarvikEngine::TarvikEngine(float sample_rate) : TarvikEngine(sample_rate, qzr_free::dsp::widest_vector_build()) {}

TarvikEngine::TarvikEngine(float sample_rate, qzr_free::dsp::VectorBuild build)
    : m_build(build),
      m_chains{qzr_free::dsp::Chain(sample_rate), qzr_free::dsp::Chain(sample_rate),
               qzr_free::dsp::Chain(sample_rate)},
      m_crossovers{qzr_free::dsp::ThreeBand(DEFAULT_LOW_CROSSOVER, DEFAULT_HIGH_CROSSOVER, sample_rate),
                   qzr_free::dsp::ThreeBand(DEFAULT_LOW_CROSSOVER, DEFAULT_HIGH_CROSSOVER, sample_rate)} {
    // The engine's own smoothers share this coefficient, since they all advance together, once per
    // control update.
    const float coef = qzr_free::dsp::control_coefficient(sample_rate);
    m_low_crossover = Smoother(DEFAULT_LOW_CROSSOVER, coef);
    m_high_crossover = Smoother(DEFAULT_HIGH_CROSSOVER, coef);
    for (BandOutput& b : m_bands) {
        b.level = Smoother(1.0f, coef);
        b.on = Smoother(1.0f, coef);
        b.solo = Smoother(1.0f, coef);
    }
    m_mix = Smoother(1.0f, coef);
    // The defaults go through set_param() so that they get the same unit conversion as later
    // values. For the smoothers this moves the targets alone; the current values stay at their
    // starting points until reset() or the control updates bring them over.
    for (std::uint32_t i = 0; i < PARAM_COUNT; ++i) {
        set_param(i, PARAMS[i].default_value);
    }
}

void TarvikEngine::set_param(std::uint32_t index, float v) noexcept {
    // A NaN or infinite target would stay in its smoother for good.
    if (!std::isfinite(v)) {
        return;
    }
    if (index < BANDS * BAND_ROWS) {
        // Index 14 gives band 14 / 11 = 1 and row 14 % 11 = 3, the bit depth of the middle band.
        const unsigned band = index / BAND_ROWS;
        qzr_free::dsp::Chain& chain = m_chains[band];
        switch (index % BAND_ROWS) {
        case GAIN: chain.set_gain(decibels_to_gain(v)); break;
        case AUTO_GAIN: chain.set_auto_gain(v >= 0.5f); break;
        case GAMMA: chain.set_gamma(v); break;
        case BIT_DEPTH: chain.set_bits(v); break;
        case SMOOTHING: chain.set_smoothing(v * 0.01f); break;
        case CRUSH_MODE: chain.set_symmetric(v >= 0.5f); break;
        case BAND_MIX: chain.set_mix(v * 0.01f); break;
        case LEVEL: m_bands[band].level.target = decibels_to_gain(v); break;
        case ON: m_bands[band].on.target = v >= 0.5f ? 1.0f : 0.0f; break;
        case DETECT: chain.set_range_detect(v >= 0.5f); break;
        case DECAY: chain.set_decay(v * 0.001f); break;
        default: break;
        }
        return;
    }
    switch (index) {
    case LOW_XOVER: m_low_crossover.target = v; break;
    case HIGH_XOVER: m_high_crossover.target = v; break;
    case STEREO: {
        // Rounding comes first because the value is a float: 0.6 counts as 1 and selects Separate.
        // Whatever is neither 0 nor 1 after rounding becomes Linked.
        const float m = std::round(v);
        const StereoMode mode = m == 0.0f ? StereoMode::Mono : (m == 1.0f ? StereoMode::Separate : StereoMode::Linked);
        for (qzr_free::dsp::Chain& chain : m_chains) chain.set_stereo_mode(mode);
        break;
    }
    case MIX: m_mix.target = v * 0.01f; break;
    case SOLO: {
        const float s = std::round(v);
        // 1 to 3 name a band and are stored from zero, so 2 becomes band 1; other values clear the
        // solo. The bands' solo targets are not touched here: control_update() and reset() derive
        // them from m_solo.
        if (s >= 1.0f && s <= 3.0f) {
            m_solo = static_cast<unsigned>(s) - 1;
        } else {
            m_solo.reset();
        }
        break;
    }
    default: break;  // past the table: ignored
    }
}

// With no solo set, every band passes; otherwise the chosen band gets 1 and the other two 0.
float TarvikEngine::solo_target(unsigned band) const {
    if (!m_solo) {
        return 1.0f;
    }
    return *m_solo == band ? 1.0f : 0.0f;
}

void TarvikEngine::reset() noexcept {
    for (unsigned b = 0; b < BANDS; ++b) {
        BandOutput& out = m_bands[b];
        // The target has to be refreshed before the jump, because a solo change is stored in
        // m_solo and not in the smoother.
        out.solo.target = solo_target(b);
        out.solo.jump();
        out.level.jump();
        out.on.jump();
    }
    m_mix.jump();
    m_low_crossover.jump();
    m_high_crossover.jump();
    for (qzr_free::dsp::ThreeBand& xo : m_crossovers) {
        // This must follow the jumps above. control_update() sets frequencies only when a smoother
        // moves during its own step, so it would miss a change made by jump() and the filters
        // would keep the old split points.
        xo.set_frequencies(m_low_crossover.current, m_high_crossover.current);
        xo.clear();
    }
    for (qzr_free::dsp::Chain& chain : m_chains) chain.reset();
    // A position at the block's end makes the next process() call start with a control update,
    // which replaces the ramps left from before the reset.
    m_block_position = BLOCK;
}

// Runs once at the start of each block, before its first frame is processed, so that the ramps are
// ready for the whole block.
void TarvikEngine::control_update() {
    const float low_before = m_low_crossover.current;
    const float high_before = m_high_crossover.current;
    const float low = m_low_crossover.advance();
    const float high = m_high_crossover.advance();
    // Once both crossovers have settled, advancing returns the same values and the filters keep
    // their frequencies.
    if (low != low_before || high != high_before) {
        for (qzr_free::dsp::ThreeBand& xo : m_crossovers) xo.set_frequencies(low, high);
    }
    for (qzr_free::dsp::Chain& chain : m_chains) chain.tick();
    for (unsigned b = 0; b < BANDS; ++b) {
        BandOutput& out = m_bands[b];
        out.level_ramp = out.level.advance_ramp();
        out.on_ramp = out.on.advance_ramp();
        // Set just before the solo ramp is made, so a solo change takes effect in this very block.
        out.solo.target = solo_target(b);
        out.solo_ramp = out.solo.advance_ramp();
    }
    m_mix_ramp = m_mix.advance_ramp();
}

void TarvikEngine::process(std::span<const std::span<float>> channels) noexcept {
    if (channels.empty()) {
        return;
    }
    std::size_t frames = channels[0].size();
    // The shortest channel sets the length, so no channel is read past its end. Channels after the
    // second count here but are not processed.
    for (const std::span<float>& c : channels) frames = std::min(frames, c.size());
    float* left = channels[0].data();
    float* right = channels.size() >= 2 ? channels[1].data() : nullptr;
    std::size_t done = 0;
    while (done < frames) {
        if (m_block_position == BLOCK) {
            control_update();
            m_block_position = 0;
        }
        // A segment ends at the buffer's end or the block's end, whichever comes first. With
        // 32-frame blocks, 100 frames from a block start run as 32, 32, 32 and 4; the next call
        // then begins with at most 28.
        const unsigned n = static_cast<unsigned>(std::min<std::size_t>(frames - done, BLOCK - m_block_position));
        run(left + done, right ? right + done : nullptr, m_block_position, n);
        m_block_position += n;
        done += n;
    }
}

// Gathers the ramps and both band buffers, then writes the result over outs. The position tells
// the summing code where in the block this segment starts, so a block split over two calls
// continues its ramps.
void TarvikEngine::sum(float* const* outs, unsigned channels, unsigned position, unsigned n) {
    detail::SumInput in;
    for (unsigned b = 0; b < BANDS; ++b) {
        in.solo[b] = m_bands[b].solo_ramp;
        in.level[b] = m_bands[b].level_ramp;
        in.on[b] = m_bands[b].on_ramp;
    }
    in.mix = m_mix_ramp;
    in.dry = m_dry;
    in.wet = m_wet;
    switch (m_build) {
    // A block's 32 frames fill only two AVX-512 vectors; that build measured no
    // faster than AVX2's here.
    case qzr_free::dsp::VectorBuild::Avx512:
    case qzr_free::dsp::VectorBuild::Avx2: return detail::sum_bands_avx2(in, outs, channels, position, n);
    case qzr_free::dsp::VectorBuild::Sse2: break;
    }
    detail::sum_bands_sse2(in, outs, channels, position, n);
}

void TarvikEngine::run(float* left, float* right, unsigned position, unsigned n) {
    // One bad sample would otherwise stay in the crossover's integrators until the
    // next reset. The buffers are processed in place, so they are repaired in place.
    qzr_free::dsp::guard_input(left, n);
    // A null right pointer means one channel, and each use below depends on that test.
    if (right) qzr_free::dsp::guard_input(right, n);
    float* const dry[2][BANDS] = {{m_dry[0][0], m_dry[0][1], m_dry[0][2]}, {m_dry[1][0], m_dry[1][1], m_dry[1][2]}};
    float* const wet[2][BANDS] = {{m_wet[0][0], m_wet[0][1], m_wet[0][2]}, {m_wet[1][0], m_wet[1][1], m_wet[1][2]}};
    float* const outs[2] = {left, right};
    if (right) {
        // Two channels run the crossover and the detectors in separate loops: with
        // both channels' bands the crossover loop alone keeps the CPU busy, and
        // fusing the detectors in added more work than it overlapped.
        const float* const in[2] = {left, right};
        float* const low[2] = {dry[0][0], dry[1][0]};
        float* const mid[2] = {dry[0][1], dry[1][1]};
        float* const high[2] = {dry[0][2], dry[1][2]};
        qzr_free::dsp::ThreeBand::split_two(m_crossovers[0], m_crossovers[1], in, low, mid, high, n, m_build);
        // The chains work in place on the wet copy, which leaves the dry bands intact for the mix
        // in sum().
        for (unsigned c = 0; c < 2; ++c) {
            for (unsigned band = 0; band < BANDS; ++band) std::copy_n(m_dry[c][band], n, m_wet[c][band]);
        }
        qzr_free::dsp::Chain::run_two(m_chains, wet[0], wet[1], n, position, m_build);
        sum(outs, 2, position, n);
    } else {
        // One channel uses the first crossover alone; the dry and wet buffers are filled in a
        // single call.
        qzr_free::dsp::split_and_run_one(m_crossovers[0], m_chains, left, dry[0], wet[0], n, position, m_build);
        sum(outs, 1, position, n);
    }
}

}  // namespace tarvik
