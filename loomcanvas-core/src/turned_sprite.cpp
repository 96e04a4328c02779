/*
 * Composites premultiplied 32-bit sprite frames onto a pixmap without Cairo, by two routes. The
 * general one inverts the placement and, for each target pixel in the clipped bounding box, steps
 * a fixed-point position through the frame, mixes the four nearest pixels and lays the result over
 * the target. The other accepts only whole-pixel moves and works through ready-made runs, copying
 * opaque ones and blending the rest. Both write the target's words directly and mark it dirty
 * last.
 */
#include "turned_sprite.hpp"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace loomcanvas::core::turned {

namespace {

// Coordinates beyond this many pixels belong to no pixmap.
constexpr double FAR = 1 << 30;

// a × b / 255 rounded to the nearest integer, for bytes a and b.
constexpr std::uint32_t mul_div255(std::uint32_t a, std::uint32_t b) {
    // Shifts stand in for the division: 200 × 100 gives t = 20128, then (20128 + 78) >> 8 = 78,
    // and 20000 / 255 is 78.4. The largest sum is 65407, so the same steps fit the 16-bit lanes of
    // over4().
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// A premultiplied pixel laid over another (source-over).
std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
    // The alpha is the top byte. Half-covering red 0x80800000 on opaque white keeps 127 of 255:
    // red 128 + 127 = 255, green and blue 127, giving 0xFFFF7F7F.
    const std::uint32_t keep = 255 - (src >> 24);
    if (keep == 0) {
        return src;
    }
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = ((src >> shift) & 0xFF) + mul_div255((dst >> shift) & 0xFF, keep);
        // The cap stops a channel above 255 from carrying into the next one.
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

// Four premultiplied pixels laid over four others, as over() does each: the
// same arithmetic in 16-bit lanes (SSE2 is part of every x86-64 CPU).
void over4(const std::uint32_t* src, std::uint32_t* dst) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const int opaque_mask = _mm_movemask_epi8(opaque);
    if (opaque_mask == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
        return;
    }
    if (opaque_mask == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF) {
        return;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i zero = _mm_setzero_si128();
    // 255 − alpha in every 16-bit lane of its pixel.
    __m128i keep = _mm_sub_epi32(_mm_set1_epi32(255), alpha);
    keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
    // Repeats each pixel's factor across its four channel lanes, in the same order as the unpacked
    // target bytes below: pixels 0 and 1 in lo, 2 and 3 in hi.
    const __m128i keep_lo = _mm_unpacklo_epi32(keep, keep);
    const __m128i keep_hi = _mm_unpackhi_epi32(keep, keep);
    const __m128i round = _mm_set1_epi16(128);
    const auto scale = [&](__m128i channels, __m128i by) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(channels, by), round);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i lo = scale(_mm_unpacklo_epi8(d, zero), keep_lo);
    const __m128i hi = scale(_mm_unpackhi_epi8(d, zero), keep_hi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_adds_epu8(s, _mm_packus_epi16(lo, hi)));
}

// The four taps weighted in 1/65536 (weights of 1/256 per axis).
std::uint32_t blend(const std::array<std::uint32_t, 4>& taps, const std::array<std::uint32_t, 4>& weights) {
    // Weights must sum to 65536, which keeps each sum within 255 × 65536 and so within 32 bits.
    // The shift rounds down: 255 and 0 at equal weight give 127.
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t sum = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            sum += ((taps[k] >> shift) & 0xFF) * weights[k];
        }
        out |= (sum >> 16) << shift;
    }
    return out;
}

}  // namespace

