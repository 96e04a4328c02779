/*
 * Makes every sample finite and within INPUT_LIMIT, in place, keeping the sign of those it limits.
 */
#include <qzr_free/dsp/input_guard.hpp>

#include <cmath>

namespace qzr_free::dsp::detail {

void repair_input(float* samples, unsigned n) {
    for (unsigned k = 0; k < n; ++k) {
        const float x = samples[k];
        // Tested first, so an infinity becomes 0 and not the limit.
        if (!std::isfinite(x)) {
            samples[k] = 0.0f;
        } else if (std::fabs(x) > INPUT_LIMIT) {
            samples[k] = std::copysign(INPUT_LIMIT, x);
        }
    }
}

}  // namespace qzr_free::dsp::detail
