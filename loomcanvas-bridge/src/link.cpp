/*
 * The editor's end of the bridge: a set value goes out both as a word in the shared store and as a
 * message in the ring, and host changes come back through dirty bits. The store takes the value
 * even when the ring is full, so a dropped message costs the notification and not the value.
 */
#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/bridge/link.hpp>

#include <algorithm>
#include <bit>
#include <string>

namespace loomcanvas::bridge {

UiLink::UiLink(std::shared_ptr<native::Shared> shared, RingProducer<Message> producer,
               TelemetryReader reader) noexcept
    : m_reader(std::move(reader)), m_shared(std::move(shared)), m_producer(std::move(producer)) {}

void UiLink::send(const Message& message) noexcept {
    native::Shared& shared = *m_shared;
    const bool indexed = message.kind == MessageKind::Set || message.kind == MessageKind::BeginGesture ||
                         message.kind == MessageKind::EndGesture;
    // Indices run from 0 to count() - 1; other message kinds pass without a check.
    if (indexed && message.index >= shared.count()) {
        fatal("editor message for parameter " + std::to_string(message.index) + " of " +
              std::to_string(shared.count()));
    }
    // Written before the push, so the value is in place whether or not the ring has room.
    if (message.kind == MessageKind::Set) {
        shared.store[message.index].store(to_bits(message.value), std::memory_order_release);
    }
    if (!m_producer.push(message)) {
        shared.dropped.fetch_add(1, std::memory_order_relaxed);
        shared.resync.store(true, std::memory_order_release);
    }
}

void UiLink::poll_host(HostValueFn callback) {
    native::Shared& shared = *m_shared;
    for (std::size_t w = 0; w < shared.dirty_words(); ++w) {
        // Clearing the word before reading `host` means a racing update is seen
        // now or at the next poll, never lost.
        std::uint64_t bits = shared.dirty[w].exchange(0, std::memory_order_acq_rel);
        while (bits != 0) {
            // Bit 3 of word 1 is parameter 67. The next line then clears the lowest set bit, so
            // the loop runs once per changed parameter.
            const auto index = static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits));
            bits &= bits - 1;
            callback(index, from_bits(shared.host[index].load(std::memory_order_acquire)));
        }
    }
}

void UiLink::load(std::span<const float> values) noexcept {
    native::Shared& shared = *m_shared;
    // Surplus values are ignored, and parameters without a value keep theirs.
    const std::size_t n = std::min(values.size(), shared.count());
    for (std::size_t i = 0; i < n; ++i) {
        shared.store[i].store(to_bits(values[i]), std::memory_order_relaxed);
    }
    // Raised last: its release makes the relaxed stores above visible to whoever acquires the
    // flag.
    shared.load.store(true, std::memory_order_release);
}

}  // namespace loomcanvas::bridge
