#include "resample.hpp"

#include <algorithm>
#include <cmath>

namespace kit {

std::vector<float> resample(const std::vector<float>& samples, int from, int to) {
    if (from == to || samples.empty()) return samples;
    constexpr int HALF = 24;  // taps either side of the output instant
    constexpr double PI = 3.14159265358979323846;
    const double step = double(from) / double(to);
    // The cut-off as a fraction of the input rate: 0.45 of the lower rate.
    const double cutoff = 0.45 * std::min(1.0, double(to) / double(from));
    const auto frames = std::size_t(double(samples.size()) / step);
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = double(i) * step;
        const auto centre = std::ptrdiff_t(std::floor(at));
        double sum = 0.0;
        for (std::ptrdiff_t k = centre - HALF + 1; k <= centre + HALF; ++k) {
            if (k < 0 || k >= std::ptrdiff_t(samples.size())) continue;
            const double x = at - double(k);
            const double arg = 2.0 * PI * cutoff * x;
            const double sinc = std::fabs(x) < 1e-9 ? 2.0 * cutoff : std::sin(arg) / (PI * x);
            const double window = 0.5 + 0.5 * std::cos(PI * x / HALF);  // Hann over the taps
            sum += double(samples[std::size_t(k)]) * sinc * window;
        }
        out[i] = float(sum);
    }
    return out;
}

}  // namespace kit
