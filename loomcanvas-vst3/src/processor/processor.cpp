/*
 * Runs each audio block through the engine in slices, cut where parameter changes fall.
 * open_queues gathers the block's queues into m_cursors; process then picks the earliest pending
 * point, runs the audio before it, has apply pass the value on and has advance fetch the queue's
 * next point. What apply gives the engine it also stores in SharedValues, from which the
 * constructor seeds the engine and a reload refills it. The cursors are a member array, so reading
 * the queues allocates nothing.
 */
#include "processor.hpp"

#include <algorithm>
#include <cstring>

#include <loomcanvas/plugin/copy_through.hpp>
#include <loomcanvas/plugin/engine_start.hpp>

#include "../com.hpp"
#include "../params/normalized.hpp"

namespace loomcanvas::vst3 {
namespace {

// A VST3 object's table begins with the v3_funknown calls, so inheriting them puts `changes` at
// the right offset.
struct ParamChangesTable : v3_funknown {
    v3_param_changes changes;
};
struct QueueTable : v3_funknown {
    v3_param_value_queue queue;
};

}  // namespace

Processor::Processor(std::unique_ptr<bridge::Engine> engine, std::span<const model::ParamSpec> table,
                     const plugin::ParamIds& ids, const programs::Bank& bank, SharedValues& values)
    : m_engine(std::move(engine)), m_table(table), m_ids(ids), m_bank(bank), m_values(values) {
    std::vector<float> start(m_table.size());
    for (std::size_t i = 0; i < start.size(); ++i) start[i] = m_values.get(i);
    plugin::start_engine(*m_engine, start);
}

// Loads the next readable point into the cursor, or returns false when none is left. `next` moves
// on even when get_point fails, so a bad point is skipped: if the second of three fails, the calls
// yield the first, the third, then false.
bool Processor::advance(Cursor& cursor) noexcept {
    const auto& table = com::table_of<QueueTable>(cursor.queue);
    while (cursor.next < cursor.points) {
        std::int32_t offset = 0;
        double value = 0.0;
        const v3_result result = table.queue.get_point(cursor.queue, cursor.next++, &offset, &value);
        if (result != V3_OK) continue;
        cursor.offset = offset;
        cursor.value = value;
        return true;
    }
    return false;
}

// Fills the front of m_cursors, each cursor already holding its first point, and returns how many
// are open. Queues with an unknown id, a missing call or no readable point take no slot, so they
// do not count towards MAX_QUEUES.
std::size_t Processor::open_queues(v3_param_changes** changes) noexcept {
    if (!changes || !*changes) return 0;
    const auto& table = com::table_of<ParamChangesTable>(changes);
    if (!table.changes.get_param_count || !table.changes.get_param_data) return 0;
    const std::int32_t count = table.changes.get_param_count(changes);
    std::size_t open = 0;
    for (std::int32_t q = 0; q < count && open < MAX_QUEUES; ++q) {
        v3_param_value_queue** queue = table.changes.get_param_data(changes, q);
        if (!queue || !*queue) continue;
        const auto& queue_table = com::table_of<QueueTable>(queue);
        if (!queue_table.queue.get_param_id || !queue_table.queue.get_point_count || !queue_table.queue.get_point) {
            continue;
        }
        Cursor cursor;
        cursor.queue = queue;
        const v3_param_id id = queue_table.queue.get_param_id(queue);
        // An id outside the table is tried as a program change. `list` stays null for a table row,
        // which is how apply tells the two apart.
        if (const auto index = m_ids.index(id)) {
            cursor.index = *index;
        } else if (const auto* list = m_bank.list_of_param(id)) {
            cursor.list = list;
        } else {
            continue;
        }
        cursor.points = queue_table.queue.get_point_count(queue);
        if (advance(cursor)) m_cursors[open++] = cursor;
    }
    return open;
}

void Processor::apply(const Cursor& cursor) noexcept {
    if (cursor.list) {
        const auto program = programs::Bank::program_at(*cursor.list, cursor.value);
        if (!program) return;
        const std::vector<float>& values = cursor.list->values[*program];
        for (std::size_t i = 0; i < values.size() && i < m_table.size(); ++i) {
            m_engine->set_param(std::uint32_t(i), values[i]);
            m_values.set(i, values[i]);
        }
        return;
    }
    const auto value = params::plain_value(m_table[cursor.index], cursor.value);
    if (!value) return;
    m_engine->set_param(cursor.index, *value);
    m_values.set(cursor.index, *value);
}

void Processor::process(v3_process_data& data) noexcept {
    // Reloading before the queues are read lets this block's own changes override the loaded
    // state. The exchange pairs with the release in request_reload, so the relaxed reads see the
    // values stored before the request.
    if (m_values.take_reload()) {
        for (std::size_t i = 0; i < m_table.size(); ++i) m_engine->set_param(std::uint32_t(i), m_values.get(i));
    }
    const std::uint32_t frames = data.nframes > 0 ? std::uint32_t(data.nframes) : 0;

    std::array<float*, 2> taken{};
    std::uint32_t taken_count = 0;
    if (data.num_output_buses > 0 && data.outputs && data.outputs[0].channel_buffers_32) {
        v3_audio_bus_buffers& output = data.outputs[0];
        const v3_audio_bus_buffers* input = data.num_input_buses > 0 && data.inputs ? &data.inputs[0] : nullptr;
        // With a mono input and a stereo output this is 1, so the second output channel is given a
        // null source.
        const std::int32_t in_channels = input && input->channel_buffers_32 ? input->num_channels : 0;
        for (std::int32_t c = 0; c < output.num_channels && taken_count < 2; ++c) {
            float* out = output.channel_buffers_32[c];
            if (!out) continue;
            plugin::copy_through(c < in_channels ? input->channel_buffers_32[c] : nullptr, out, frames);
            taken[taken_count++] = out;
        }
        output.channel_silence_bitset = 0;
    }

    std::array<std::span<float>, 2> slices{};
    auto run = [&](std::uint32_t start, std::uint32_t end) noexcept {
        // Without an output channel just the audio is skipped; queued changes still reach the
        // engine and SharedValues.
        if (start >= end || taken_count == 0) return;
        for (std::uint32_t c = 0; c < taken_count; ++c) slices[c] = std::span<float>(taken[c] + start, end - start);
        m_engine->process(std::span<const std::span<float>>(slices.data(), taken_count));
    };

    // Every queue is read in step: the earliest pending point applies next, the
    // audio before its offset runs first, and points at one offset apply together.
    std::size_t open = open_queues(data.input_params);
    // With 64 frames and points at 10, 10 and 40, the runs are [0, 10), an empty one, [10, 40) and
    // finally [40, 64).
    std::uint32_t done = 0;
    while (open > 0) {
        std::size_t first = 0;
        for (std::size_t q = 1; q < open; ++q) {
            if (m_cursors[q].offset < m_cursors[first].offset) first = q;
        }
        Cursor& cursor = m_cursors[first];
        // An offset past the end becomes `frames`, so its change applies after this block's audio;
        // a negative one becomes 0.
        const std::uint32_t time = std::uint32_t(std::clamp<std::int64_t>(cursor.offset, 0, frames));
        // Points out of order from a faulty host never process a sample twice.
        run(done, time);
        done = std::max(done, time);
        apply(cursor);
        // The last open cursor takes the place of a finished one. Slot order is free to change,
        // since the search looks at every open cursor.
        if (!advance(cursor)) m_cursors[first] = m_cursors[--open];
    }
    run(done, frames);
}

void silence(v3_process_data& data) noexcept {
    if (data.num_output_buses <= 0 || !data.outputs) return;
    const std::uint32_t frames = data.nframes > 0 ? std::uint32_t(data.nframes) : 0;
    for (std::int32_t b = 0; b < data.num_output_buses; ++b) {
        v3_audio_bus_buffers& bus = data.outputs[b];
        if (!bus.channel_buffers_32) continue;
        for (std::int32_t c = 0; c < bus.num_channels; ++c) {
            if (bus.channel_buffers_32[c]) std::fill_n(bus.channel_buffers_32[c], frames, 0.0f);
        }
        // Set bits mark channels as silent, the opposite of the 0 that process writes.
        bus.channel_silence_bitset = ~std::uint64_t(0);
    }
}

}  // namespace loomcanvas::vst3
