#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace loomcanvas::bridge {

// Floats cross the bridge as their bit patterns.
[[nodiscard]] constexpr std::uint32_t to_bits(float value) noexcept { return std::bit_cast<std::uint32_t>(value); }
[[nodiscard]] constexpr float from_bits(std::uint32_t bits) noexcept { return std::bit_cast<float>(bits); }

// Result of SharedWords::compare_exchange.
struct Exchanged {
    bool success = false;
    std::uint32_t observed = 0;
};

// An array of atomic 32-bit words shared between threads. Loads acquire, stores
// release and read-modify-writes do both. An index past the end stops the program.
// Every operation is real-time safe: no allocation, lock or system call.
class SharedWords {
public:
    virtual ~SharedWords() = default;

    [[nodiscard]] virtual std::size_t len() const noexcept = 0;
    [[nodiscard]] virtual std::uint32_t load(std::size_t i) const noexcept = 0;
    virtual void store(std::size_t i, std::uint32_t value) noexcept = 0;
    virtual std::uint32_t swap(std::size_t i, std::uint32_t value) noexcept = 0;
    virtual std::uint32_t fetch_or(std::size_t i, std::uint32_t value) noexcept = 0;
    // Wraps around on overflow.
    virtual std::uint32_t fetch_add(std::size_t i, std::uint32_t value) noexcept = 0;
    virtual Exchanged compare_exchange(std::size_t i, std::uint32_t expected, std::uint32_t desired) noexcept = 0;
    [[nodiscard]] virtual bool is_empty() const noexcept { return len() == 0; }
    // Unsigned maximum.
    virtual std::uint32_t fetch_max(std::size_t i, std::uint32_t value) noexcept = 0;
    // Loads words start, start + 1, ... into every element of `out`.
    virtual void load_range(std::size_t start, std::span<std::uint32_t> out) const noexcept = 0;
};

// The reader side's boxed view of a word array.
using ReaderWords = std::unique_ptr<SharedWords>;

// SharedWords over a plain slice of atomic words that someone else owns.
class WordSlice final : public SharedWords {
public:
    WordSlice() = default;
    explicit WordSlice(std::span<std::atomic<std::uint32_t>> words) noexcept : m_words(words) {}

    [[nodiscard]] std::size_t len() const noexcept override { return m_words.size(); }
    [[nodiscard]] std::uint32_t load(std::size_t i) const noexcept override;
    void store(std::size_t i, std::uint32_t value) noexcept override;
    std::uint32_t swap(std::size_t i, std::uint32_t value) noexcept override;
    std::uint32_t fetch_or(std::size_t i, std::uint32_t value) noexcept override;
    std::uint32_t fetch_add(std::size_t i, std::uint32_t value) noexcept override;
    Exchanged compare_exchange(std::size_t i, std::uint32_t expected, std::uint32_t desired) noexcept override;
    std::uint32_t fetch_max(std::size_t i, std::uint32_t value) noexcept override;
    void load_range(std::size_t start, std::span<std::uint32_t> out) const noexcept override;
    // Stores `values` into words start, start + 1, …, with one range check.
    // Real-time safe.
    void store_range(std::size_t start, std::span<const std::uint32_t> values) noexcept;

private:
    std::atomic<std::uint32_t>& at(std::size_t i) const noexcept;

    std::span<std::atomic<std::uint32_t>> m_words;
};

// A reference-counted array of atomic words: copies share the same words.
class WordArray final : public SharedWords {
public:
    // All words start at zero. Allocates; not for the audio thread.
    explicit WordArray(std::size_t count);

    [[nodiscard]] std::size_t len() const noexcept override { return m_slice.len(); }
    [[nodiscard]] std::uint32_t load(std::size_t i) const noexcept override { return m_slice.load(i); }
    void store(std::size_t i, std::uint32_t value) noexcept override { m_slice.store(i, value); }
    std::uint32_t swap(std::size_t i, std::uint32_t value) noexcept override { return m_slice.swap(i, value); }
    std::uint32_t fetch_or(std::size_t i, std::uint32_t value) noexcept override { return m_slice.fetch_or(i, value); }
    std::uint32_t fetch_add(std::size_t i, std::uint32_t value) noexcept override {
        return m_slice.fetch_add(i, value);
    }
    Exchanged compare_exchange(std::size_t i, std::uint32_t expected, std::uint32_t desired) noexcept override {
        return m_slice.compare_exchange(i, expected, desired);
    }
    std::uint32_t fetch_max(std::size_t i, std::uint32_t value) noexcept override {
        return m_slice.fetch_max(i, value);
    }
    void store_range(std::size_t start, std::span<const std::uint32_t> values) noexcept {
        m_slice.store_range(start, values);
    }
    void load_range(std::size_t start, std::span<std::uint32_t> out) const noexcept override {
        m_slice.load_range(start, out);
    }

    // A boxed reader view sharing these words.
    [[nodiscard]] ReaderWords reader() const;

private:
    std::shared_ptr<std::atomic<std::uint32_t>[]> m_words;
    WordSlice m_slice;
};

}  // namespace loomcanvas::bridge
