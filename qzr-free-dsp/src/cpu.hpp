#pragma once

namespace qzr_free::dsp::detail {

// Whether this CPU runs AVX2; checked once at start-up, before any audio runs.
[[nodiscard]] bool cpu_has_avx2();

}  // namespace qzr_free::dsp::detail
