#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <loomcanvas/vst3/vst3_api.hpp>

#include "../com.hpp"

// What the controller tells the component through their connection: the
// plain values the host just gave the controller, so that a state saved before
// the next audio block already holds them.
namespace loomcanvas::vst3::connection {

inline constexpr const char* VALUES_MESSAGE = "loomcanvas.values";

struct ValueChange {
    std::uint32_t index;
    float value;
};

// A message object of ours (IMessage with its IAttributeList), counted.
class Message {
public:
    // The message with one reference, held by the caller.
    static Message* values(std::span<const ValueChange> changes);
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    [[nodiscard]] v3_message** get() noexcept { return reinterpret_cast<v3_message**>(&m_message_slot); }
    void* query(const v3_tuid iid) noexcept;
    std::uint32_t ref() noexcept { return m_refs.add(); }
    std::uint32_t unref() noexcept;

    const char* id() const noexcept { return m_id.c_str(); }
    void set_id(const char* id);
    [[nodiscard]] v3_attribute_list** attributes() noexcept {
        return reinterpret_cast<v3_attribute_list**>(&m_attributes_slot);
    }
    std::vector<std::uint8_t> binary;

private:
    Message();
    ~Message() = default;

    com::Slot<Message> m_message_slot;
    com::Slot<Message> m_attributes_slot;
    com::RefCount m_refs;
    std::string m_id;
};

// The value changes a message from a connected peer carries; empty for any
// other message, one of another layout or one cut short.
[[nodiscard]] std::vector<ValueChange> read_values(v3_message** message);

}  // namespace loomcanvas::vst3::connection
