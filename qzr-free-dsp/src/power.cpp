#include <qzr_free/dsp/power.hpp>

#include <bit>
#include <cstdint>

#include "cpu.hpp"
#include "power_kernel.hpp"
#include "power_paths.hpp"
#include "simd_sse2.hpp"

namespace qzr_free::dsp {

namespace detail {

void power_block_sse2(const float* base, float exponent, float* out, unsigned n) {
    power_over<Sse2, 4, false>(base, exponent, out, n);
}

namespace {

// 2^z for the control-rate exponential, with a longer polynomial than the power
// function's (a degree-9 Chebyshev fit; relative error below 2e-13), so that its
// results are exactly rounded in practice. Plain double arithmetic, no fused
// multiply-add, the same bits on every CPU.
double exp2_precise(double z) {
    constexpr double EXP[] = {1.0000000000000135,    0.6931471805599462,    0.2402265069564034,
                              0.05550410866465167,   0.009618129193934313,  0.0013333558200794592,
                              0.0001540343375125101, 1.5252672924850737e-05, 1.325964524488711e-06,
                              1.0205905413765595e-07};
    constexpr double MAGIC = power_constants::ROUND_MAGIC;
    // As maxpd and minpd: a NaN takes the bound.
    const double above = z > -power_constants::Z_LIMIT ? z : -power_constants::Z_LIMIT;
    const double limited = above < power_constants::Z_LIMIT ? above : power_constants::Z_LIMIT;
    const double rounded = limited + MAGIC;
    const double f = limited - (rounded - MAGIC);
    double q = EXP[9];
    for (int k = 8; k >= 0; --k) q = q * f + EXP[k];
    const auto scale = std::bit_cast<double>((std::bit_cast<std::int64_t>(rounded) + 1023) << 52);
    return q * scale;
}

}  // namespace

}  // namespace detail

float power(float base, float exponent) {
    // One lane of the block paths.
    float out;
    detail::power_block_sse2(&base, exponent, &out, 1);
    return out;
}

float exponential(float x) {
    return static_cast<float>(detail::exp2_precise(static_cast<double>(x) * 1.4426950408889634));
}

void power_block(const float* base, float exponent, float* out, unsigned n) {
    if (detail::cpu_has_avx512()) {
        detail::power_block_avx512(base, exponent, out, n);
    } else if (detail::cpu_has_avx2()) {
        detail::power_block_avx2(base, exponent, out, n);
    } else {
        detail::power_block_sse2(base, exponent, out, n);
    }
}

bool power_path_available(PowerPath path) {
    switch (path) {
    case PowerPath::Sse2: return true;
    case PowerPath::Avx2: return detail::cpu_has_avx2();
    case PowerPath::Avx512: return detail::cpu_has_avx512();
    }
    return false;
}

void power_block(const float* base, float exponent, float* out, unsigned n, PowerPath path) {
    switch (path) {
    case PowerPath::Avx512: return detail::power_block_avx512(base, exponent, out, n);
    case PowerPath::Avx2: return detail::power_block_avx2(base, exponent, out, n);
    case PowerPath::Sse2: break;
    }
    detail::power_block_sse2(base, exponent, out, n);
}

}  // namespace qzr_free::dsp
