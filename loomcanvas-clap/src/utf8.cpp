/*
 * Checks, cuts and repairs UTF-8 text. One scanner classifies the bytes at a position and reports
 * how far to advance, so strict validation and lossy decoding agree on what counts as malformed.
 * Cutting a prefix does not use the scanner and looks only at continuation bits.
 */
#include "utf8.hpp"

#include <cstdint>

namespace loomcanvas::clap {
namespace {

// Length of the valid sequence starting at `i`, or of the maximal invalid
// subpart as a negative number.
int sequence_at(std::string_view text, std::size_t i) noexcept {
    const auto b0 = std::uint8_t(text[i]);
    if (b0 < 0x80) return 1;
    int len = 0;
    // Only the second byte's range is ever narrowed: raising low after E0 or F0 rejects overlong
    // forms, and lowering high after ED or F4 rejects surrogates and values above U+10FFFF.
    std::uint8_t low = 0x80, high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return -1;
    }
    for (int k = 1; k < len; ++k) {
        if (i + std::size_t(k) >= text.size()) return -k;
        const auto b = std::uint8_t(text[i + std::size_t(k)]);
        const std::uint8_t lo = k == 1 ? low : 0x80;
        const std::uint8_t hi = k == 1 ? high : 0xBF;
        // The offending byte is not counted: E2 82 41 gives -2, so utf8_lossy emits one
        // replacement and resumes at 41.
        if (b < lo || b > hi) return -k;
    }
    return len;
}

}  // namespace

bool valid_utf8(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        const int n = sequence_at(text, i);
        if (n < 0) return false;
        i += std::size_t(n);
    }
    return true;
}

std::string_view utf8_prefix(std::string_view text, std::size_t max) noexcept {
    if (text.size() <= max) return text;
    // text[end] is the first byte left out; while it is a continuation byte, the cut lies inside a
    // character. C3 A9 with max 1 therefore gives an empty prefix.
    std::size_t end = max;
    while (end > 0 && (std::uint8_t(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const int n = sequence_at(bytes, i);
        if (n > 0) {
            out.append(bytes.substr(i, std::size_t(n)));
            i += std::size_t(n);
        } else {
            out.append("\xEF\xBF\xBD");
            i += std::size_t(-n);
        }
    }
    return out;
}

}  // namespace loomcanvas::clap
