#pragma once

#include <cstdint>
#include <vector>

#include <loomcanvas/vst3/vst3_api.hpp>

namespace loomcanvas::vst3::state {

// Reads the host's stream to its end; false when the stream fails, returns
// more than it was asked for, or holds more than any state of ours can.
[[nodiscard]] bool read_all(v3_bstream** stream, std::vector<std::uint8_t>& bytes);
// Writes every byte; false when the stream fails or stops taking bytes.
[[nodiscard]] bool write_all(v3_bstream** stream, const std::vector<std::uint8_t>& bytes);

}  // namespace loomcanvas::vst3::state
