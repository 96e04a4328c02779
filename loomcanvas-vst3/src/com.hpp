#pragma once

#include <atomic>
#include <cstdint>

#include <loomcanvas/vst3/vst3_api.hpp>

// The COM-style object layout VST3 hosts expect: every interface is a pointer
// to its function table, and the host passes that pointer's address back as
// `self`. Each interface slot here carries its owner beside the table pointer.
namespace loomcanvas::vst3::com {

template <class Owner>
struct Slot {
    const void* table;
    Owner* owner;
};

// The object behind `self`, or null for a null `self`.
template <class Owner>
Owner* owner_of(void* self) noexcept {
    return self ? static_cast<Slot<Owner>*>(self)->owner : nullptr;
}

[[nodiscard]] inline bool same_id(const v3_tuid a, const v3_tuid b) noexcept { return v3_tuid_match(a, b); }

// A reference count shared by every interface of one object.
class RefCount {
public:
    std::uint32_t add() noexcept { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Answers the count left; zero means the caller deletes the object.
    std::uint32_t release() noexcept { return m_count.fetch_sub(1, std::memory_order_acq_rel) - 1; }

private:
    std::atomic<std::uint32_t> m_count{1};
};

// The unknown's three functions for any object with query, ref and unref.
template <class Owner>
v3_result V3_API query_interface(void* self, const v3_tuid iid, void** out) noexcept {
    if (!out) return V3_INVALID_ARG;
    *out = nullptr;
    Owner* owner = owner_of<Owner>(self);
    if (!owner || !iid) return V3_NO_INTERFACE;
    *out = owner->query(iid);
    return *out ? V3_OK : V3_NO_INTERFACE;
}
template <class Owner>
std::uint32_t V3_API add_ref(void* self) noexcept {
    Owner* owner = owner_of<Owner>(self);
    return owner ? owner->ref() : 0;
}
template <class Owner>
std::uint32_t V3_API release(void* self) noexcept {
    Owner* owner = owner_of<Owner>(self);
    return owner ? owner->unref() : 0;
}
template <class Owner, class Table>
constexpr void fill_unknown(Table& table) {
    table.query_interface = &query_interface<Owner>;
    table.ref = &add_ref<Owner>;
    table.unref = &release<Owner>;
}

// Calls through a host interface pointer, which points at its table pointer.
template <class Table>
const Table& table_of(void* object) noexcept {
    return **static_cast<Table* const*>(object);
}

// Releases a host object when its holder ends.
template <class Table>
class HostRef {
public:
    HostRef() = default;
    explicit HostRef(void* object) noexcept : m_object(object) {
        if (m_object) table_of<v3_funknown>(m_object).ref(m_object);
    }
    ~HostRef() { reset(); }
    HostRef(const HostRef&) = delete;
    HostRef& operator=(const HostRef&) = delete;
    HostRef& operator=(HostRef&& other) noexcept {
        if (this != &other) {
            reset();
            m_object = other.m_object;
            other.m_object = nullptr;
        }
        return *this;
    }
    void reset() noexcept {
        if (m_object) table_of<v3_funknown>(m_object).unref(m_object);
        m_object = nullptr;
    }
    [[nodiscard]] void* get() const noexcept { return m_object; }
    [[nodiscard]] const Table& operator*() const noexcept { return table_of<Table>(m_object); }
    explicit operator bool() const noexcept { return m_object != nullptr; }

private:
    void* m_object = nullptr;
};

}  // namespace loomcanvas::vst3::com
