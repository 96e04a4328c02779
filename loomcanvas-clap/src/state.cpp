/*
 * Turns parameter values, zoom and editor text pairs into a byte blob and back. Numbers are
 * little-endian: magic, version and parameter count, then id and value pairs, then the zoom, then
 * counted pairs of length-prefixed text. encode writes the current layout, while decode also reads
 * earlier versions that stop before the zoom or before the text. The readers do no bounds checks,
 * so decode and decode_ui measure the remaining bytes before each use.
 */
#include <loomcanvas/clap/state.hpp>

#include <bit>
#include <cmath>
#include <cstring>

#include <loomcanvas/host_native/zoom.hpp>

#include <loomcanvas/model/unicode.hpp>

#include "utf8.hpp"

namespace loomcanvas::clap::state {
namespace {

constexpr std::uint8_t MAGIC[4] = {'L', 'M', 'C', 'V'};
constexpr std::size_t MAX_TEXT = 65535;

void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(v >> shift));
}
void put_text(std::vector<std::uint8_t>& out, std::string_view text) {
    // The length word has 16 bits, so text is cut to MAX_TEXT bytes before its size is taken; a
    // larger size would wrap in the cast and misplace everything after it.
    const std::string_view cut = utf8_prefix(text, MAX_TEXT);
    put_u16(out, std::uint16_t(cut.size()));
    out.insert(out.end(), cut.begin(), cut.end());
}

// The caller must make sure that four bytes exist at this offset. Each byte is widened to unsigned
// before shifting, since a high byte shifted by 24 would not fit a signed int.
std::uint32_t get_u32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t get_u16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

}  // namespace

std::string DecodeError::text() const {
    switch (kind) {
    case Kind::BadMagic:
        return "not loomcanvas state (bad magic)";
    case Kind::UnsupportedVersion:
        return "state version " + std::to_string(version) + " is newer than this build supports (" +
               std::to_string(VERSION) + ")";
    case Kind::Truncated:
        break;
    }
    return "state is truncated";
}

// Three parameters and no text pairs take 12 + 3 * 8 + 4 + 4 = 44 bytes.
std::vector<std::uint8_t> encode(std::span<const model::ParamSpec> table, std::span<const float> values,
                                 std::span<const UiPair> ui, float zoom) {
    std::vector<std::uint8_t> out(MAGIC, MAGIC + 4);
    put_u32(out, VERSION);
    put_u32(out, std::uint32_t(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        put_u32(out, table[i].id);
        // A values span shorter than the table is filled up with defaults, so the count written
        // above always matches the entries. The float is stored by its bits and comes back exact.
        put_u32(out, std::bit_cast<std::uint32_t>(i < values.size() ? values[i] : table[i].default_value));
    }
    put_u32(out, std::bit_cast<std::uint32_t>(zoom));
    put_u32(out, std::uint32_t(ui.size()));
    for (const UiPair& pair : ui) {
        put_text(out, pair.key);
        put_text(out, pair.value);
    }
    return out;
}

std::optional<std::vector<UiPair>> decode_ui(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Gives 0 for a position past the end, where the plain subtraction would wrap to a huge size.
    auto remaining = [&](std::size_t at) { return at <= bytes.size() ? bytes.size() - at : 0; };
    if (remaining(offset) < 4) return std::nullopt;
    const std::uint32_t count = get_u32(bytes, offset);
    std::size_t at = offset + 4;
    std::vector<UiPair> pairs;
    // Reads one text and moves at past it, or returns false if the length word or the bytes it
    // promises are not all there.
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
    return pairs;
}

std::variant<Decoded, DecodeError> decode(std::span<const std::uint8_t> bytes, const ParamIds& ids) {
    using Kind = DecodeError::Kind;
    if (bytes.size() < 4 || std::memcmp(bytes.data(), MAGIC, 4) != 0) return DecodeError{Kind::BadMagic};
    if (bytes.size() < 12) return DecodeError{Kind::Truncated};
    const std::uint32_t version = get_u32(bytes, 4);
    // The range test comes before any field whose place depends on the version.
    if (version < 1 || version > VERSION) return DecodeError{Kind::UnsupportedVersion, version};
    // Version 1 has no zoom, so only later versions need these four extra bytes.
    const std::size_t z = version == 1 ? 0 : 4;
    const std::uint32_t n = get_u32(bytes, 8);
    // Dividing the space left avoids overflow in n * 8. With the zoom and n = 2, 32 bytes are
    // enough since (32 - 16) / 8 = 2, while 31 bytes give 1 and count as truncated.
    if (bytes.size() < 12 + z || (bytes.size() - 12 - z) / 8 < n) return DecodeError{Kind::Truncated};

    Decoded decoded;
    for (std::uint32_t e = 0; e < n; ++e) {
        const std::size_t at = 12 + std::size_t(e) * 8;
        const std::uint32_t id = get_u32(bytes, at);
        if (id == model::NO_ID) continue;
        // Values are stored by id but returned by index, so a reordered table still loads. Ids the
        // table no longer knows are dropped without an error.
        if (const auto index = ids.index(id)) {
            decoded.values.emplace_back(*index, std::bit_cast<float>(get_u32(bytes, at + 4)));
        }
    }
    const std::size_t after = 12 + std::size_t(n) * 8;
    if (version >= 2) {
        const float zoom = std::bit_cast<float>(get_u32(bytes, after));
        // A zoom that is infinite or not a number is passed over, and the rest of the state still
        // loads.
        if (std::isfinite(zoom)) decoded.zoom = host_native::nearest_zoom(zoom);
    }
    if (version == 3) {
        auto ui = decode_ui(bytes, after + 4);
        if (!ui) return DecodeError{Kind::Truncated};
        decoded.ui = std::move(*ui);
    }
    return decoded;
}

}  // namespace loomcanvas::clap::state
