/*
 * Runs one block of audio: control port values reach the engine first, then each connected output
 * receives its input and the engine processes those outputs in place. The value array passed in
 * doubles as the memory of what the engine last took, so later blocks send only differences.
 */
#include "processor.hpp"

#include <algorithm>

#include <loomcanvas/plugin/copy_through.hpp>
#include <loomcanvas/plugin/engine_start.hpp>
#include <loomcanvas/plugin/host_value.hpp>

namespace loomcanvas::lv2 {

Processor::Processor(std::unique_ptr<bridge::Engine> engine, std::span<const model::ParamSpec> table,
                     std::span<float> values)
    : m_engine(std::move(engine)), m_table(table), m_values(values) {}

void Processor::take_controls(const Ports& ports) noexcept {
    const std::size_t count = std::min({m_table.size(), m_values.size(), ports.params.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const float* port = ports.params[i];
        if (!port) continue;
        const auto value = plugin::port_value(m_table[i], *port);
        if (!value || (!m_fresh && *value == m_values[i])) continue;
        m_values[i] = *value;
        // While fresh, values are only recorded; start_engine below hands over the whole array at
        // once.
        if (!m_fresh) m_engine->set_param(std::uint32_t(i), *value);
    }
    // The first block after activate starts from the values as they stand, as
    // a CLAP engine starts from its parameters: every smoothed value at its target.
    if (m_fresh) {
        plugin::start_engine(*m_engine, m_values);
        m_fresh = false;
    }
}

void Processor::run(const Ports& ports, std::uint32_t frames) noexcept {
    take_controls(ports);
    std::array<std::span<float>, 2> channels{};
    std::size_t taken = 0;
    for (std::size_t c = 0; c < 2; ++c) {
        float* out = ports.out[c];
        if (!out) continue;
        plugin::copy_through(ports.in[c], out, frames);
        // Connected outputs are packed to the front: with only out[1] connected, channels[0] is
        // that output and taken is 1.
        channels[taken++] = std::span<float>(out, frames);
    }
    // A block of zero frames still takes the controls and starts a fresh engine, but skips
    // processing.
    if (taken > 0 && frames > 0) m_engine->process(std::span<const std::span<float>>(channels.data(), taken));
}

void silence(const Ports& ports, std::uint32_t frames) noexcept {
    for (float* out : ports.out) {
        if (out) std::fill_n(out, frames, 0.0f);
    }
}

}  // namespace loomcanvas::lv2
