/*
 * Finds WAV and AIFF files that end before the audio their header promises. cut_off reads the
 * first 12 bytes to choose the format and byte order, then wav or aiff steps from chunk to chunk
 * through a Reader until it meets the audio. An empty result means there is nothing to report,
 * which includes other formats and headers that can't be read; it doesn't prove the file whole.
 */
#include <render/header.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace render {
namespace {

// Far more chunks than any real file has before its audio.
constexpr int MAX_CHUNKS = 4096;

class Reader {
public:
    Reader(int fd, bool big_endian) : m_fd(fd), m_big(big_endian) {}

    bool read(std::uint64_t at, void* into, std::size_t size) const {
        // pread leaves the file position alone, which matters because Input's sound handle works
        // on a duplicate descriptor sharing that position. A short read counts as failure.
        return ::pread(m_fd, into, size, off_t(at)) == ssize_t(size);
    }
    std::optional<std::uint32_t> u32(std::uint64_t at) const { return number<4>(at); }
    std::optional<std::uint32_t> u16(std::uint64_t at) const { return number<2>(at); }

private:
    template <std::size_t N>
    std::optional<std::uint32_t> number(std::uint64_t at) const {
        std::array<unsigned char, N> b{};
        if (!read(at, b.data(), N)) return std::nullopt;
        std::uint32_t v = 0;
        // Builds the value from its lowest byte up. Bytes 01 02 give 0x0201 in little-endian order
        // and 0x0102 in big-endian order, where the last byte is taken first.
        for (std::size_t i = 0; i < N; ++i) v |= std::uint32_t(b[m_big ? N - 1 - i : i]) << (8 * i);
        return v;
    }

    int m_fd;
    bool m_big;
};

// `unit`: "frames", or "bytes of audio" where a frame's size is not known.
std::string announced(std::uint64_t held, std::uint64_t promised, std::string_view unit = "frames") {
    return "it ends after " + std::to_string(held) + " of the " + std::to_string(promised) + " " +
           std::string(unit) + " its header announces";
}

// Frame sizes are exact for these WAV encodings: PCM, float, A-law, µ-law, extensible.
bool fixed_frame(std::uint32_t tag) { return tag == 1 || tag == 3 || tag == 6 || tag == 7 || tag == 0xFFFE; }

std::optional<std::string> wav(const Reader& r, std::uint64_t size, std::uint64_t held) {
    std::optional<std::uint32_t> tag, block_align;
    std::uint64_t at = 12;
    // Starts past the 12-byte file header. The size test stops the walk when no full chunk header
    // is left.
    for (int i = 0; i < MAX_CHUNKS && at + 8 <= size; ++i) {
        char id[4];
        const auto length = r.u32(at + 4);
        if (!r.read(at, id, 4) || !length) return std::nullopt;
        const std::uint64_t body = at + 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            tag = r.u16(body);
            block_align = r.u16(body + 12);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Streaming writers leave the length at 0 or all ones.
            if (*length == 0 || *length == 0xFFFFFFFFu || body + *length <= size) return std::nullopt;
            // The header gives bytes, so 4000 bytes at 4 per frame promise 1000 frames. Without a
            // usable format chunk before the audio, the message counts bytes instead.
            if (tag && block_align && *block_align > 0 && fixed_frame(*tag))
                return announced(held, *length / *block_align);
            return announced(size - body, *length, "bytes of audio");
        }
        // Chunks are padded to an even length: one of 5 bytes takes 6. The 64-bit sum can't wrap
        // on a 32-bit length.
        at = body + *length + (*length & 1);
    }
    return std::nullopt;
}

std::optional<std::string> aiff(const Reader& r, std::uint64_t size, std::uint64_t held) {
    std::optional<std::uint32_t> frames;
    std::uint64_t at = 12;
    for (int i = 0; i < MAX_CHUNKS && at + 8 <= size; ++i) {
        char id[4];
        const auto length = r.u32(at + 4);
        if (!r.read(at, id, 4) || !length) return std::nullopt;
        const std::uint64_t body = at + 8;
        if (std::memcmp(id, "COMM", 4) == 0) {
            // The frame count follows the 2-byte channel count, so no division is needed as it is
            // for WAV.
            frames = r.u32(body + 2);
        } else if (std::memcmp(id, "SSND", 4) == 0) {
            // The chunk fits in the file, so nothing is missing, whatever `held` says.
            if (body + *length <= size) return std::nullopt;
            if (frames) return announced(held, *frames);
            return announced(size - body, *length, "bytes of audio");
        }
        at = body + *length + (*length & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> cut_off(int fd, std::uint64_t held) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    const auto size = std::uint64_t(st.st_size);
    char head[12];
    // A file shorter than 12 bytes can't be either format and is left to the caller's own checks.
    if (::pread(fd, head, sizeof head, 0) != ssize_t(sizeof head)) return std::nullopt;
    const bool riff = std::memcmp(head, "RIFF", 4) == 0, rifx = std::memcmp(head, "RIFX", 4) == 0;
    // RIFX is the big-endian form of RIFF, so that flag doubles as the Reader's byte order. AIFF
    // is big-endian throughout.
    if ((riff || rifx) && std::memcmp(head + 8, "WAVE", 4) == 0) return wav(Reader(fd, rifx), size, held);
    if (std::memcmp(head, "FORM", 4) == 0 &&
        (std::memcmp(head + 8, "AIFF", 4) == 0 || std::memcmp(head + 8, "AIFC", 4) == 0))
        return aiff(Reader(fd, true), size, held);
    return std::nullopt;
}

}  // namespace render
