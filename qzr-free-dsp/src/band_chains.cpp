/*
 * Runs one channel through the crossover and its three chains in a single loop, choosing the
 * vector build on each call.
 */
#include <qzr_free/dsp/band_chains.hpp>

#include "chain_paths.hpp"
#include "cpu.hpp"

namespace qzr_free::dsp {

void split_and_run_one(ThreeBand& crossover, std::span<Chain, 3> chains, const float* in, float* const dry[3],
                       float* const wet[3], std::uint32_t n, std::uint32_t position) {
    split_and_run_one(crossover, chains, in, dry, wet, n, position, detail::widest_build());
}

// The named build must be one this CPU runs, since the choice is not checked here.
void split_and_run_one(ThreeBand& crossover, std::span<Chain, 3> chains, const float* in, float* const dry[3],
                       float* const wet[3], std::uint32_t n, std::uint32_t position, VectorBuild build) {
    // Pointers to the crossover's own filters, not copies of them.
    const CrossoverSections s = crossover.sections();
    switch (build) {
    case VectorBuild::Avx512: return detail::split_run_one_avx512(s, chains.data(), in, dry, wet, n, position);
    case VectorBuild::Avx2: return detail::split_run_one_avx2(s, chains.data(), in, dry, wet, n, position);
    // Leaves the switch, so a value outside the enum also ends in the baseline loop.
    case VectorBuild::Sse2: break;
    }
    detail::split_run_one_sse2(s, chains.data(), in, dry, wet, n, position);
}

}  // namespace qzr_free::dsp
