#pragma once

#include <cstdint>
#include <span>

#include <qzr_free/dsp/crossover.hpp>
#include <qzr_free/dsp/crush_chain.hpp>
#include <qzr_free/dsp/vector_build.hpp>

namespace qzr_free::dsp {

// Splits a channel into Low, Mid and High and crushes band b with chains[b], for
// n <= 32 frames at control-block offset `position`: dry[b] receives the band,
// wet[b] the chain's output. The result has the bits of ThreeBand::split_block,
// then Chain::run_one on copies of the bands, but the crossover's sections and
// the detectors run in one loop, so that their chains of dependent operations
// overlap. Real-time safe.
void split_and_run_one(ThreeBand& crossover, std::span<Chain, 3> chains, const float* in, float* const dry[3],
                       float* const wet[3], std::uint32_t n, std::uint32_t position);

// As above through the given build, which must be available.
void split_and_run_one(ThreeBand& crossover, std::span<Chain, 3> chains, const float* in, float* const dry[3],
                       float* const wet[3], std::uint32_t n, std::uint32_t position, VectorBuild build);

}  // namespace qzr_free::dsp
