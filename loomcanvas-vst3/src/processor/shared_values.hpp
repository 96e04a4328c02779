#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <span>

#include <loomcanvas/model/param.hpp>

namespace loomcanvas::vst3 {

// The component's parameter values, written by the audio thread as changes
// arrive and by the main thread when a state loads; the state reads them.
class SharedValues {
public:
    explicit SharedValues(std::span<const model::ParamSpec> table)
        : m_size(table.size()), m_values(std::make_unique<std::atomic<float>[]>(table.size())) {
        for (std::size_t i = 0; i < m_size; ++i) m_values[i].store(table[i].default_value);
    }

    // Real-time safe.
    [[nodiscard]] std::size_t size() const noexcept { return m_size; }
    [[nodiscard]] float get(std::size_t i) const noexcept { return m_values[i].load(std::memory_order_relaxed); }
    void set(std::size_t i, float v) noexcept { m_values[i].store(v, std::memory_order_relaxed); }

    // Main thread, after a state load: the engine takes every value at its next block.
    void request_reload() noexcept { m_reload.store(true, std::memory_order_release); }
    // Audio thread. Real-time safe.
    [[nodiscard]] bool take_reload() noexcept { return m_reload.exchange(false, std::memory_order_acq_rel); }

private:
    std::size_t m_size;
    std::unique_ptr<std::atomic<float>[]> m_values;
    std::atomic<bool> m_reload{false};
};

}  // namespace loomcanvas::vst3
