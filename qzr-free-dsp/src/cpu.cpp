#include <qzr_free/dsp/vector_build.hpp>

#include "cpu.hpp"

namespace qzr_free::dsp {

namespace detail {

namespace {
// Checked once at start-up, before any audio runs. The library's check also asks
// the operating system whether it saves the wider registers.
const bool HAS_AVX2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
const bool HAS_AVX512 = [] {
    __builtin_cpu_init();
    return HAS_AVX2 && __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512dq") != 0;
}();
}  // namespace

bool cpu_has_avx2() { return HAS_AVX2; }
bool cpu_has_avx512() { return HAS_AVX512; }

VectorBuild widest_build() {
    if (HAS_AVX512) return VectorBuild::Avx512;
    return HAS_AVX2 ? VectorBuild::Avx2 : VectorBuild::Sse2;
}

}  // namespace detail

VectorBuild widest_vector_build() { return detail::widest_build(); }

bool vector_build_available(VectorBuild build) {
    switch (build) {
    case VectorBuild::Sse2: return true;
    case VectorBuild::Avx2: return detail::cpu_has_avx2();
    case VectorBuild::Avx512: return detail::cpu_has_avx512();
    }
    return false;
}

}  // namespace qzr_free::dsp
