/*
 * Packs 32-bit pixels without loss into a byte stream and rebuilds them. After a 12-byte header
 * come operations that repeat the previous pixel, copy from the row above, nudge the previous
 * pixel slightly or list pixels in full. pack and unpack_into must stay in step: both start with
 * previous at 0, set it to the last pixel handled, and treat the image as one sequence in which an
 * operation may cross row ends. unpack returns no pixmap when decoding fails.
 */
#include <loomcanvas/core/packed.hpp>

#include <algorithm>
#include <bit>
#include <cstring>

namespace loomcanvas::core::packed {

namespace {

constexpr std::uint8_t MAGIC[4] = {'L', 'C', 'P', 'X'};
// Magic, then width and height as four little-endian bytes each.
constexpr std::size_t HEADER = 12;

// The kind fills the top two bits of an operation byte, so these values are part of the format and
// leave no room for a fifth.
enum Kind : std::uint8_t { RUN = 0, UP = 1, LITERAL = 2, NUDGE = 3 };
constexpr std::uint8_t EXTENDED = 63;

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

std::uint32_t get_u32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// Counts of 1 to 63 are stored as count - 1 in the low six bits. Low bits of 63 mean that count -
// 64 follows, seven bits per byte, lowest first, with the top bit set while more follow. A RUN of
// 200 becomes 3F 88 01. The count must not be 0.
void put_op(std::vector<std::uint8_t>& out, Kind kind, std::size_t count) {
    if (count <= EXTENDED) {
        out.push_back(static_cast<std::uint8_t>(kind << 6 | (count - 1)));
        return;
    }
    out.push_back(static_cast<std::uint8_t>(kind << 6 | EXTENDED));
    for (std::size_t rest = count - 64;; rest >>= 7) {
        const auto low = static_cast<std::uint8_t>(rest & 0x7F);
        if (rest < 0x80) {
            out.push_back(low);
            break;
        }
        out.push_back(low | 0x80);
    }
}

// The nudge byte that turns `from` into `to`, or none.
std::optional<std::uint8_t> nudge_between(std::uint32_t from, std::uint32_t to) {
    // The top byte has no field in the operation, so it must match.
    if ((from >> 24) != (to >> 24)) {
        return std::nullopt;
    }
    std::uint8_t op = NUDGE << 6;
    for (int shift = 16, field = 4; shift >= 0; shift -= 8, field -= 2) {
        const int d = static_cast<int>((to >> shift) & 0xFF) - static_cast<int>((from >> shift) & 0xFF);
        if (d < -2 || d > 1) {
            return std::nullopt;
        }
        // Differences of -2 to 1 are stored as 0 to 3. From FF102030 to FF112130 they are 1, 1 and
        // 0, giving the fields 3, 3 and 2 and the byte FE.
        op = static_cast<std::uint8_t>(op | (d + 2) << field);
    }
    return op;
}

std::uint32_t nudged(std::uint32_t from, std::uint8_t op) {
    std::uint32_t out = from & 0xFF000000u;
    for (int shift = 16, field = 4; shift >= 0; shift -= 8, field -= 2) {
        const std::uint32_t c = ((from >> shift) + ((op >> field) & 3u) - 2u) & 0xFFu;
        out |= c << shift;
    }
    return out;
}

// Little-endian words into native ones.
void load_words(std::uint32_t* out, const std::uint8_t* in, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, in, count * 4);
    } else {
        for (std::size_t k = 0; k < count; ++k) {
            out[k] = get_u32(in + 4 * k);
        }
    }
}

// Rebuilds n pixels of rows `width` long into out; a reason on failure.
const char* unpack_into(const std::uint8_t* p, const std::uint8_t* end, std::uint32_t* out, std::size_t n,
                        std::size_t width) {
    std::size_t i = 0;
    std::uint32_t previous = 0;
    while (i < n) {
        if (p == end) {
            return "the pixel data ends early";
        }
        const std::uint8_t op = *p++;
        const auto kind = static_cast<Kind>(op >> 6);
        if (kind == NUDGE) {
            previous = nudged(previous, op);
            out[i++] = previous;
            continue;
        }
        std::size_t count = (op & EXTENDED) + 1u;
        if ((op & EXTENDED) == EXTENDED) {
            std::size_t extra = 0;
            for (int shift = 0;; shift += 7) {
                if (p == end) {
                    return "the pixel data ends early";
                }
                // Allows at most five extension bytes, which bounds the shift.
                if (shift > 28) {
                    return "a count is too long";
                }
                const std::uint8_t b = *p++;
                extra |= std::size_t{b & 0x7Fu} << shift;
                if ((b & 0x80) == 0) {
                    break;
                }
            }
            count = 64 + extra;
        }
        // Checked before any pixel is written, and by subtraction, so a huge count cannot overflow
        // a sum.
        if (count > n - i) {
            return "a run reaches past the last pixel";
        }
        switch (kind) {
            case RUN:
                std::fill_n(out + i, count, previous);
                break;
            case UP:
                if (i < width) {
                    return "a copy from above reaches above the first row";
                }
                // Pieces of at most a row never overlap their source.
                for (std::size_t done = 0; done < count;) {
                    // A count above width repeats the row downwards: with width 4 and 10 pixels
                    // the pieces are 4, 4 and 2, and the second copies what the first wrote.
                    const std::size_t piece = std::min(count - done, width);
                    std::memcpy(out + i + done, out + i + done - width, piece * 4);
                    done += piece;
                }
                break;
            case LITERAL:
                // Dividing the bytes left avoids an overflow in count * 4.
                if (static_cast<std::size_t>(end - p) / 4 < count) {
                    return "the pixel data ends early";
                }
                load_words(out + i, p, count);
                p += count * 4;
                break;
            case NUDGE:
                break;
        }
        i += count;
        previous = out[i - 1];
    }
    return p == end ? nullptr : "bytes follow the last pixel";
}

}  // namespace

