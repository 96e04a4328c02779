#pragma once

#include <loomcanvas/bridge/words.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace loomcanvas::bridge::native {

// The bridge block both ends share. Parameter values are f32 bit patterns in
// table order. `store` is written by the editor only, `host` and the dirty bits
// by the engine side only; the flags carry the hand-over (see Concurrency notes
// at each end).
struct Shared {
    // Allocates; `store` and `host` start as the defaults.
    explicit Shared(std::span<const float> defaults);
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // The editor's latest value of every parameter.
    std::unique_ptr<std::atomic<std::uint32_t>[]> store;
    // The latest value every parameter received from the host.
    std::unique_ptr<std::atomic<std::uint32_t>[]> host;
    // Bit i of word i / 64: host[i] changed since the editor last polled.
    std::unique_ptr<std::atomic<std::uint64_t>[]> dirty;
    // Editor messages lost because the ring was full.
    std::atomic<std::uint64_t> dropped{0};
    // A message was lost: the engine side must take the whole store and tell the host.
    std::atomic<bool> resync{false};
    // A bulk load is pending: the engine side must take the whole store.
    std::atomic<bool> load{false};

    // Parameter count N.
    [[nodiscard]] std::size_t count() const noexcept { return m_count; }
    // Number of dirty words, ceil(N / 64).
    [[nodiscard]] std::size_t dirty_words() const noexcept { return (m_count + 63) / 64; }

    // `store` as shared words (the view only borrows the block).
    [[nodiscard]] WordSlice store_words() const noexcept { return WordSlice({store.get(), m_count}); }
    // Index-checked reads of one value; real-time safe.
    [[nodiscard]] float store_value(std::size_t index) const noexcept;
    [[nodiscard]] float host_value(std::size_t index) const noexcept;

private:
    std::size_t m_count;
};

}  // namespace loomcanvas::bridge::native
