/*
 * Writes and reads the state blob: magic, version, entry count, 8 bytes per entry (id, then the
 * value's bits), the zoom and the UI pairs. Entries are stored by parameter id, and decode turns
 * ids back into rows through ParamIds, so reordering the table does not break saved blobs. Version
 * 1 is read without a zoom and version 2 without UI pairs.
 */
#include <loomcanvas/plugin/state.hpp>

#include <bit>
#include <cmath>
#include <cstring>

#include <loomcanvas/plugin/ui_pairs.hpp>
#include <loomcanvas/plugin/zoom.hpp>

namespace loomcanvas::plugin::state {
namespace {

constexpr std::uint8_t MAGIC[4] = {'L', 'M', 'C', 'V'};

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

std::vector<std::uint8_t> encode(std::span<const model::ParamSpec> table, std::span<const float> values,
                                 std::span<const UiPair> ui, float zoom) {
    std::vector<std::uint8_t> out(MAGIC, MAGIC + 4);
    put_u32(out, VERSION);
    put_u32(out, std::uint32_t(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        put_u32(out, table[i].id);
        // A row beyond the end of values is written with its default, so the entry count always
        // matches the table.
        put_u32(out, std::bit_cast<std::uint32_t>(i < values.size() ? values[i] : table[i].default_value));
    }
    put_u32(out, std::bit_cast<std::uint32_t>(zoom));
    append_ui_pairs(out, ui);
    return out;
}

std::optional<std::vector<UiPair>> decode_ui(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return decode_ui_pairs(bytes, offset);
}

std::variant<Decoded, DecodeError> decode(std::span<const std::uint8_t> bytes, const ParamIds& ids) {
    using Kind = DecodeError::Kind;
    // Fewer than four bytes count as bad magic, not as truncated.
    if (bytes.size() < 4 || std::memcmp(bytes.data(), MAGIC, 4) != 0) return DecodeError{Kind::BadMagic};
    if (bytes.size() < 12) return DecodeError{Kind::Truncated};
    const std::uint32_t version = get_u32(bytes, 4);
    if (version < 1 || version > VERSION) return DecodeError{Kind::UnsupportedVersion, version};
    const std::size_t z = version == 1 ? 0 : 4;
    const std::uint32_t n = get_u32(bytes, 8);
    // The first test keeps the subtraction from wrapping, and dividing the room avoids multiplying
    // an untrusted count. A version 3 blob of 32 bytes has room for (32 - 12 - 4) / 8 = 2 entries,
    // so a count of 3 is truncated.
    if (bytes.size() < 12 + z || (bytes.size() - 12 - z) / 8 < n) return DecodeError{Kind::Truncated};

    Decoded decoded;
    for (std::uint32_t e = 0; e < n; ++e) {
        const std::size_t at = 12 + std::size_t(e) * 8;
        const std::uint32_t id = get_u32(bytes, at);
        if (id == model::NO_ID) continue;
        // An id the table does not know is skipped and the rest still load.
        if (const auto index = ids.index(id)) {
            decoded.values.emplace_back(*index, std::bit_cast<float>(get_u32(bytes, at + 4)));
        }
    }
    const std::size_t after = 12 + std::size_t(n) * 8;
    if (version >= 2) {
        const float zoom = std::bit_cast<float>(get_u32(bytes, after));
        // A zoom that is not finite stays unset; nearest_zoom would turn a NaN into 0.75.
        if (std::isfinite(zoom)) decoded.zoom = nearest_zoom(zoom);
    }
    if (version == 3) {
        // The pairs start after the 4-byte zoom. If they do not fit, the whole decode fails,
        // values included.
        auto ui = decode_ui(bytes, after + 4);
        if (!ui) return DecodeError{Kind::Truncated};
        decoded.ui = std::move(*ui);
    }
    return decoded;
}

}  // namespace loomcanvas::plugin::state
