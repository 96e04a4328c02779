/*
 * Packs text pairs into length-prefixed bytes and unpacks them again. Writing cuts each text to
 * what its length word can hold; reading checks the room left before each access and gives up on
 * the whole list at the first misfit. The word helpers do no checks of their own, so their callers
 * must.
 */
#include <loomcanvas/plugin/ui_pairs.hpp>

#include <loomcanvas/plugin/utf8.hpp>
#include <loomcanvas/model/unicode.hpp>

namespace loomcanvas::plugin {
namespace {

// The largest length a u16 can state.
constexpr std::size_t MAX_TEXT = 65535;

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put_text(std::vector<std::uint8_t>& out, std::string_view text) {
    const std::string_view cut = utf8_prefix(text, MAX_TEXT);
    // The length is taken after the cut, so it matches the bytes that follow.
    put_u16(out, std::uint16_t(cut.size()));
    out.insert(out.end(), cut.begin(), cut.end());
}

std::uint16_t get_u16(std::span<const std::uint8_t> b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }

}  // namespace

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(v >> shift));
}

std::uint32_t get_u32(std::span<const std::uint8_t> b, std::size_t at) noexcept {
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more never
    // reaches the sign bit of an int.
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

void append_ui_pairs(std::vector<std::uint8_t>& out, std::span<const UiPair> pairs) {
    put_u32(out, std::uint32_t(pairs.size()));
    for (const UiPair& pair : pairs) {
        put_text(out, pair.key);
        put_text(out, pair.value);
    }
}

std::optional<std::vector<UiPair>> decode_ui_pairs(std::span<const std::uint8_t> bytes, std::size_t offset,
                                                   std::size_t* end) {
    // Gives 0 for a position past the end, where a plain subtraction would wrap to a huge size.
    auto remaining = [&](std::size_t at) { return at <= bytes.size() ? bytes.size() - at : 0; };
    if (remaining(offset) < 4) return std::nullopt;
    const std::uint32_t count = get_u32(bytes, offset);
    std::size_t at = offset + 4;
    std::vector<UiPair> pairs;
    // Reads one text at the shared position and moves past it, so the key must be read before the
    // value.
    auto text = [&](std::string& out) {
        if (remaining(at) < 2) return false;
        const std::size_t len = get_u16(bytes, at);
        at += 2;
        if (remaining(at) < len) return false;
        out = model::unicode::utf8_lossy(std::string_view(reinterpret_cast<const char*>(bytes.data() + at), len));
        at += len;
        return true;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        // Every pair needs at least its two length words; this also bounds the count.
        if (remaining(at) < 4) return std::nullopt;
        UiPair pair;
        if (!text(pair.key) || !text(pair.value)) return std::nullopt;
        pairs.push_back(std::move(pair));
    }
    // Set on success only. One pair of key "a" and value "b" takes 4 + 3 + 3 bytes, so end becomes
    // offset + 10.
    if (end) *end = at;
    return pairs;
}

}  // namespace loomcanvas::plugin
