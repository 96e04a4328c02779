#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include <loomcanvas/bridge/engine.hpp>
#include <qzr_free/dsp/crossover.hpp>
#include <qzr_free/dsp/crush_chain.hpp>
#include <qzr_free/dsp/smoother.hpp>
#include <qzr_free/dsp/vector_build.hpp>

namespace tarvik {

// The product engine: splits each channel into Low, Mid and High, crushes each
// band with its own chain and sums the bands under level, on, solo and the global
// mix. Parameter changes are smoothed on a 32-sample control grid that continues
// across process calls, so the output does not depend on the host's block size.
class TarvikEngine final : public loomcanvas::bridge::Engine {
public:
    // Builds the engine at the table defaults; called at activate, allocates nothing
    // beyond the object itself. Its sample loops run the widest vector build this
    // CPU has; every build gives the same bits.
    explicit TarvikEngine(float sample_rate);
    // As above through the given build, which must be available (for checking
    // that the builds agree).
    TarvikEngine(float sample_rate, qzr_free::dsp::VectorBuild build);

    // Real-time safe: no allocation, lock or system call.
    void process(std::span<const std::span<float>> channels) noexcept override;
    // Stores a target (or a flag); takes effect at the next control update.
    // Non-finite values are ignored. Real-time safe.
    void set_param(std::uint32_t index, float value) noexcept override;
    // Clears all signal state and jumps every smoothed value to its target.
    // Real-time safe.
    void reset() noexcept override;

private:
    using Smoother = qzr_free::dsp::Smoother;
    using Ramp = qzr_free::dsp::Ramp;
    static constexpr unsigned BLOCK = qzr_free::dsp::CONTROL_BLOCK;
    static constexpr unsigned BANDS = 3;

    struct BandOutput {
        Smoother level;
        Ramp level_ramp;
        Smoother on;
        Ramp on_ramp;
        Smoother solo;
        Ramp solo_ramp;
    };

    void control_update();
    // n <= 32 frames at control-block offset `position`; right is null for mono.
    void run(float* left, float* right, unsigned position, unsigned n);
    // Sums the bands of the first `channels` channels into outs.
    void sum(float* const* outs, unsigned channels, unsigned position, unsigned n);
    [[nodiscard]] float solo_target(unsigned band) const;

    qzr_free::dsp::VectorBuild m_build;
    std::optional<unsigned> m_solo;
    std::array<qzr_free::dsp::Chain, BANDS> m_chains;
    std::array<qzr_free::dsp::ThreeBand, 2> m_crossovers;
    unsigned m_block_position = BLOCK;
    // [channel][band][frame]
    alignas(64) float m_dry[2][BANDS][BLOCK]{};
    alignas(64) float m_wet[2][BANDS][BLOCK]{};
    Smoother m_low_crossover;
    Smoother m_high_crossover;
    std::array<BandOutput, BANDS> m_bands;
    Smoother m_mix;
    Ramp m_mix_ramp;
};

}  // namespace tarvik
