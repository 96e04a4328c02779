#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace loomcanvas::bridge {

// Bounded single-producer single-consumer ring of plain records. Head and tail
// count records forever (wrapping), so full and empty need no spare slot. A
// record is written before the tail that publishes it (release) and read after
// the tail is seen (acquire); the head hands the slot back the same way.
// Push and pop are wait-free and never allocate.
template <class T>
class Ring {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    // Allocates `capacity` slots; the only allocation of the ring.
    explicit Ring(std::size_t capacity)
        : m_slots(std::make_unique<T[]>(capacity == 0 ? 1 : capacity)), m_capacity(capacity) {}
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;

    [[nodiscard]] std::size_t capacity() const noexcept { return m_capacity; }

    // Producer only. False when the ring is full; the record is then not queued.
    bool push(const T& record) noexcept {
        const std::size_t tail = m_tail.load(std::memory_order_relaxed);
        const std::size_t head = m_head.load(std::memory_order_acquire);
        if (tail - head >= m_capacity) {
            return false;
        }
        m_slots[tail % m_capacity] = record;
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer only. Empty when nothing is queued.
    std::optional<T> pop() noexcept {
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        const std::size_t tail = m_tail.load(std::memory_order_acquire);
        if (head == tail) {
            return std::nullopt;
        }
        const T record = m_slots[head % m_capacity];
        m_head.store(head + 1, std::memory_order_release);
        return record;
    }

    // Consumer only. Discards every queued record.
    void clear() noexcept { m_head.store(m_tail.load(std::memory_order_acquire), std::memory_order_release); }

private:
    // Indices on their own cache lines so the two threads don't share one.
    alignas(64) std::atomic<std::size_t> m_head{0};
    alignas(64) std::atomic<std::size_t> m_tail{0};
    alignas(64) std::unique_ptr<T[]> m_slots;
    std::size_t m_capacity;
};

template <class T>
class RingConsumer;

// The producing end of a shared ring; one thread at a time.
template <class T>
class RingProducer {
public:
    explicit RingProducer(std::shared_ptr<Ring<T>> ring) noexcept : m_ring(std::move(ring)) {}
    // Wait-free, real-time safe.
    bool push(const T& record) noexcept { return m_ring->push(record); }

private:
    std::shared_ptr<Ring<T>> m_ring;
};

// The consuming end of a shared ring; one thread at a time.
template <class T>
class RingConsumer {
public:
    explicit RingConsumer(std::shared_ptr<Ring<T>> ring) noexcept : m_ring(std::move(ring)) {}
    // Wait-free, real-time safe.
    std::optional<T> pop() noexcept { return m_ring->pop(); }
    // Wait-free, real-time safe.
    void clear() noexcept { m_ring->clear(); }

private:
    std::shared_ptr<Ring<T>> m_ring;
};

template <class T>
struct RingEnds {
    RingProducer<T> producer;
    RingConsumer<T> consumer;
};

// Allocates a ring of `capacity` records and returns its two ends.
template <class T>
RingEnds<T> make_ring(std::size_t capacity) {
    auto ring = std::make_shared<Ring<T>>(capacity);
    return {RingProducer<T>(ring), RingConsumer<T>(ring)};
}

}  // namespace loomcanvas::bridge
