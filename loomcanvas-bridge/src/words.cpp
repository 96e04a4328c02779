/*
 * Implements the atomic word operations on a slice and the shared array that owns its words.
 * Single-word calls go through at(), and range calls check once up front, so a bad index ends in
 * fatal() before memory is touched. WordArray forwards to a slice over its own storage, and its
 * copies keep that storage alive.
 */
#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/bridge/words.hpp>

#include <string>

namespace loomcanvas::bridge {

// Const because it changes only the words, not the view of them.
std::atomic<std::uint32_t>& WordSlice::at(std::size_t i) const noexcept {
    if (i >= m_words.size()) {
        fatal("shared word " + std::to_string(i) + " is past the end of " + std::to_string(m_words.size()) +
              " words");
    }
    return m_words[i];
}

std::uint32_t WordSlice::load(std::size_t i) const noexcept { return at(i).load(std::memory_order_acquire); }

void WordSlice::store(std::size_t i, std::uint32_t value) noexcept { at(i).store(value, std::memory_order_release); }

std::uint32_t WordSlice::swap(std::size_t i, std::uint32_t value) noexcept {
    return at(i).exchange(value, std::memory_order_acq_rel);
}

std::uint32_t WordSlice::fetch_or(std::size_t i, std::uint32_t value) noexcept {
    return at(i).fetch_or(value, std::memory_order_acq_rel);
}

std::uint32_t WordSlice::fetch_add(std::size_t i, std::uint32_t value) noexcept {
    return at(i).fetch_add(value, std::memory_order_acq_rel);
}

// On failure compare_exchange_strong writes the value it found into `expected`; on success the two
// were equal. Either way `expected` is the observed value.
Exchanged WordSlice::compare_exchange(std::size_t i, std::uint32_t expected, std::uint32_t desired) noexcept {
    const bool success = at(i).compare_exchange_strong(expected, desired, std::memory_order_acq_rel,
                                                       std::memory_order_acquire);
    return {success, expected};
}

// Returns the value from before: 9 offered to a word holding 5 returns 5 and leaves 9, while 5
// offered to 9 returns 9 and writes nothing.
std::uint32_t WordSlice::fetch_max(std::size_t i, std::uint32_t value) noexcept {
    auto& word = at(i);
    std::uint32_t old = word.load(std::memory_order_relaxed);
    // A failed exchange reloads `old`, so the loop ends once the word is large enough, whoever
    // raised it.
    while (old < value &&
           !word.compare_exchange_weak(old, value, std::memory_order_acq_rel, std::memory_order_relaxed)) {
    }
    return old;
}

namespace {
// Comparing with len - start avoids an overflow in start + count, and testing start first keeps
// the subtraction from wrapping. Of 10 words, 8 + 2 passes and 8 + 3 stops; an empty range at 10
// passes.
void check_range(std::size_t start, std::size_t count, std::size_t len) noexcept {
    if (start > len || count > len - start) {
        fatal("shared words " + std::to_string(start) + " + " + std::to_string(count) + " are past the end of " +
              std::to_string(len) + " words");
    }
}
}  // namespace

// Each word is loaded atomically but the range as a whole is not, so callers that need a
// consistent set must check for themselves, as TelemetryReader::poll_frame does.
void WordSlice::load_range(std::size_t start, std::span<std::uint32_t> out) const noexcept {
    check_range(start, out.size(), m_words.size());
    for (std::size_t k = 0; k < out.size(); ++k) {
        out[k] = m_words[start + k].load(std::memory_order_acquire);
    }
}

void WordSlice::store_range(std::size_t start, std::span<const std::uint32_t> values) noexcept {
    check_range(start, values.size(), m_words.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        m_words[start + k].store(values[k], std::memory_order_release);
    }
}

// The slice takes its pointer from m_words, which therefore has to stay declared before m_slice.
WordArray::WordArray(std::size_t count)
    : m_words(new std::atomic<std::uint32_t>[count]()), m_slice({m_words.get(), count}) {
    for (std::size_t i = 0; i < count; ++i) {
        m_words[i].store(0, std::memory_order_relaxed);
    }
}

// The box holds a copy with its own reference, so the words outlive this array if the reader does.
ReaderWords WordArray::reader() const { return std::make_unique<WordArray>(*this); }

}  // namespace loomcanvas::bridge