bool is_packed(std::span<const std::uint8_t> data) {
    // Looks at the magic alone; unpack can still reject the data.
    return data.size() >= sizeof MAGIC && std::equal(std::begin(MAGIC), std::end(MAGIC), data.begin());
}

std::vector<std::uint8_t> pack(const std::uint32_t* words, std::uint32_t width, std::uint32_t height,
                               std::size_t row_words) {
    std::vector<std::uint8_t> out(std::begin(MAGIC), std::end(MAGIC));
    put_u32(out, width);
    put_u32(out, height);
    std::vector<std::uint32_t> flat;
    flat.reserve(std::size_t{width} * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Source rows start row_words apart. Closing them up drops any padding, so the pixel above
        // is exactly width entries back.
        flat.insert(flat.end(), words + y * row_words, words + y * row_words + width);
    }
    const std::size_t n = flat.size();
    std::size_t literal_start = 0;
    std::size_t literal_count = 0;
    // Pending literals must go out before any other operation, or the pixels would be decoded out
    // of order.
    const auto flush = [&] {
        if (literal_count == 0) {
            return;
        }
        put_op(out, LITERAL, literal_count);
        for (std::size_t k = literal_start; k < literal_start + literal_count; ++k) {
            put_u32(out, flat[k]);
        }
        literal_count = 0;
    };
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < n;) {
        std::size_t run = 0;
        while (i + run < n && flat[i + run] == previous) {
            ++run;
        }
        std::size_t up = 0;
        if (i >= width) {
            // The match may run on into pixels it covers itself, since the decoder copies at most
            // a row at a time.
            while (i + up < n && flat[i + up] == flat[i + up - width]) {
                ++up;
            }
        }
        if (run > 0 || up > 0) {
            flush();
            // The longer match wins; on a tie both would take the same space.
            put_op(out, run >= up ? RUN : UP, std::max(run, up));
            i += std::max(run, up);
            previous = flat[i - 1];
            continue;
        }
        // Costs one byte, against four for the pixel in a literal.
        if (const std::optional<std::uint8_t> op = nudge_between(previous, flat[i])) {
            flush();
            out.push_back(*op);
        } else {
            if (literal_count == 0) {
                literal_start = i;
            }
            ++literal_count;
        }
        previous = flat[i];
        ++i;
    }
    flush();
    return out;
}

std::vector<std::uint8_t> pack(const Pixmap& pixmap) {
    return pack(pixmap.words(), pixmap.width(), pixmap.height(), pixmap.row_words());
}

// The error text is written only on failure, and the pointer may be null.
std::optional<Pixmap> unpack(std::span<const std::uint8_t> data, std::string* error) {
    const auto fail = [&](const char* why) -> std::optional<Pixmap> {
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    if (!is_packed(data) || data.size() < HEADER) {
        return fail("not packed pixels");
    }
    const std::uint32_t width = get_u32(data.data() + 4);
    const std::uint32_t height = get_u32(data.data() + 8);
    std::optional<Pixmap> made = Pixmap::create(width, height);
    if (!made) {
        return fail("image size out of range");
    }
    const std::size_t n = std::size_t{width} * height;
    const std::uint8_t* begin = data.data() + HEADER;
    const std::uint8_t* end = data.data() + data.size();
    const char* failure = nullptr;
    // Without row padding the pixels are decoded in place; otherwise they go through a tight
    // buffer and are copied row by row.
    if (made->row_words() == width) {
        failure = unpack_into(begin, end, made->words(), n, width);
    } else {
        std::vector<std::uint32_t> flat(n);
        failure = unpack_into(begin, end, flat.data(), n, width);
        for (std::uint32_t y = 0; y < height && failure == nullptr; ++y) {
            std::copy_n(flat.data() + std::size_t{y} * width, width, made->row(y));
        }
    }
    if (failure != nullptr) {
        return fail(failure);
    }
    made->mark_dirty();
    return made;
}

}  // namespace loomcanvas::core::packed
