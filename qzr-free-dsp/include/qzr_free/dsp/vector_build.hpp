#pragma once

namespace qzr_free::dsp {

// The builds of the vector loops. Each gives the same bits; the widest one this
// CPU runs is chosen at start-up, and callers may name one to check that they agree.
enum class VectorBuild { Sse2, Avx2, Avx512 };

// Whether this CPU runs the build. Real-time safe.
[[nodiscard]] bool vector_build_available(VectorBuild build);
// The widest build this CPU runs. Real-time safe.
[[nodiscard]] VectorBuild widest_vector_build();

}  // namespace qzr_free::dsp
