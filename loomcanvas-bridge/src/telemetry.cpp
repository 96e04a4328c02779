/*
 * Carries meters, a scope trace and whole frames from the audio side to a reader through one array
 * of atomic words, without locks. TelemetryTap writes: peaks gather by atomic maximum until the
 * reader swaps them for zero, mono samples go round a ring whose position follows from a running
 * total, and frames alternate between two buffers chosen by a sequence number. TelemetryReader
 * takes these out, and copies a frame again if the sequence moved meanwhile. Both sides must agree
 * on the base and the frame capacity, which telemetry_with_frame stores in the array before making
 * either.
 */
#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/bridge/telemetry.hpp>

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace loomcanvas::bridge {
namespace {

namespace tw = telemetry_word;

// Atomic maxima of the float bits order non-negative floats correctly.
class PeakSink final : public MeterSink {
public:
    // Keeps a reference to the words, so it must not outlive them; write_block makes one on the
    // stack for each call.
    PeakSink(WordArray& words, std::size_t base) noexcept : m_words(words), m_base(base) {}

    void pair(std::uint32_t pair, float a, float b) noexcept override {
        if (pair >= ENGINE_PAIRS) {
            return;
        }
        // Pairs lie side by side, two words each: pair 3 uses words 6 and 7 after ENGINE_PEAKS.
        const std::size_t word = m_base + tw::ENGINE_PEAKS + 2 * std::size_t{pair};
        // fabs clears the sign bit, without which a negative float's bits would beat those of any
        // positive one in the unsigned maximum.
        m_words.fetch_max(word, to_bits(std::fabs(a)));
        m_words.fetch_max(word + 1, to_bits(std::fabs(b)));
    }

private:
    WordArray& m_words;
    std::size_t m_base;
};

// The largest magnitude of a block; NaN samples are passed over. maxps(a, b) is
// a > b ? a : b, and magnitudes are never -0, so four running maxima merged at
// the end give the bits of the one-at-a-time loop.
float block_peak(const float* samples, std::size_t n) noexcept {
    // All bits but the sign, so that the AND below takes the absolute value.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128 peak = _mm_setzero_ps();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        // The operand order matters: maxps returns its second operand when either is NaN, so the
        // running peak has to come second.
        peak = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(samples + i), magnitude), peak);
    }
    for (; i < n; ++i) {
        // maxss takes its upper lanes from the sample; they must stay the peak's.
        peak = _mm_move_ss(peak, _mm_max_ss(_mm_and_ps(_mm_load_ss(samples + i), magnitude), peak));
    }
    // Folds lanes 2 and 3 onto 0 and 1, then lane 1 onto 0: lanes 1, 4, 3, 2 become 3 and 4 in the
    // low half, then 4.
    peak = _mm_max_ps(peak, _mm_movehl_ps(peak, peak));
    peak = _mm_max_ss(peak, _mm_shuffle_ps(peak, peak, _MM_SHUFFLE(1, 1, 1, 1)));
    return _mm_cvtss_f32(peak);
}

// Each buffer is a length word followed by `capacity` data words. With a capacity of 8, even
// sequences start at FRAME_BUFFERS and odd ones 9 words later.
std::size_t buffer_start(std::size_t base, std::size_t capacity, std::uint32_t sequence) noexcept {
    return base + tw::FRAME_BUFFERS + (sequence % 2) * (capacity + 1);
}

}  // namespace

// The capacity is read once, here, so its word must be stored before the tap is made.
TelemetryTap::TelemetryTap(WordArray words, std::size_t base) noexcept
    : m_words(std::move(words)), m_base(base), m_frame_capacity(m_words.load(base + tw::FRAME_CAPACITY)) {}

