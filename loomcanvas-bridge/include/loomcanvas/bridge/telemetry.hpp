#pragma once

#include <loomcanvas/bridge/engine.hpp>
#include <loomcanvas/bridge/words.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace loomcanvas::bridge {

// Largest product frame, in words.
inline constexpr std::size_t MAX_FRAME = 65536;
// Samples in the mono scope history.
inline constexpr std::size_t SCOPE_SAMPLES = 4096;
inline constexpr std::size_t ENGINE_PAIRS = 4;
inline constexpr std::size_t ENGINE_VALUES = 16;

// Word offsets from the base of a telemetry array.
namespace telemetry_word {
inline constexpr std::size_t TOTAL = 0;          // scope samples written, wrapping
inline constexpr std::size_t CHANNELS = 1;       // channel count of the last block
inline constexpr std::size_t PEAKS = 2;          // two channel peaks
inline constexpr std::size_t ENGINE_PEAKS = 4;   // four engine peak pairs
inline constexpr std::size_t ENGINE_VALUES = 12; // sixteen engine values
inline constexpr std::size_t SCOPE = 28;         // the scope ring
inline constexpr std::size_t FRAME_SEQUENCE = 4124;
inline constexpr std::size_t FRAME_CAPACITY = 4125;
inline constexpr std::size_t FRAME_BUFFERS = 4126; // two buffers: a length word, then F data words
}  // namespace telemetry_word

// Words of a telemetry array with a frame capacity of `frame_words`.
[[nodiscard]] constexpr std::size_t telemetry_len(std::size_t frame_words) noexcept {
    return 2 * frame_words + 4128;
}

// The engine side's writer. Used only by the thread that owns the host link.
class TelemetryTap {
public:
    TelemetryTap(WordArray words, std::size_t base) noexcept;

    // Once per processed block, after the engine ran, with the processed output
    // channels (only the first two count). Real-time safe: no allocation or lock.
    void write_block(Engine& engine, std::span<const std::span<float>> channels) noexcept;

    // Publishes a product frame of at most the frame capacity (longer frames are
    // cut). Real-time safe: no allocation or lock.
    void publish_frame(std::span<const std::uint32_t> frame) noexcept;

    [[nodiscard]] std::size_t frame_capacity() const noexcept { return m_frame_capacity; }

private:
    WordArray m_words;
    std::size_t m_base;
    std::uint32_t m_total = 0;
    std::size_t m_frame_capacity;
};

// The channel peaks taken by the reader: `count` of `values` are valid.
struct ChannelPeaks {
    std::uint32_t count = 0;
    std::array<float, 2> values{};
};

// The editor side's reader. Main thread only; none of its reads block.
class TelemetryReader {
public:
    // Reads the frame capacity from the words and allocates the frame lists.
    [[nodiscard]] static TelemetryReader over(ReaderWords words, std::size_t base);

    // The channel peaks since the last call, each reported once.
    ChannelPeaks take_peaks() noexcept;
    // Engine peak pair `pair` since the last call; (0, 0) for pairs above 3.
    std::pair<float, float> take_engine_peaks(std::size_t pair) noexcept;
    [[nodiscard]] std::array<float, ENGINE_VALUES> engine_values() const noexcept;
    // Writes the scope history, oldest first, into the first 4096 elements of
    // `out` (fewer if `out` is shorter). True when samples arrived since the last call.
    bool scope(std::span<float> out) noexcept;
    // True when a new product frame was copied completely; see frame().
    bool poll_frame() noexcept;
    // The last frame read.
    [[nodiscard]] std::span<const std::uint32_t> frame() const noexcept {
        return std::span(m_frame).first(m_frame_len);
    }
    [[nodiscard]] std::size_t frame_capacity() const noexcept { return m_frame.size(); }

private:
    TelemetryReader(ReaderWords words, std::size_t base, std::size_t frame_capacity);
    std::size_t copy_frame(std::uint32_t sequence) noexcept;

    ReaderWords m_words;
    std::size_t m_base;
    std::vector<std::uint32_t> m_frame;
    std::size_t m_frame_len = 0;
    std::vector<std::uint32_t> m_scratch;
    std::vector<std::uint32_t> m_scope;
    std::uint32_t m_last_sequence = 0;
    std::uint32_t m_last_total = 0;
};

struct Telemetry {
    TelemetryTap tap;
    TelemetryReader reader;
};

// Allocates the telemetry words (base 0) with room for a frame of `frame_words`
// and returns the tap and the reader over them. A frame above MAX_FRAME stops
// the program.
[[nodiscard]] Telemetry telemetry_with_frame(std::size_t frame_words);

}  // namespace loomcanvas::bridge
