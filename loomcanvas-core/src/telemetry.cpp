/*
 * Smooths peak levels for a meter and finds where a trace of samples should start. Ballistics
 * carries levels, held peaks and the last time from one update to the next, and its result says
 * whether a redraw is worthwhile. The trigger search keeps no state.
 */
#include <loomcanvas/core/telemetry.hpp>

#include <algorithm>
#include <cmath>

namespace loomcanvas::core {

namespace {

// Whether a shown dB value moved enough to be redrawn; two −∞ are equal.
bool moved(float before, float after) {
    if (before == after) return false;
    // Negated so that a NaN difference counts as moved.
    return !(std::fabs(before - after) < 0.05f);
}

}  // namespace

bool Ballistics::update(std::uint32_t peak_channels, std::array<float, 2> peaks, const MeterStyle& style,
                        double now) {
    // A clock that steps back must not make levels rise.
    const double dt = started ? std::max(0.0, (now - last_time) / 1000.0) : 0.0;
    started = true;
    last_time = now;

    const std::uint32_t before_channels = channels;
    const std::array<float, 2> before_level = level;
    const std::array<float, 2> before_hold = hold;

    // The channel count only grows, and stops at 2, the size of the arrays.
    channels = std::max(channels, std::min<std::uint32_t>(peak_channels, 2));
    const float below = style.floor - 1.0f;
    for (std::uint32_t c = 0; c < channels; ++c) {
        // A silent peak of 0 gives −∞ here, so the level just falls.
        const float d = 20.0f * std::log10(peaks[c]);
        const float fallen = level[c] - style.fall * static_cast<float>(dt);
        level[c] = std::isnan(d) ? fallen : std::max(d, fallen);
        if (hold[c] <= d) {
            hold[c] = d;
            hold_start[c] = now;
        } else if (now - hold_start[c] > style.hold_time) {
            // Only time past the end of the hold counts: with hold_time 1000, 1030 ms after the
            // peak and a 0.1 s step, the mark falls for 0.03 s.
            const double falling = std::min(dt, (now - hold_start[c] - style.hold_time) / 1000.0);
            hold[c] = std::max(level[c], hold[c] - static_cast<float>(falling) * style.hold_fall);
        }
        if (level[c] < below) level[c] = NEG_INF;
        if (hold[c] < below) hold[c] = NEG_INF;
    }

    bool changed = channels > before_channels;
    for (std::size_t c = 0; c < 2; ++c) {
        changed = changed || moved(before_level[c], level[c]) || moved(before_hold[c], hold[c]);
    }
    return changed;
}

namespace telemetry {

std::size_t trigger(std::span<const float> samples, std::size_t count, std::size_t window, float level) {
    count = std::min(count, samples.size());
    if (window >= count) return 0;
    const std::size_t last = count - window;
    std::size_t found = last;
    bool armed = false;
    for (std::size_t i = 1; i <= last; ++i) {
        const float before = samples[i - 1];
        if (before < -level) armed = true;
        if (armed && before < 0.0f && samples[i] >= 0.0f) {
            // Later crossings overwrite earlier ones, and each needs a new dip below -level first,
            // so small wobble around zero is ignored. With no crossing the result stays at last,
            // the latest start that leaves a full window.
            found = i;
            armed = false;
        }
    }
    return found;
}

}  // namespace telemetry

}  // namespace loomcanvas::core
