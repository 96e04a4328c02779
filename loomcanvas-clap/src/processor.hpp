#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <loomcanvas/bridge/engine.hpp>
#include <loomcanvas/clap/clap_api.hpp>
#include <loomcanvas/clap/link.hpp>
#include <loomcanvas/plugin/param_ids.hpp>
#include <loomcanvas/model/param.hpp>

#include "host_log.hpp"

namespace loomcanvas::clap {

// The audio-thread object of an active instance: the engine and, while active,
// the host link. Built at activate, dropped at deactivate.
class Processor {
public:
    // Main thread: seeds the engine from the bridge, then resets it.
    Processor(std::unique_ptr<bridge::Engine> engine, Link link, const plugin::ParamIds& ids,
              std::span<const model::ParamSpec> table);

    // Audio thread. Real-time safe on the success path.
    clap_process_status process(const clap_process& process, HostLog& log) noexcept;
    // Audio thread: the active-state parameter flush. Real-time safe.
    void flush(const clap_input_events* in, const clap_output_events* out) noexcept;
    // Audio thread. Real-time safe.
    void reset() noexcept { m_engine->reset(); }

    // Main thread, at deactivate: the link goes back to the main-thread object.
    [[nodiscard]] Link take_link() { return std::move(*m_link); }

private:
    void apply_events(const clap_input_events* in) noexcept;
    void apply(const clap_event_header* event) noexcept;

    std::unique_ptr<bridge::Engine> m_engine;
    std::optional<Link> m_link;
    const plugin::ParamIds& m_ids;
    std::span<const model::ParamSpec> m_table;
};

}  // namespace loomcanvas::clap
