#include <qzr_free/dsp/vector_build.hpp>

#include "cpu.hpp"

namespace qzr_free::dsp {

namespace detail {

namespace {

struct Features {
    bool avx2;
    bool avx512;
};

// Checked on first use; the library's check also asks the operating system
// whether it saves the wider registers. A function's own static, so that other
// files' start-up code (benchmark registration, say) sees the real answer.
const Features& features() {
    static const Features f = [] {
        __builtin_cpu_init();
        const bool avx2 = __builtin_cpu_supports("avx2") != 0;
        return Features{avx2, avx2 && __builtin_cpu_supports("avx512f") != 0 &&
                                  __builtin_cpu_supports("avx512dq") != 0};
    }();
    return f;
}

// And once at start-up, so that the audio thread never runs the first check.
[[maybe_unused]] const Features& CHECKED_AT_START_UP = features();

}  // namespace

bool cpu_has_avx2() { return features().avx2; }
bool cpu_has_avx512() { return features().avx512; }

VectorBuild widest_build() {
    const Features& f = features();
    if (f.avx512) return VectorBuild::Avx512;
    return f.avx2 ? VectorBuild::Avx2 : VectorBuild::Sse2;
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
