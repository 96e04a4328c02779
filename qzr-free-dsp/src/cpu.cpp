#include <qzr_free/dsp/vector_build.hpp>

#include "cpu.hpp"

namespace qzr_free::dsp {

namespace detail {

namespace {
// Checked once at start-up, before any audio runs.
const bool HAS_AVX2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
}  // namespace

bool cpu_has_avx2() { return HAS_AVX2; }

}  // namespace detail

bool vector_build_available(VectorBuild build) { return build == VectorBuild::Sse2 || detail::cpu_has_avx2(); }

}  // namespace qzr_free::dsp
