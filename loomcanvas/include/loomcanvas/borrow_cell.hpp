#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <loomcanvas/bridge/fatal.hpp>

namespace loomcanvas {

// A single-threaded, reference-counted cell guarded by a borrow flag: many
// shared borrows or one exclusive borrow at a time. A borrow that collides is
// refused (`try_borrow*`) or fatal (`borrow*`); it is never waited for. Copies
// of a cell share the value, which lives until the last copy goes. Not for use
// across threads.
template <class T>
class BorrowCell {
    struct Slot {
        std::unique_ptr<T> value;
        // 0: free; n > 0: n shared borrows; -1: borrowed exclusively.
        long borrows = 0;
    };

public:
    // Shared access; releases its borrow when destroyed.
    class Ref {
    public:
        Ref(Ref&& other) noexcept : m_slot(std::exchange(other.m_slot, nullptr)) {}
        Ref(const Ref&) = delete;
        Ref& operator=(const Ref&) = delete;
        Ref& operator=(Ref&&) = delete;
        ~Ref() {
            if (m_slot) --m_slot->borrows;
        }
        const T& operator*() const { return *m_slot->value; }
        const T* operator->() const { return m_slot->value.get(); }

    private:
        friend class BorrowCell;
        explicit Ref(Slot* slot) : m_slot(slot) { ++m_slot->borrows; }
        Slot* m_slot;
    };

    // Exclusive access; releases its borrow when destroyed.
    class RefMut {
    public:
        RefMut(RefMut&& other) noexcept : m_slot(std::exchange(other.m_slot, nullptr)) {}
        RefMut(const RefMut&) = delete;
        RefMut& operator=(const RefMut&) = delete;
        RefMut& operator=(RefMut&&) = delete;
        ~RefMut() {
            if (m_slot) m_slot->borrows = 0;
        }
        T& operator*() const { return *m_slot->value; }
        T* operator->() const { return m_slot->value.get(); }

    private:
        friend class BorrowCell;
        explicit RefMut(Slot* slot) : m_slot(slot) { m_slot->borrows = -1; }
        Slot* m_slot;
    };

    // Takes ownership of a value, which may be of a type derived from T.
    explicit BorrowCell(std::unique_ptr<T> value) : m_slot(std::make_shared<Slot>()) {
        if (!value) bridge::fatal("a BorrowCell holds a value");
        m_slot->value = std::move(value);
    }
    // Copies share the value; there is no moved-from state, a move copies.
    BorrowCell(const BorrowCell&) = default;
    BorrowCell& operator=(const BorrowCell&) = default;

    template <class... Args>
    static BorrowCell make(Args&&... args) {
        return BorrowCell(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // Nothing while the value is borrowed exclusively.
    [[nodiscard]] std::optional<Ref> try_borrow() const {
        if (m_slot->borrows < 0) return std::nullopt;
        return Ref(m_slot.get());
    }
    // Nothing while the value is borrowed in any way.
    [[nodiscard]] std::optional<RefMut> try_borrow_mut() const {
        if (m_slot->borrows != 0) return std::nullopt;
        return RefMut(m_slot.get());
    }
    // As the try_ forms, but a collision is a broken invariant of the caller.
    [[nodiscard]] Ref borrow() const {
        if (m_slot->borrows < 0) bridge::fatal("BorrowCell: shared borrow while borrowed exclusively");
        return Ref(m_slot.get());
    }
    [[nodiscard]] RefMut borrow_mut() const {
        if (m_slot->borrows != 0) bridge::fatal("BorrowCell: exclusive borrow while already borrowed");
        return RefMut(m_slot.get());
    }

    [[nodiscard]] bool busy() const { return m_slot->borrows != 0; }
    // Whether two cells share one value.
    [[nodiscard]] bool same(const BorrowCell& other) const { return m_slot == other.m_slot; }

private:
    std::shared_ptr<Slot> m_slot;
};

}  // namespace loomcanvas
