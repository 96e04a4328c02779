#pragma once

#include <loomcanvas/bridge/link.hpp>
#include <loomcanvas/bridge/message.hpp>
#include <loomcanvas/bridge/native.hpp>
#include <loomcanvas/bridge/ring.hpp>
#include <loomcanvas/bridge/telemetry.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace loomcanvas::bridge {

// What a new engine is initialised from.
class EngineSide {
public:
    virtual ~EngineSide() = default;
    // The value parameter `index` should start with. Real-time safe.
    [[nodiscard]] virtual float seed(std::uint32_t index) const noexcept = 0;
};

// The engine end of the bridge, owned by the host link and used only by the
// thread that currently owns that link. Every operation is real-time safe: no
// allocation, lock or wait. Indices must be table indices.
class EngineEnd final : public EngineSide {
public:
    EngineEnd(std::shared_ptr<native::Shared> shared, RingConsumer<Message> consumer, std::vector<float> values,
              TelemetryTap tap) noexcept;

    // A value the host sent: becomes the engine-side value and is published to
    // the editor through `host` and the dirty bit.
    void publish_host(std::uint32_t index, float value) noexcept;
    // The editor's pending bulk load while one is pending, else the engine-side value.
    [[nodiscard]] float seed(std::uint32_t index) const noexcept override;

    // Clears the bulk-load flag; true when it was set. After a true answer the
    // whole `store` is safe to read.
    bool take_load() noexcept;
    // Clears the resync flag; true when it was set. After a true answer the
    // whole `store` is safe to read.
    bool take_resync() noexcept;
    // The next editor message, in the order sent.
    std::optional<Message> pop() noexcept;
    // Discards every queued editor message.
    void drain() noexcept;

    // The engine side's copy of every parameter value.
    [[nodiscard]] std::span<float> values() noexcept { return m_values; }
    [[nodiscard]] std::span<const float> values() const noexcept { return m_values; }
    [[nodiscard]] std::size_t count() const noexcept { return m_values.size(); }
    [[nodiscard]] const native::Shared& shared() const noexcept { return *m_shared; }
    [[nodiscard]] TelemetryTap& tap() noexcept { return m_tap; }

private:
    std::shared_ptr<native::Shared> m_shared;
    RingConsumer<Message> m_consumer;
    std::vector<float> m_values;
    TelemetryTap m_tap;
};

// The two ends of one bridge.
struct Bridge {
    UiLink ui;
    EngineEnd engine;
};

// Builds the bridge: `store` = `host` = engine values = `defaults`, a ring of
// `capacity` messages and telemetry words with a frame of `frame_words`.
// Allocates; call at start-up.
[[nodiscard]] Bridge bridge_with_frame(std::span<const float> defaults, std::size_t capacity,
                                       std::size_t frame_words);

}  // namespace loomcanvas::bridge