// Only the first two channels count, cut to the shorter one. Without channels the scope, peaks and
// channel count stay as they were, but the engine's meters are still collected.
void TelemetryTap::write_block(Engine& engine, std::span<const std::span<float>> channels) noexcept {
    const std::size_t channel_count = std::min<std::size_t>(channels.size(), 2);
    if (channel_count > 0) {
        std::size_t frames = channels[0].size();
        if (channel_count == 2) {
            frames = std::min(frames, channels[1].size());
        }
        const float* left = channels[0].data();
        const float* right = channel_count == 2 ? channels[1].data() : left;
        // The scope ring takes the block in contiguous runs, a small chunk at a time.
        std::array<std::uint32_t, 64> chunk;
        for (std::size_t i = 0; i < frames;) {
            const std::size_t at = (m_total + i) % SCOPE_SAMPLES;
            // A run ends at the block's end, the ring's end or a full chunk, whichever comes
            // first. Well inside the ring, 150 frames go out as 64, 64 and 22.
            const std::size_t n = std::min({frames - i, SCOPE_SAMPLES - at, chunk.size()});
            for (std::size_t k = 0; k < n; ++k) {
                const float mono = channel_count == 2 ? (left[i + k] + right[i + k]) * 0.5f : left[i + k];
                chunk[k] = to_bits(mono);
            }
            m_words.store_range(m_base + tw::SCOPE + at, std::span<const std::uint32_t>(chunk.data(), n));
            i += n;
        }
        // The total goes out after the samples of its block.
        m_total += static_cast<std::uint32_t>(frames);
        // A plain store will do, since the tap keeps the count itself and doesn't read it back.
        m_words.store(m_base + tw::TOTAL, m_total);

        // Maxima add up over blocks, so a short peak stays visible however seldom the reader
        // looks.
        for (std::size_t c = 0; c < channel_count; ++c) {
            m_words.fetch_max(m_base + tw::PEAKS + c, to_bits(block_peak(channels[c].data(), frames)));
        }
        m_words.store(m_base + tw::CHANNELS, static_cast<std::uint32_t>(channel_count));
    }
    PeakSink sink(m_words, m_base);
    engine.meters(sink);
}

// The sequence is loaded and later stored in separate steps, so only one thread may publish at a
// time.
void TelemetryTap::publish_frame(std::span<const std::uint32_t> frame) noexcept {
    if (m_frame_capacity == 0) {
        return;
    }
    const std::uint32_t sequence = m_words.load(m_base + tw::FRAME_SEQUENCE);
    // Write the buffer the next sequence number selects, which readers of the
    // current frame don't touch; its length word first. On wrapping, 0 (no
    // frame yet) is skipped for 2, which still selects the other buffer.
    const std::uint32_t next = sequence + 1 == 0 ? 2 : sequence + 1;
    const std::size_t start = buffer_start(m_base, m_frame_capacity, next);
    // Longer frames are cut to the capacity; the length word tells the reader how much is valid.
    const std::size_t len = std::min(frame.size(), m_frame_capacity);
    m_words.store(start, static_cast<std::uint32_t>(len));
    for (std::size_t k = 0; k < len; ++k) {
        m_words.store(start + 1 + k, frame[k]);
    }
    // Stored last: a reader that acquires this number also sees the length and data written before
    // it.
    m_words.store(m_base + tw::FRAME_SEQUENCE, next);
}

TelemetryReader::TelemetryReader(ReaderWords words, std::size_t base, std::size_t frame_capacity)
    : m_words(std::move(words)), m_base(base), m_frame(frame_capacity), m_scratch(frame_capacity),
      m_scope(SCOPE_SAMPLES) {}

TelemetryReader TelemetryReader::over(ReaderWords words, std::size_t base) {
    // Read before `words` is moved into the reader below.
    const std::size_t stated = words->load(base + tw::FRAME_CAPACITY);
    // Never trust the stated capacity beyond what the array can hold.
    const auto room = static_cast<std::int64_t>(words->len()) - static_cast<std::int64_t>(base) -
                      static_cast<std::int64_t>(tw::FRAME_BUFFERS);
    // Two buffers of capacity + 1 words must fit: room for 10 words gives 4, and 9 gives 3. The
    // arithmetic is signed so that an array too short for the header gives 0 and doesn't wrap to a
    // huge size.
    const std::int64_t fits = std::max<std::int64_t>(room / 2 - 1, 0);
    const std::size_t capacity = std::min(stated, static_cast<std::size_t>(fits));
    return TelemetryReader(std::move(words), base, capacity);
}

