/*
 * Checks, trims, lowercases and repairs UTF-8 text. Validation, lowercasing and the white space
 * helpers step through the bytes with decode, which reports bad input as INVALID. utf8_lossy uses
 * lossy_sequence_at instead, because it needs the length of a broken part, where decode moves on
 * by one byte. trim, without_bom and utf8_prefix return views into the caller's text, which must
 * outlive them.
 */
#include <loomcanvas/model/unicode.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace loomcanvas::model::unicode {
namespace {

// Covers first, first + stride and so on up to last, each lowercased by adding delta. With first
// 0x100, stride 2 and delta 1, 0x102 becomes 0x103 and 0x101 stays. stride must not be 0, as
// lower_one divides by it.
struct LowerRun {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    std::uint32_t stride;
};

// Runs must be sorted by first and must not overlap, since lower_one searches by halves and looks
// at one run only.
constexpr LowerRun LOWER_RUNS[] = {
#include "lowercase_table.inc"
};

// Lies above 0x10FFFF, so it cannot collide with a decoded code point.
constexpr char32_t INVALID = 0xFFFFFFFF;

// Decodes one code point at `pos`, advancing it; INVALID for a malformed,
// overlong or surrogate sequence, in which case one byte is consumed.
char32_t decode(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    std::size_t len = 0;
    char32_t c = 0;
    // The smallest code point that needs this length; anything lower is overlong. C0 80 decodes to
    // 0, below 0x80, and is refused.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return INVALID;
    }
    if (pos + len > s.size()) {
        ++pos;
        return INVALID;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return INVALID;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return INVALID;
    }
    pos += len;
    return c;
}

// Does not check c; the caller must pass a valid code point. 0xE9, for example, becomes C3 A9.
void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t lower_one(char32_t c) {
    // Finds the first run starting after c, so the one before it is the only run that can contain
    // c.
    const auto it = std::upper_bound(std::begin(LOWER_RUNS), std::end(LOWER_RUNS), c,
                                     [](char32_t v, const LowerRun& r) { return v < r.first; });
    if (it == std::begin(LOWER_RUNS)) return c;
    const LowerRun& r = *std::prev(it);
    if (c > r.last || (c - r.first) % r.stride != 0) return c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + r.delta);
}

// Length in bytes of the white space code point starting at `pos`, or 0.
std::size_t white_at(std::string_view s, std::size_t pos) {
    std::size_t next = pos;
    const char32_t c = decode(s, next);
    return c != INVALID && is_white_space(c) ? next - pos : 0;
}

// Start of the white space code point ending at `end`, or `end` when there is none.
std::size_t white_before(std::string_view s, std::size_t end) {
    for (std::size_t len = 1; len <= 4 && len <= end; ++len) {
        const std::size_t start = end - len;
        // Steps back over continuation bytes to the lead byte, at most four bytes from the end.
        if ((static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) continue;
        std::size_t next = start;
        const char32_t c = decode(s, next);
        // The sequence must end exactly at `end`: for a space followed by a stray 0x80, decode
        // stops after the space, so the stray byte is not trimmed.
        return next == end && c != INVALID && is_white_space(c) ? start : end;
    }
    return end;
}

}  // namespace

// Zero width characters such as U+200B and U+FEFF are not included, so trim keeps them.
bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string_view trim(std::string_view text) {
    // ASCII bytes are decided here; only a byte from 0x80 up needs decoding.
    const auto ascii_white = [](unsigned char b) { return b == 0x20 || (b >= 0x09 && b <= 0x0D); };
    std::size_t start = 0;
    while (start < text.size()) {
        const auto b = static_cast<unsigned char>(text[start]);
        if (b < 0x80) {
            if (!ascii_white(b)) break;
            ++start;
            continue;
        }
        const std::size_t len = white_at(text, start);
        if (len == 0) break;
        start += len;
    }
    std::size_t end = text.size();
    // Stops at start, so text that is all white space yields an empty view.
    while (end > start) {
        const auto b = static_cast<unsigned char>(text[end - 1]);
        if (b < 0x80) {
            if (!ascii_white(b)) break;
            --end;
            continue;
        }
        const std::size_t before = white_before(text, end);
        if (before == end) break;
        end = before;
    }
    return text.substr(start, end - start);
}

bool valid_utf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Eight ASCII bytes at a time: none has its top bit set.
        if (pos + 8 <= text.size()) {
            // Copied with memcpy because pos need not be aligned for a 64-bit load.
            std::uint64_t word;
            std::memcpy(&word, text.data() + pos, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                pos += 8;
                continue;
            }
        }
        if (decode(text, pos) == INVALID) return false;
    }
    return true;
}

std::string_view without_bom(std::string_view text) {
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    if (text.starts_with(BOM)) text.remove_prefix(BOM.size());
    return text;
}

std::string lowercase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Names are mostly ASCII, whose only change is A-Z; skip the table.
        if (const char b = text[pos]; static_cast<unsigned char>(b) < 0x80) {
            out += (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : b;
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        const char32_t c = decode(text, pos);
        if (c == INVALID) {
            // decode consumed a single byte, which is copied unchanged, so malformed input passes
            // through.
            out += text[start];
        } else if (c == 0x130) {
            // This letter lowercases to two code points, "i" and the combining dot U+0307, which a
            // run's single delta cannot express.
            out += "i\xCC\x87";
        } else {
            encode(lower_one(c), out);
        }
    }
    return out;
}

std::string ascii_lowercase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Bytes from 0x80 up must match exactly.
bool ascii_iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

namespace {

// Length of the valid sequence starting at `i`, or of the maximal invalid
// subpart as a negative number.
int lossy_sequence_at(std::string_view text, std::size_t i) noexcept {
    const auto b0 = std::uint8_t(text[i]);
    if (b0 < 0x80) return 1;
    int len = 0;
    // Limits for the second byte only. The special cases below shut out overlong forms (E0, F0),
    // surrogates (ED) and values above 0x10FFFF (F4).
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
        // Only the bytes before the misfit count as broken: E2 82 41 gives -2, and 41 is then read
        // afresh.
        if (b < lo || b > hi) return -k;
    }
    return len;
}

}  // namespace

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const int n = lossy_sequence_at(bytes, i);
        if (n > 0) {
            out.append(bytes.substr(i, std::size_t(n)));
            i += std::size_t(n);
        } else {
            // One U+FFFD replaces each broken part. Its length is at least 1, so the loop always
            // advances.
            out.append("\xEF\xBF\xBD");
            i += std::size_t(-n);
        }
    }
    return out;
}

std::string_view utf8_prefix(std::string_view text, std::size_t max) noexcept {
    if (text.size() <= max) return text;
    // text[end] is the first byte left out; if it continues a character, the cut moves back to
    // that character's start. "a" followed by C3 A9, with max 2, yields "a".
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace loomcanvas::model::unicode
