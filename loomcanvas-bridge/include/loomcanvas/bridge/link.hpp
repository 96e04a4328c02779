#pragma once

#include <loomcanvas/bridge/message.hpp>
#include <loomcanvas/bridge/native.hpp>
#include <loomcanvas/bridge/ring.hpp>
#include <loomcanvas/bridge/telemetry.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

namespace loomcanvas::bridge {

// A non-owning reference to a callable taking (parameter index, value); it
// never allocates. The callable must outlive the call it is passed to.
class HostValueFn {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, HostValueFn> &&
                 std::is_invocable_v<F&, std::uint32_t, float>)
    HostValueFn(F&& callable) noexcept  // NOLINT: implicit by design
        : m_object(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          m_call([](void* object, std::uint32_t index, float value) {
              (*static_cast<std::remove_reference_t<F>*>(object))(index, value);
          }) {}

    void operator()(std::uint32_t index, float value) const { m_call(m_object, index, value); }

private:
    void* m_object;
    void (*m_call)(void*, std::uint32_t, float);
};

// The editor's interface to the engine side. Main thread only; no operation
// blocks or allocates.
class EngineLink {
public:
    virtual ~EngineLink() = default;

    // Sends one editor message; a full ring drops it and asks for a resync.
    virtual void send(const Message& message) noexcept = 0;
    // Calls `callback` with every host value that changed since the last poll,
    // in index order.
    virtual void poll_host(HostValueFn callback) = 0;
    // Hands the engine a complete set of values (the first N are used).
    virtual void load(std::span<const float> values) noexcept = 0;
    // The telemetry reader, or null when there is none.
    virtual TelemetryReader* telemetry() noexcept = 0;
    // Bracket the messages of a change of many values made at once (a loaded
    // preset), for hosts that keep such a change as one undo step.
    virtual void begin_group() noexcept {}
    virtual void end_group() noexcept {}
};

// The editor end of the bridge.
class UiLink final : public EngineLink {
public:
    UiLink(std::shared_ptr<native::Shared> shared, RingProducer<Message> producer, TelemetryReader reader) noexcept;

    // A set writes the value into the shared store before the record is pushed,
    // so a dropped record is recovered by the resync. Indices of set and gesture
    // messages must be table indices.
    void send(const Message& message) noexcept override;
    void poll_host(HostValueFn callback) override;
    void load(std::span<const float> values) noexcept override;
    TelemetryReader* telemetry() noexcept override { return &m_reader; }

    [[nodiscard]] const native::Shared& shared() const noexcept { return *m_shared; }

private:
    TelemetryReader m_reader;
    std::shared_ptr<native::Shared> m_shared;
    RingProducer<Message> m_producer;
};

}  // namespace loomcanvas::bridge
