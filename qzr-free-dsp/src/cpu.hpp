#pragma once

#include <qzr_free/dsp/vector_build.hpp>

namespace qzr_free::dsp::detail {

// Whether this CPU runs AVX2, and AVX-512 (F and DQ) with the operating system
// saving its registers; checked once at start-up, before any audio runs.
[[nodiscard]] bool cpu_has_avx2();
[[nodiscard]] bool cpu_has_avx512();

// The widest build this CPU runs.
[[nodiscard]] VectorBuild widest_build();

}  // namespace qzr_free::dsp::detail
