#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace render {

// Why a WAV or AIFF file is cut off: its header announces more audio than the
// file holds, which libsndfile quietly shortens to what is there. `held` is
// the frame count libsndfile found. Nothing for a complete file, for other
// formats and for a WAV written as a stream (its length left open).
[[nodiscard]] std::optional<std::string> cut_off(int fd, std::uint64_t held);

}  // namespace render