void draw(Pixmap& target, const Pixmap& frame, const PixelRect& visible, const Transform& where,
          std::int32_t anchor_x, std::int32_t anchor_y) {
    if (visible.is_empty()) {
        return;
    }
    const double det = static_cast<double>(where.xx) * where.yy - static_cast<double>(where.xy) * where.yx;
    if (!std::isfinite(det) || !(std::abs(det) > 1e-12)) {
        return;
    }
    // Target pixels (less the anchor) back to frame pixels.
    const double ixx = where.yy / det;
    const double ixy = -where.xy / det;
    const double iyx = -where.yx / det;
    const double iyy = where.xx / det;

    // Bilinear taps reach one frame pixel beyond the visible ones.
    const PixelRect reach = visible.inset(-1);
    double min_x = FAR, min_y = FAR, max_x = -FAR, max_y = -FAR;
    for (const auto& [fx, fy] : {std::pair{reach.left(), reach.top()}, std::pair{reach.right(), reach.top()},
                                 std::pair{reach.left(), reach.bottom()}, std::pair{reach.right(), reach.bottom()}}) {
        const auto x = static_cast<double>(fx);
        const auto y = static_cast<double>(fy);
        const double tx = where.xx * x + where.xy * y + where.x0;
        const double ty = where.yx * x + where.yy * y + where.y0;
        min_x = std::min(min_x, tx);
        min_y = std::min(min_y, ty);
        max_x = std::max(max_x, tx);
        max_y = std::max(max_y, ty);
    }
    if (!(min_x > -FAR && min_y > -FAR && max_x < FAR && max_y < FAR)) {
        return;
    }
    const PixelRect box = PixelRect::from_edges(
        static_cast<std::int64_t>(std::floor(min_x)), static_cast<std::int64_t>(std::floor(min_y)),
        static_cast<std::int64_t>(std::ceil(max_x)), static_cast<std::int64_t>(std::ceil(max_y)));
    // The box is still relative to the anchor; clipping needs real target pixels.
    const PixelRect on = box.translated(anchor_x, anchor_y)
                             .intersected(PixelRect{0, 0, static_cast<std::int32_t>(target.width()),
                                                    static_cast<std::int32_t>(target.height())});
    if (on.is_empty()) {
        return;
    }

    // Frame positions in fixed point with 32 fraction bits, stepped exactly
    // from pixel to pixel: the same pixel gets the same position whichever
    // pixel its row started from.
    const double k_u = ixx * (0.5 - where.x0) + ixy * (0.5 - where.y0) - 0.5;
    const double k_v = iyx * (0.5 - where.x0) + iyy * (0.5 - where.y0) - 0.5;
    constexpr double ONE = 4294967296.0;
    constexpr double LARGEST = 1 << 20;
    // Below these limits the offsets stay under 2^28, or 2^60 in fixed point, which fits 64 bits;
    // NaN fails the test too.
    for (const double f : {ixx, ixy, iyx, iyy, k_u / 256.0, k_v / 256.0}) {
        if (!(std::abs(f) < LARGEST)) {
            return;  // a transform far beyond any zoom
        }
    }
    const auto fixed = [](double f) { return static_cast<std::int64_t>(std::llround(f * ONE)); };
    const std::int64_t step_u = fixed(ixx);
    const std::int64_t step_v = fixed(iyx);
    const std::int64_t row_u = fixed(ixy);
    const std::int64_t row_v = fixed(iyy);
    const std::int64_t base_u = fixed(k_u);
    const std::int64_t base_v = fixed(k_v);

    const std::uint32_t* pixels = frame.words();
    const std::size_t frame_row = frame.row_words();
    // Only visible bounds the reads, so it must lie inside the frame.
    const auto tap = [&](std::int64_t x, std::int64_t y) -> std::uint32_t {
        if (x < visible.left() || x >= visible.right() || y < visible.top() || y >= visible.bottom()) {
            return 0;
        }
        return pixels[static_cast<std::size_t>(y) * frame_row + static_cast<std::size_t>(x)];
    };
    std::uint32_t* row = target.words() + static_cast<std::size_t>(on.y) * target.row_words();
    for (std::int32_t y = on.y; y < on.bottom(); ++y, row += target.row_words()) {
        const std::int64_t first = std::int64_t{on.x} - anchor_x;
        const std::int64_t line = std::int64_t{y} - anchor_y;
        std::int64_t u = base_u + step_u * first + row_u * line;
        std::int64_t v = base_v + step_v * first + row_v * line;
        for (std::int32_t x = on.x; x < on.right(); ++x, u += step_u, v += step_v) {
            // The shift rounds down for negative positions too: −0.25 becomes pixel −1 with a
            // fraction of 0.75.
            const std::int64_t left = u >> 32;
            const std::int64_t top = v >> 32;
            // Skips a pixel only if all four taps fall outside; with left + 1 == visible.left()
            // the right-hand pair still counts.
            if (left + 1 < visible.left() || left >= visible.right() || top + 1 < visible.top() ||
                top >= visible.bottom()) {
                continue;
            }
            // Weights in 1/128 steps, scaled to 1/256.
            const auto wx = static_cast<std::uint32_t>((u >> 25) & 0x7F) << 1;
            const auto wy = static_cast<std::uint32_t>((v >> 25) & 0x7F) << 1;
            const std::array<std::uint32_t, 4> taps{tap(left, top), tap(left + 1, top), tap(left, top + 1),
                                                    tap(left + 1, top + 1)};
            // Equal taps give themselves whatever the weights (they sum to
            // 65536): transparent ones nothing, the inside of a shape its colour.
            if (taps[0] == taps[1] && taps[0] == taps[2] && taps[0] == taps[3]) {
                if (taps[0] != 0) {
                    row[x] = over(taps[0], row[x]);
                }
                continue;
            }
            const std::uint32_t sample = blend(taps, {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy});
            if (sample != 0) {
                row[x] = over(sample, row[x]);
            }
        }
    }
    target.mark_dirty();
}

