#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <lv2/atom/atom.h>

#include <loomcanvas/bridge/engine.hpp>
#include <loomcanvas/model/param.hpp>

namespace loomcanvas::lv2 {

// Where the host connected each port; any of them may be null.
struct Ports {
    std::array<const float*, 2> in{};
    std::array<float*, 2> out{};
    // One per parameter, in table order.
    std::vector<const float*> params;
    const LV2_Atom_Sequence* control = nullptr;
    LV2_Atom_Sequence* notify = nullptr;
};

// The audio side of an active instance: the engine and the values it was last
// given. Built at activate, dropped at deactivate.
class Processor {
public:
    // Main thread. `values` holds one value per parameter and outlives the
    // processor: the first run starts the engine from the ports, or from
    // these values where a port gives none.
    Processor(std::unique_ptr<bridge::Engine> engine, std::span<const model::ParamSpec> table,
              std::span<float> values);

    // Audio thread: reads the control ports once, gives the engine what
    // changed, then processes the block. Real-time safe.
    void run(const Ports& ports, std::uint32_t frames) noexcept;

private:
    void take_controls(const Ports& ports) noexcept;

    std::unique_ptr<bridge::Engine> m_engine;
    std::span<const model::ParamSpec> m_table;
    std::span<float> m_values;
    bool m_fresh = true;
};

// Silence on every connected output: what an instance plays while it cannot
// process. Real-time safe.
void silence(const Ports& ports, std::uint32_t frames) noexcept;

}  // namespace loomcanvas::lv2
