/*
 * Holds the latest telemetry from a reader, with revision counts for the scope frame, engine
 * values, frame words and each meter, so that a change shows without comparing data. The
 * constructor makes one entry per meter control in the layout; update then pulls the scope first,
 * followed by engine values, frame and peaks, and feeds the peaks to the meters. The caller's time
 * paces both scope captures and meter ballistics.
 */
#include <loomcanvas/state/live.hpp>

#include <loomcanvas/bridge/fatal.hpp>

#include <algorithm>
#include <bit>
#include <string>

namespace loomcanvas {

Live::Live(const core::Layout& layout) : capture(CAPTURE, 0.0f) {
    // Reserved here so that taking captures never allocates.
    scope_frame.reserve(FRAME);
    for (const core::Control& control : layout.controls) {
        if (control.kind == core::ControlKind::Meter) {
            MeterEntry entry;
            entry.control = control.id;
            meters.push_back(entry);
        }
    }
}

const MeterEntry* Live::meter(core::ControlId control) const {
    const auto it = std::find_if(meters.begin(), meters.end(),
                                 [control](const MeterEntry& entry) { return entry.control == control; });
    // The result points into meters, so growing that vector would invalidate it.
    return it == meters.end() ? nullptr : &*it;
}

void Live::update_scope(bridge::TelemetryReader& reader, double now) {
    // The first capture is not held back; with a hold of 0.5, one taken at 10.0 blocks the next
    // until 10.5.
    if (scope_captured && now - capture_time < scope_style.capture_hold) return;
    if (!reader.scope(capture)) return;
    scope_captured = true;
    capture_time = now;
    ++capture_count;
    const std::size_t start = core::telemetry::trigger(capture, CAPTURE, FRAME, scope_style.trigger_level);
    // A later start would run the frame past the end of capture.
    if (start > CAPTURE - FRAME) {
        bridge::fatal("scope trigger " + std::to_string(start) + " leaves no full frame");
    }
    const auto shown = std::span<const float>(capture).subspan(start, FRAME);
    // Comparing bits lets an unchanged NaN count as equal; the size test comes first because
    // std::equal reads FRAME old samples.
    if (scope_frame.size() == FRAME && std::equal(shown.begin(), shown.end(), scope_frame.begin(),
                                                  [](float a, float b) {
                                                      return std::bit_cast<std::uint32_t>(a) ==
                                                             std::bit_cast<std::uint32_t>(b);
                                                  })) {
        return;
    }
    scope_frame.assign(shown.begin(), shown.end());
    ++scope_revision;
}

void Live::update(bridge::TelemetryReader& reader, double now) {
    update_scope(reader, now);

    const auto values = reader.engine_values();
    if (std::bit_cast<std::array<std::uint32_t, bridge::ENGINE_VALUES>>(values) !=
        std::bit_cast<std::array<std::uint32_t, bridge::ENGINE_VALUES>>(engine_values)) {
        engine_values = values;
        ++engine_values_revision;
    }

    if (reader.poll_frame()) {
        const auto frame = reader.frame();
        frame_words.assign(frame.begin(), frame.end());
        ++frame_words_revision;
    }

    peaks = reader.take_peaks();
    for (std::size_t pair = 0; pair < engine_peaks.size(); ++pair) {
        engine_peaks[pair] = reader.take_engine_peaks(pair);
    }

    for (MeterEntry& entry : meters) {
        // Runs on every update, even without new peaks, since the ballistics also depend on the
        // time.
        if (entry.ballistics.update(peaks.count, peaks.values, meter_style, now)) {
            entry.channels = entry.ballistics.channels;
            entry.levels = entry.ballistics.level;
            entry.holds = entry.ballistics.hold;
            ++entry.revision;
        }
    }
}

}  // namespace loomcanvas