// True means the frame is dealt with, even if clipping left nothing to draw; false comes before
// any write, so the caller can still draw the frame whole.
bool lay_unturned(Pixmap& target, const Pixmap& frame, std::span<const PixelRun> runs, const Transform& where) {
    // The tests are exact: an offset of 12.0 passes, 12.5 does not, and NaN fails the range test.
    if (where.xx != 1.0f || where.yy != 1.0f || where.xy != 0.0f || where.yx != 0.0f ||
        !(std::abs(where.x0) < FAR && std::abs(where.y0) < FAR) || where.x0 != std::floor(where.x0) ||
        where.y0 != std::floor(where.y0)) {
        return false;
    }
    const auto dx = static_cast<std::int64_t>(where.x0);
    const auto dy = static_cast<std::int64_t>(where.y0);
    const std::int64_t width = target.width();
    const std::int64_t height = target.height();
    const std::uint32_t* pixels = frame.words();
    std::uint32_t* out_pixels = target.words();
    for (const PixelRun& run : runs) {
        const std::int64_t y = dy + run.y;
        if (y < 0 || y >= height) {
            continue;
        }
        // Clips in target pixels, then maps back with from - dx: for dx = -3 and a run at 1 of
        // length 8, the target span −2..6 becomes 0..6 and reading starts at frame pixel 3.
        const std::int64_t from = std::max<std::int64_t>(dx + run.x, 0);
        const std::int64_t to = std::min<std::int64_t>(dx + run.x + run.length, width);
        if (from >= to) {
            continue;
        }
        const std::uint32_t* in = pixels + static_cast<std::size_t>(run.y) * frame.row_words() +
                                  static_cast<std::size_t>(from - dx);
        std::uint32_t* out = out_pixels + static_cast<std::size_t>(y) * target.row_words() + static_cast<std::size_t>(from);
        const auto n = static_cast<std::size_t>(to - from);
        // over() would return each source pixel unchanged here, so a copy gives the same result,
        // provided each pixel of the run has alpha 255.
        if (run.opaque) {
            std::memcpy(out, in, n * 4);
            continue;
        }
        std::size_t x = 0;
        // Stops before a group would reach past the run: 10 pixels make two groups, and the last
        // two go singly.
        for (; x + 4 <= n; x += 4) {
            over4(in + x, out + x);
        }
        for (; x < n; ++x) {
            out[x] = over(in[x], out[x]);
        }
    }
    target.mark_dirty();
    return true;
}

}  // namespace loomcanvas::core::turned
