/*
 * Carries parameter values between two connected objects as a message whose single attribute is a
 * byte blob. Message::values packs the changes, and read_values unpacks the same layout on the
 * receiving side. The function tables route calls made through either interface to one Message,
 * which answers for both the message and its attribute list through two slots sharing one
 * reference count. The reader works through those tables and not through the class, so it also
 * accepts a message object that is not a Message.
 */
#include "message.hpp"

#include <bit>
#include <cstring>

#include <loomcanvas/plugin/ui_pairs.hpp>

namespace loomcanvas::vst3::connection {
namespace {

constexpr const char* VALUES_KEY = "values";

Message* self_of(void* self) noexcept { return com::owner_of<Message>(self); }

const char* V3_API get_message_id(void* self) {
    Message* m = self_of(self);
    return m ? m->id() : "";
}
void V3_API set_message_id(void* self, const char* id) {
    Message* m = self_of(self);
    if (!m || !id) return;
    // Storing the id can allocate and throw, and no exception may cross this call; on failure the
    // message keeps the id it had.
    try {
        m->set_id(id);
    } catch (...) {
    }
}
v3_attribute_list** V3_API get_attributes(void* self) {
    Message* m = self_of(self);
    return m ? m->attributes() : nullptr;
}

// Only the one binary attribute is kept; the rest of the list is refused.
v3_result V3_API set_int(void*, const char*, std::int64_t) { return V3_NOT_IMPLEMENTED; }
v3_result V3_API get_int(void*, const char*, std::int64_t*) { return V3_FALSE; }
v3_result V3_API set_float(void*, const char*, double) { return V3_NOT_IMPLEMENTED; }
v3_result V3_API get_float(void*, const char*, double*) { return V3_FALSE; }
v3_result V3_API set_string(void*, const char*, const std::int16_t*) { return V3_NOT_IMPLEMENTED; }
v3_result V3_API get_string(void*, const char*, std::int16_t*, std::uint32_t) { return V3_FALSE; }
v3_result V3_API set_binary(void* self, const char* id, const void* data, std::uint32_t size) {
    Message* m = self_of(self);
    // Null data is accepted only with size 0, which empties the blob.
    if (!m || !id || std::strcmp(id, VALUES_KEY) != 0 || (!data && size > 0)) return V3_INVALID_ARG;
    try {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        m->binary.assign(bytes, bytes + size);
        return V3_OK;
    } catch (...) {
        return V3_NOMEM;
    }
}
// The pointer handed out aims into the message's own vector, so it holds only until the next
// set_binary or the last unref.
v3_result V3_API get_binary(void* self, const char* id, const void** data, std::uint32_t* size) {
    Message* m = self_of(self);
    if (!m || !id || !data || !size || std::strcmp(id, VALUES_KEY) != 0) return V3_FALSE;
    *data = m->binary.data();
    *size = std::uint32_t(m->binary.size());
    return V3_OK;
}

constexpr v3_message_cpp MESSAGE_TABLE = [] {
    v3_message_cpp t{};
    com::fill_unknown<Message>(t);
    t.msg = {&get_message_id, &set_message_id, &get_attributes};
    return t;
}();

constexpr v3_attribute_list_cpp ATTRIBUTES_TABLE = [] {
    v3_attribute_list_cpp t{};
    com::fill_unknown<Message>(t);
    t.attrlist = {&set_int, &get_int, &set_float, &get_float, &set_string, &get_string, &set_binary, &get_binary};
    return t;
}();

// Used to read another object's table: the three base functions come first, then the interface's
// own, in the same order as MESSAGE_TABLE fills them.
struct MessageTable : v3_funknown {
    v3_message msg;
};
struct AttributesTable : v3_funknown {
    v3_attribute_list list;
};

}  // namespace

Message::Message() : m_message_slot{&MESSAGE_TABLE, this}, m_attributes_slot{&ATTRIBUTES_TABLE, this} {}

Message* Message::values(std::span<const ValueChange> changes) {
    auto* message = new Message;
    message->m_id = VALUES_MESSAGE;
    // Each change takes eight bytes, the index and then the bits of the float, so change 2 starts
    // at byte 16.
    for (const ValueChange& change : changes) {
        plugin::put_u32(message->binary, change.index);
        plugin::put_u32(message->binary, std::bit_cast<std::uint32_t>(change.value));
    }
    return message;
}

void* Message::query(const v3_tuid iid) noexcept {
    void* found = nullptr;
    if (com::same_id(iid, v3_funknown_iid) || com::same_id(iid, v3_message_iid)) {
        found = &m_message_slot;
    } else if (com::same_id(iid, v3_attribute_list_iid)) {
        found = &m_attributes_slot;
    }
    if (found) ref();
    return found;
}

std::uint32_t Message::unref() noexcept {
    const std::uint32_t left = m_refs.release();
    if (left == 0) delete this;
    return left;
}

void Message::set_id(const char* id) { m_id = id; }

std::vector<ValueChange> read_values(v3_message** message) {
    std::vector<ValueChange> changes;
    if (!message || !*message) return changes;
    const auto& m = com::table_of<MessageTable>(message);
    if (!m.msg.get_message_id || !m.msg.get_attributes) return changes;
    const char* id = m.msg.get_message_id(message);
    if (!id || std::strcmp(id, VALUES_MESSAGE) != 0) return changes;
    v3_attribute_list** attributes = m.msg.get_attributes(message);
    if (!attributes || !*attributes) return changes;
    const auto& list = com::table_of<AttributesTable>(attributes);
    const void* data = nullptr;
    std::uint32_t size = 0;
    // The size must be a whole number of eight-byte changes: 12 bytes are refused entirely, not
    // read as one change and a half.
    if (!list.list.get_binary || list.list.get_binary(attributes, VALUES_KEY, &data, &size) != V3_OK || !data ||
        size % 8 != 0) {
        return changes;
    }
    const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(data), size);
    for (std::size_t at = 0; at < bytes.size(); at += 8) {
        // The index is passed on as sent; its range is for the caller to check, since no table is
        // known here.
        changes.push_back({plugin::get_u32(bytes, at), std::bit_cast<float>(plugin::get_u32(bytes, at + 4))});
    }
    return changes;
}

}  // namespace loomcanvas::vst3::connection
