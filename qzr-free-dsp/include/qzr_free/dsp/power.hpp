#pragma once

namespace qzr_free::dsp {

// base raised to exponent, for non-negative bases and exponents between -10 and
// 10 (the crush's gamma range and beyond), within one ulp of the exactly rounded result;
// larger exponents widen the error in proportion. Division-free, in double
// precision with the same sequence of operations on every path, so the result
// has the same bits on every x86-64 CPU, in the scalar form and in the block
// form. A zero base gives 0, an infinite one infinity, a negative or NaN one
// NaN; a base of 1 or a zero exponent gives exactly 1; results below the
// smallest float become subnormal or 0 as rounding gives (or 0 under
// flush-to-zero). Real-time safe.
[[nodiscard]] float power(float base, float exponent);

// e raised to x for finite x, within one ulp of the exactly rounded result and
// with the same bits on every x86-64 CPU. Real-time safe.
[[nodiscard]] float exponential(float x);

// out[k] = power(base[k], exponent) for k < n; out may be base. Runs the widest
// vector path this CPU has, each giving the bits of `power`. Real-time safe.
[[gnu::access(read_only, 1, 4)]] void power_block(const float* base, float exponent, float* out, unsigned n);

// The vector paths, for checking that they agree.
enum class PowerPath { Sse2, Avx2, Avx512 };
[[nodiscard]] bool power_path_available(PowerPath path);
// As power_block, through the given path; it must be available.
void power_block(const float* base, float exponent, float* out, unsigned n, PowerPath path);

}  // namespace qzr_free::dsp
