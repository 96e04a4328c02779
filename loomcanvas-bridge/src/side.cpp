/*
 * The engine's end of the bridge: it pops editor messages, passes host changes to the editor and
 * keeps its own plain copy of the values. publish_host feeds UiLink::poll_host, while seed,
 * take_load and take_resync look at the flags that UiLink::load and a failed push in UiLink::send
 * raise. bridge_with_frame builds both ends over one shared state.
 */
#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/bridge/side.hpp>

#include <string>

namespace loomcanvas::bridge {
namespace {

void check_index(std::uint32_t index, std::size_t count) noexcept {
    if (index >= count) {
        fatal("engine end parameter " + std::to_string(index) + " of " + std::to_string(count));
    }
}

}  // namespace

EngineEnd::EngineEnd(std::shared_ptr<native::Shared> shared, RingConsumer<Message> consumer,
                     std::vector<float> values, TelemetryTap tap) noexcept
    : m_shared(std::move(shared)), m_consumer(std::move(consumer)), m_values(std::move(values)),
      m_tap(std::move(tap)) {}

// Parameter 67 sets bit 3 of dirty word 1. Changes made between two polls share that bit, so the
// editor may skip the values in between.
void EngineEnd::publish_host(std::uint32_t index, float value) noexcept {
    check_index(index, m_values.size());
    native::Shared& shared = *m_shared;
    m_values[index] = value;
    shared.host[index].store(to_bits(value), std::memory_order_release);
    // The release on the bit publishes the value written above.
    shared.dirty[index / 64].fetch_or(std::uint64_t{1} << (index % 64), std::memory_order_acq_rel);
}

// While a load is pending, the store answers instead of m_values. The flag is only read here and
// stays up for take_load.
float EngineEnd::seed(std::uint32_t index) const noexcept {
    check_index(index, m_values.size());
    if (m_shared->load.load(std::memory_order_acquire)) {
        return from_bits(m_shared->store[index].load(std::memory_order_acquire));
    }
    return m_values[index];
}

// Reads and clears in one step, so a load requested meanwhile shows up in this call or the next.
bool EngineEnd::take_load() noexcept { return m_shared->load.exchange(false, std::memory_order_acq_rel); }

bool EngineEnd::take_resync() noexcept { return m_shared->resync.exchange(false, std::memory_order_acq_rel); }

std::optional<Message> EngineEnd::pop() noexcept { return m_consumer.pop(); }

void EngineEnd::drain() noexcept { m_consumer.clear(); }

Bridge bridge_with_frame(std::span<const float> defaults, std::size_t capacity, std::size_t frame_words) {
    auto shared = std::make_shared<native::Shared>(defaults);
    auto ring = make_ring<Message>(capacity);
    auto telemetry = telemetry_with_frame(frame_words);
    // Each end holds its own reference to the shared state, so either may be destroyed first.
    return Bridge{
        UiLink(shared, std::move(ring.producer), std::move(telemetry.reader)),
        EngineEnd(shared, std::move(ring.consumer), std::vector<float>(defaults.begin(), defaults.end()),
                  std::move(telemetry.tap)),
    };
}

}  // namespace loomcanvas::bridge
