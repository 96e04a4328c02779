/*
 * Builds the state that both ends share: store and host words start at the defaults and no
 * parameter is marked dirty. Values are held as float bits, which the two getters turn back.
 */
#include <loomcanvas/bridge/native.hpp>

namespace loomcanvas::bridge::native {

// One dirty bit per parameter, rounded up to whole words: 64 parameters take one, 65 take two.
Shared::Shared(std::span<const float> defaults)
    : store(std::make_unique<std::atomic<std::uint32_t>[]>(defaults.size())),
      host(std::make_unique<std::atomic<std::uint32_t>[]>(defaults.size())),
      dirty(std::make_unique<std::atomic<std::uint64_t>[]>((defaults.size() + 63) / 64)),
      m_count(defaults.size()) {
    // Relaxed is enough while no other thread can reach the object.
    for (std::size_t i = 0; i < m_count; ++i) {
        store[i].store(to_bits(defaults[i]), std::memory_order_relaxed);
        host[i].store(to_bits(defaults[i]), std::memory_order_relaxed);
    }
    for (std::size_t w = 0; w < dirty_words(); ++w) {
        dirty[w].store(0, std::memory_order_relaxed);
    }
}

float Shared::store_value(std::size_t index) const noexcept { return from_bits(store_words().load(index)); }

float Shared::host_value(std::size_t index) const noexcept {
    return from_bits(WordSlice({host.get(), m_count}).load(index));
}

}  // namespace loomcanvas::bridge::native
