#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include <loomcanvas/bridge/engine.hpp>
#include <loomcanvas/plugin/param_ids.hpp>
#include <loomcanvas/model/param.hpp>
#include <loomcanvas/vst3/vst3_api.hpp>

#include "../programs/bank.hpp"
#include "shared_values.hpp"

namespace loomcanvas::vst3 {

// The audio side of an active component: the engine and the values it was
// last given. Built at setActive(true), dropped at setActive(false).
class Processor {
public:
    // Main thread: seeds the engine from `values`, then resets it.
    Processor(std::unique_ptr<bridge::Engine> engine, std::span<const model::ParamSpec> table,
              const plugin::ParamIds& ids, const programs::Bank& bank, SharedValues& values);

    // Audio thread: applies each queued change at its sample offset while
    // processing the block. Real-time safe.
    void process(v3_process_data& data) noexcept;

private:
    // One parameter queue of the block, read in step with the others.
    struct Cursor {
        void* queue = nullptr;
        std::int32_t points = 0;
        std::int32_t next = 0;
        std::int32_t offset = 0;
        double value = 0.0;
        std::uint32_t index = 0;
        const programs::Bank::List* list = nullptr;
    };
    // More queues than any host sends for our parameters; the rest are ignored.
    static constexpr std::size_t MAX_QUEUES = 128;

    std::size_t open_queues(v3_param_changes** changes) noexcept;
    bool advance(Cursor& cursor) noexcept;
    void apply(const Cursor& cursor) noexcept;

    std::unique_ptr<bridge::Engine> m_engine;
    std::span<const model::ParamSpec> m_table;
    const plugin::ParamIds& m_ids;
    const programs::Bank& m_bank;
    SharedValues& m_values;
    std::array<Cursor, MAX_QUEUES> m_cursors{};
};

// Silence on every output channel of the block. Real-time safe.
void silence(v3_process_data& data) noexcept;

}  // namespace loomcanvas::vst3