ChannelPeaks TelemetryReader::take_peaks() noexcept {
    ChannelPeaks peaks;
    peaks.count = std::min<std::uint32_t>(m_words->load(m_base + tw::CHANNELS), 2);
    for (std::uint32_t c = 0; c < peaks.count; ++c) {
        // Reading and zeroing are one step, so a peak arriving meanwhile counts for this call or
        // the next. This also means a second reader would take peaks away from the first.
        peaks.values[c] = from_bits(m_words->swap(m_base + tw::PEAKS + c, 0));
    }
    return peaks;
}

std::pair<float, float> TelemetryReader::take_engine_peaks(std::size_t pair) noexcept {
    if (pair >= ENGINE_PAIRS) {
        return {0.0f, 0.0f};
    }
    const std::size_t word = m_base + tw::ENGINE_PEAKS + 2 * pair;
    const float a = from_bits(m_words->swap(word, 0));
    const float b = from_bits(m_words->swap(word + 1, 0));
    return {a, b};
}

// The words are loaded one by one, so a set that is being rewritten can come out as a mix of old
// and new values.
std::array<float, ENGINE_VALUES> TelemetryReader::engine_values() const noexcept {
    std::array<std::uint32_t, ENGINE_VALUES> bits{};
    m_words->load_range(m_base + tw::ENGINE_VALUES, bits);
    std::array<float, ENGINE_VALUES> values{};
    std::transform(bits.begin(), bits.end(), values.begin(), from_bits);
    return values;
}

bool TelemetryReader::scope(std::span<float> out) noexcept {
    const std::uint32_t total = m_words->load(m_base + tw::TOTAL);
    m_words->load_range(m_base + tw::SCOPE, m_scope);
    const std::size_t n = std::min(out.size(), SCOPE_SAMPLES);
    for (std::size_t i = 0; i < n; ++i) {
        // Slot total % SCOPE_SAMPLES is the next to be overwritten and so holds the oldest sample;
        // the trace starts there.
        out[i] = from_bits(m_scope[(total + i) % SCOPE_SAMPLES]);
    }
    // Tells whether blocks arrived since the last call; `out` is filled either way.
    const bool fresh = total != m_last_total;
    m_last_total = total;
    return fresh;
}

// Copies into m_scratch only, so that a copy torn by the writer never reaches m_frame.
std::size_t TelemetryReader::copy_frame(std::uint32_t sequence) noexcept {
    const std::size_t start = buffer_start(m_base, m_frame.size(), sequence);
    const std::size_t len = std::min<std::size_t>(m_words->load(start), m_frame.size());
    m_words->load_range(start + 1, std::span(m_scratch).first(len));
    return len;
}

bool TelemetryReader::poll_frame() noexcept {
    std::uint32_t sequence = m_words->load(m_base + tw::FRAME_SEQUENCE);
    if (sequence == 0 || sequence == m_last_sequence) {
        return false;
    }
    // The writer returns to this buffer only after publishing the following number, so an
    // unchanged sequence proves the copy whole. If it moved, the newer frame is tried, four copies
    // at most; after that the old frame stays and the next poll starts again.
    for (int copy = 0; copy < 4; ++copy) {
        const std::size_t len = copy_frame(sequence);
        const std::uint32_t again = m_words->load(m_base + tw::FRAME_SEQUENCE);
        if (again == sequence) {
            std::copy_n(m_scratch.begin(), len, m_frame.begin());
            m_frame_len = len;
            m_last_sequence = sequence;
            return true;
        }
        sequence = again;
    }
    return false;
}

Telemetry telemetry_with_frame(std::size_t frame_words) {
    if (frame_words > MAX_FRAME) {
        fatal("a frame of " + std::to_string(frame_words) + " words is over MAX_FRAME");
    }
    WordArray words(telemetry_len(frame_words));
    words.store(telemetry_word::FRAME_CAPACITY, static_cast<std::uint32_t>(frame_words));
    // The reader is made first because the next line moves `words` into the tap. Both still share
    // the same words.
    TelemetryReader reader = TelemetryReader::over(words.reader(), 0);
    return Telemetry{TelemetryTap(std::move(words), 0), std::move(reader)};
}

}  // namespace loomcanvas::bridge
