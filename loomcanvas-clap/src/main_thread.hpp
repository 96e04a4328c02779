#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <loomcanvas/bridge/link.hpp>
#include <loomcanvas/clap/link.hpp>
#include <loomcanvas/model/param.hpp>

namespace loomcanvas::clap {

// The main-thread object of an instance: the editor side of the bridge and,
// while inactive, the host link.
class MainThread {
public:
    // Builds the bridge from the table defaults (ring of 1024 records, no frame).
    explicit MainThread(std::span<const model::ParamSpec> table);

    // Takes in the values the engine side published since the last call.
    void pump();
    // The editor side's current value of every parameter.
    [[nodiscard]] std::span<const float> values() const noexcept { return m_values; }

    std::optional<Link> link;
    double host_scale = 1.0;
    float zoom = 1.0f;

private:
    std::unique_ptr<bridge::EngineLink> m_ui;
    std::vector<float> m_values;
};

}  // namespace loomcanvas::clap
