#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <loomcanvas/bridge/engine.hpp>
#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/clap/clap_api.hpp>
#include <loomcanvas/model/param.hpp>

namespace loomcanvas::clap {

// The host link: owns the engine end of the bridge and turns editor messages
// into engine changes and CLAP events. It lives on whichever thread owns it:
// the main thread while inactive, the audio thread while active.
class Link {
public:
    static constexpr std::size_t PAGE_SLOTS = 8;

    // Allocates the gesture flags (one per parameter).
    explicit Link(bridge::EngineEnd engine_end);

    // One service of the link. With an engine it is the audio-thread form and
    // also applies every change to the engine. Real-time safe: no allocation, no lock.
    void ui_to_host(std::span<const model::ParamSpec> table, const clap_output_events* out,
                    bridge::Engine* engine) noexcept;

    [[nodiscard]] bridge::EngineEnd& engine_end() noexcept { return m_end; }
    [[nodiscard]] std::optional<std::uint16_t> page_slot(std::size_t group) const noexcept {
        return group < PAGE_SLOTS ? m_pages[group] : std::nullopt;
    }
    [[nodiscard]] bool gesture_open(std::size_t index) const noexcept {
        return index < m_gestures.size() && m_gestures[index] != 0;
    }

private:
    void take_whole_store(std::span<const model::ParamSpec> table, const clap_output_events* out,
                          bridge::Engine* engine, bool announce) noexcept;

    std::array<std::optional<std::uint16_t>, PAGE_SLOTS> m_pages{};
    bridge::EngineEnd m_end;
    std::vector<std::uint8_t> m_gestures;
};

// CLAP events the link writes; the push is not retried when the host refuses it.
void push_param_value(const clap_output_events* out, std::uint32_t param_id, float value) noexcept;
void push_gesture(const clap_output_events* out, std::uint16_t type, std::uint32_t param_id) noexcept;

}  // namespace loomcanvas::clap
