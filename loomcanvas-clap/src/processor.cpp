/*
 * Runs the engine over one host block on the audio thread and keeps parameters in step between
 * host, editor link and engine. process checks the buffers, copies input to output and lets the
 * engine work in place on the output, cutting the block at event times so that changes land on
 * their sample. flush does the parameter part alone. The link is touched only while it is held,
 * and its tap gets the finished block last.
 */
#include "processor.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include <loomcanvas/clap/param_value.hpp>
#include <loomcanvas/plugin/copy_through.hpp>
#include <loomcanvas/plugin/denormals.hpp>
#include <loomcanvas/plugin/engine_start.hpp>

namespace loomcanvas::clap {
namespace {

// Either covers ports that offer both sample formats and ports without channels, which fit any
// partner.
enum class BufferKind { Invalid, Only32, Only64, Either };

// A missing port counts as a port with no channels.
BufferKind classify(const clap_audio_buffer* buffer) noexcept {
    if (!buffer || buffer->channel_count == 0) return BufferKind::Either;
    const bool has32 = buffer->data32 != nullptr;
    const bool has64 = buffer->data64 != nullptr;
    // Channels are promised here but neither format has an array for them.
    if (!has32 && !has64) return BufferKind::Invalid;
    if (has32) {
        // A channel array with a null channel in it cannot be used either.
        for (std::uint32_t c = 0; c < buffer->channel_count; ++c) {
            if (!buffer->data32[c]) return BufferKind::Invalid;
        }
    }
    if (has32 && has64) return BufferKind::Either;
    return has32 ? BufferKind::Only32 : BufferKind::Only64;
}

constexpr std::string_view INVALID_BUFFER =
    "Invalid port channels buffers: both the data32 and data64 pointers were null";
constexpr std::string_view MIXED_BUFFERS =
    "Invalid channel buffer pairing: attempted to read/write a 32-bit buffer and a 64-bit buffer together";
constexpr std::string_view EXPECTED_F32 = "expected f32 audio";

}  // namespace

// The ids are held by reference and the table as a span, so both must outlive the processor. The
// seed vector is allocated here, off the audio thread.
Processor::Processor(std::unique_ptr<bridge::Engine> engine, Link link, const plugin::ParamIds& ids,
                     std::span<const model::ParamSpec> table)
    : m_engine(std::move(engine)), m_link(std::move(link)), m_ids(ids), m_table(table) {
    std::vector<float> seed(m_table.size());
    // Read through m_link, because the link parameter has already been moved from.
    for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = m_link->engine_end().seed(std::uint32_t(i));
    plugin::start_engine(*m_engine, seed);
}

// An event that yields no parameter change is ignored. Otherwise the engine gets the value first,
// then the link is told what the host set.
void Processor::apply(const clap_event_header* event) noexcept {
    const auto change = param_value(event, m_ids, m_table);
    if (!change) return;
    m_engine->set_param(change->index, change->value);
    if (m_link) m_link->engine_end().publish_host(change->index, change->value);
}

void Processor::apply_events(const clap_input_events* in) noexcept {
    if (!in || !in->size || !in->get) return;
    const std::uint32_t count = in->size(in);
    for (std::uint32_t i = 0; i < count; ++i) apply(in->get(in, i));
}

void Processor::flush(const clap_input_events* in, const clap_output_events* out) noexcept {
    // The link goes before the host's events, here and in process, so a host change is the last
    // value the engine gets for a parameter.
    if (m_link) m_link->ui_to_host(m_table, out, m_engine.get());
    apply_events(in);
}

clap_process_status Processor::process(const clap_process& process, HostLog& log) noexcept {
    const plugin::DenormalGuard denormals;
    if (m_link) m_link->ui_to_host(m_table, process.out_events, m_engine.get());

    // Without any port there is nothing to render, but parameter events still have to reach the
    // engine.
    if (process.audio_inputs_count == 0 && process.audio_outputs_count == 0) {
        apply_events(process.in_events);
        return CLAP_PROCESS_CONTINUE;
    }

    // Only the first port on each side is used.
    const clap_audio_buffer* input = process.audio_inputs_count > 0 ? process.audio_inputs : nullptr;
    const clap_audio_buffer* output = process.audio_outputs_count > 0 ? process.audio_outputs : nullptr;
    const BufferKind in_kind = classify(input);
    const BufferKind out_kind = classify(output);
    if (in_kind == BufferKind::Invalid || out_kind == BufferKind::Invalid) {
        log.error(INVALID_BUFFER);
        return CLAP_PROCESS_ERROR;
    }
    // Tested before the plain 64-bit check so that a mixed pair gets its own message; 64-bit on
    // both sides falls through to the next one.
    if ((in_kind == BufferKind::Only32 && out_kind == BufferKind::Only64) ||
        (in_kind == BufferKind::Only64 && out_kind == BufferKind::Only32)) {
        log.error(MIXED_BUFFERS);
        return CLAP_PROCESS_ERROR;
    }
    // Past this point every port that has channels has a data32 array with no null channel in it,
    // which the unchecked indexing below relies on.
    if (in_kind == BufferKind::Only64 || out_kind == BufferKind::Only64) {
        log.error(EXPECTED_F32);
        return CLAP_PROCESS_ERROR;
    }

    const std::uint32_t frames = process.frames_count;
    const std::uint32_t in_channels = input ? input->channel_count : 0;
    const std::uint32_t out_channels = output ? output->channel_count : 0;
    std::array<float*, 2> taken{};
    std::uint32_t taken_count = 0;
    // Takes at most the first two output channels. With one input and two outputs, channel 0 is
    // copied from the input and channel 1 is given a null source; inputs without a matching output
    // are passed over.
    for (std::uint32_t c = 0; c < std::max(in_channels, out_channels) && taken_count < 2; ++c) {
        if (c >= out_channels) continue;
        float* out = output->data32[c];
        plugin::copy_through(c < in_channels ? input->data32[c] : nullptr, out, frames);
        taken[taken_count++] = out;
    }

    std::array<std::span<float>, 2> slices{};
    // Processes samples from start up to but not including end. An empty or backward range does
    // nothing, so callers need not check for one.
    auto run = [&](std::uint32_t start, std::uint32_t end) noexcept {
        if (start >= end || taken_count == 0) return;
        for (std::uint32_t c = 0; c < taken_count; ++c) slices[c] = std::span<float>(taken[c] + start, end - start);
        m_engine->process(std::span<const std::span<float>>(slices.data(), taken_count));
    };

    // Each event applies before the first sample of its time: the audio up to that
    // time runs first, so equal times apply together and late ones after all audio.
    const clap_input_events* in_events = process.in_events;
    const std::uint32_t event_count = (in_events && in_events->size && in_events->get) ? in_events->size(in_events) : 0;
    std::uint32_t done = 0;
    for (std::uint32_t i = 0; i < event_count; ++i) {
        const clap_event_header* event = in_events->get(in_events, i);
        // With 64 frames and events at 16, 16 and 100, the engine runs 0 to 16, both first events
        // apply, it runs 16 to 64, and the last event applies after the audio. A null event counts
        // as time 0.
        const std::uint32_t time = std::min(event ? event->time : 0u, frames);
        // Out-of-order times from a faulty host never process a sample twice.
        run(done, time);
        // Keeps done from moving back: an event at 8 after one at 16 runs nothing and leaves done
        // at 16.
        done = std::max(done, time);
        apply(event);
    }
    // Finishes the block, or runs all of it in one go when there were no events.
    run(done, frames);

    if (m_link) {
        // The last run left the slices on its own part of the block, so they are set back to the
        // full length for the tap.
        for (std::uint32_t c = 0; c < taken_count; ++c) slices[c] = std::span<float>(taken[c], frames);
        m_link->engine_end().tap().write_block(*m_engine,
                                               std::span<const std::span<float>>(slices.data(), taken_count));
    }
    return CLAP_PROCESS_CONTINUE_IF_NOT_QUIET;
}

}  // namespace loomcanvas::clap
