#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include <clap/stream.h>

namespace test_host {

// A host output stream into memory that moves at most `chunk` bytes per call
// and can be told to fail.
class OutStream {
public:
    explicit OutStream(std::size_t chunk = SIZE_MAX) : m_chunk(chunk), m_stream{this, &OutStream::write} {}
    [[nodiscard]] const clap_ostream* stream() const { return &m_stream; }
    std::vector<std::uint8_t> bytes;
    bool fail = false;

private:
    static std::int64_t CLAP_ABI write(const clap_ostream* s, const void* data, std::uint64_t size) {
        auto* self = static_cast<OutStream*>(s->ctx);
        if (self->fail) return -1;
        const std::size_t n = std::size_t(size < self->m_chunk ? size : self->m_chunk);
        const auto* p = static_cast<const std::uint8_t*>(data);
        self->bytes.insert(self->bytes.end(), p, p + n);
        return std::int64_t(n);
    }
    std::size_t m_chunk;
    clap_ostream m_stream;
};

// A host input stream over bytes that moves at most `chunk` bytes per call
// and can be told to fail.
class InStream {
public:
    explicit InStream(std::vector<std::uint8_t> data, std::size_t chunk = SIZE_MAX)
        : m_data(std::move(data)), m_chunk(chunk), m_stream{this, &InStream::read} {}
    [[nodiscard]] const clap_istream* stream() const { return &m_stream; }
    bool fail = false;

private:
    static std::int64_t CLAP_ABI read(const clap_istream* s, void* buffer, std::uint64_t size) {
        auto* self = static_cast<InStream*>(s->ctx);
        if (self->fail) return -1;
        std::size_t n = self->m_data.size() - self->m_at;
        if (n > size) n = std::size_t(size);
        if (n > self->m_chunk) n = self->m_chunk;
        // An empty stream has no data pointer, and memcpy takes none even for 0 bytes.
        if (n > 0) std::memcpy(buffer, self->m_data.data() + self->m_at, n);
        self->m_at += n;
        return std::int64_t(n);
    }
    std::vector<std::uint8_t> m_data;
    std::size_t m_at = 0;
    std::size_t m_chunk;
    clap_istream m_stream;
};

}  // namespace test_host
