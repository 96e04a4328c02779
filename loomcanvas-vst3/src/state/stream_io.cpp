#include "stream_io.hpp"

#include <algorithm>
#include <limits>

#include "../com.hpp"

namespace loomcanvas::vst3::state {
namespace {

// Far above any blob this build writes (the UI pairs included).
constexpr std::size_t LARGEST_STATE = std::size_t(64) << 20;

}  // namespace

bool read_all(v3_bstream** stream, std::vector<std::uint8_t>& bytes) {
    if (!stream || !*stream) return false;
    const auto& table = com::table_of<BStreamTable>(stream);
    if (!table.stream.read) return false;
    std::uint8_t chunk[4096];
    for (;;) {
        std::int32_t n = 0;
        const v3_result result = table.stream.read(stream, chunk, std::int32_t(sizeof chunk), &n);
        if (n < 0 || std::size_t(n) > sizeof chunk) return false;
        if (n == 0) return result == V3_OK || result == V3_FALSE;
        if (bytes.size() + std::size_t(n) > LARGEST_STATE) return false;
        bytes.insert(bytes.end(), chunk, chunk + n);
        // Some hosts answer a short last read with kResultFalse.
        if (result != V3_OK && result != V3_FALSE) return false;
    }
}

bool write_all(v3_bstream** stream, const std::vector<std::uint8_t>& bytes) {
    if (!stream || !*stream) return false;
    const auto& table = com::table_of<BStreamTable>(stream);
    if (!table.stream.write) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t want = std::min(bytes.size() - done, std::size_t(std::numeric_limits<std::int32_t>::max()));
        std::int32_t n = 0;
        // The interface takes a mutable pointer but only reads through it.
        auto* data = const_cast<std::uint8_t*>(bytes.data() + done);
        const v3_result result = table.stream.write(stream, data, std::int32_t(want), &n);
        if (result != V3_OK || n <= 0 || std::size_t(n) > want) return false;
        done += std::size_t(n);
    }
    return true;
}

}  // namespace loomcanvas::vst3::state
