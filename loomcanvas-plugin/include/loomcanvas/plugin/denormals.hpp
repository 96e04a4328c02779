#pragma once

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#define LOOMCANVAS_HAS_MXCSR 1
#endif

namespace loomcanvas::plugin {

// Flushes denormal results to zero and treats denormal inputs as zero for the
// life of the guard, on top of the host's mode; the host's mode comes back on
// every return path. Real-time safe.
class DenormalGuard {
public:
#ifdef LOOMCANVAS_HAS_MXCSR
    static constexpr unsigned FTZ_DAZ = 0x8040;
    DenormalGuard() noexcept : m_saved(_mm_getcsr()) { _mm_setcsr(m_saved | FTZ_DAZ); }
    ~DenormalGuard() { _mm_setcsr(m_saved); }

private:
    unsigned m_saved;
#else
    DenormalGuard() noexcept = default;
#endif
public:
    DenormalGuard(const DenormalGuard&) = delete;
    DenormalGuard& operator=(const DenormalGuard&) = delete;
};

}  // namespace loomcanvas::plugin
