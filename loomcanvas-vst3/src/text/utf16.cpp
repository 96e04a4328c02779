/*
 * Converts text between UTF-8 and the zero-terminated 16-bit units of the host interface. Going
 * out, the text is first made valid UTF-8, then decoded one code point at a time until the buffer
 * is full. Coming in, surrogate pairs are joined and each code point is encoded again. The decoder
 * does no validation of its own, so it must run on repaired text.
 */
#include "utf16.hpp"

#include <loomcanvas/model/unicode.hpp>

namespace loomcanvas::vst3::text {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The next code point of valid UTF-8 at `at`, moving `at` past it.
char32_t next_code_point(std::string_view s, std::size_t& at) noexcept {
    const auto byte = [&](std::size_t i) { return std::uint8_t(s[i]); };
    const std::uint8_t lead = byte(at);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // The mask keeps the payload bits of the lead byte. For E2 82 AC the length is 3 and the mask
    // 0x0F, so c goes 0x2, 0x82, 0x20AC.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length && at + i < s.size(); ++i) c = c << 6 | (byte(at + i) & 0x3F);
    at += length;
    return c;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

void to_utf16(std::string_view text, std::int16_t* out, std::size_t capacity) noexcept {
    if (!out || capacity == 0) return;
    std::string clean;
    try {
        clean = model::unicode::utf8_lossy(text);
    } catch (...) {
        // The function is noexcept, so a failed allocation yields an empty text rather than ending
        // the process.
        clean.clear();
    }
    std::size_t written = 0;
    for (std::size_t at = 0; at < clean.size();) {
        const char32_t c = next_code_point(clean, at);
        const std::size_t units = c >= 0x10000 ? 2 : 1;
        // Using >= keeps one unit for the terminator. With capacity 4 and 2 units written, a pair
        // no longer fits and is left out whole.
        if (written + units >= capacity) break;
        if (units == 1) {
            out[written++] = std::int16_t(std::uint16_t(c));
        } else {
            // U+1F600 gives v = 0xF600, hence the units 0xD83D and 0xDE00.
            const char32_t v = c - 0x10000;
            out[written++] = std::int16_t(std::uint16_t(0xD800 | v >> 10));
            out[written++] = std::int16_t(std::uint16_t(0xDC00 | (v & 0x3FF)));
        }
    }
    out[written] = 0;
}

std::string from_utf16(const std::int16_t* text, std::size_t limit) {
    std::string out;
    if (!text) return out;
    for (std::size_t i = 0; i < limit && text[i] != 0; ++i) {
        // The units are signed, so going through uint16_t keeps those from 0x8000 up from turning
        // into huge values.
        const char32_t unit = std::uint16_t(text[i]);
        char32_t c = unit;
        if (unit >= 0xD800 && unit < 0xDC00) {
            // A high surrogate in the last permitted unit counts as unpaired, and nothing past the
            // limit is read. When the next unit is no low surrogate it is not consumed and gets
            // decoded on its own.
            const char32_t low = i + 1 < limit ? std::uint16_t(text[i + 1]) : 0;
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            } else {
                c = REPLACEMENT;
            }
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            c = REPLACEMENT;
        }
        append_utf8(out, c);
    }
    return out;
}

}  // namespace loomcanvas::vst3::text
