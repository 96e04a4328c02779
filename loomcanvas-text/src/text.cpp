/*
 * Measures and draws single lines of text, keeping laid-out lines and rasterised glyphs from one
 * call to the next. Drawing, widths, carets and selections all go through line(), which decodes
 * the string and has it placed in units of one em, so a cached layout serves every size and
 * callers multiply by theirs. Drawing then fetches each glyph's bitmap at the wanted pixel size
 * and blends it row by row into the pixmap. A Line reference points into the cache, which line()
 * may empty, so it must not be held across another call.
 */
#include <loomcanvas/text/text.hpp>

#include <loomcanvas/core/text.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace loomcanvas::text {

namespace {

// Sizes are keyed in whole quarter pixels, so nearly equal sizes share one bitmap: 12.3 gives
// 49.2, rounded to 49, which is 12.25 pixels.
std::uint32_t quarter_pixels(float pixel_size) {
    const double q = std::round(static_cast<double>(pixel_size) * 4.0);
    // Written as a negation so that NaN also ends here, with negative sizes and those below an
    // eighth of a pixel.
    if (!(q > 0.0)) {
        return 0;
    }
    // Casting a double beyond the integer's range is undefined, so huge and infinite sizes stop at
    // the maximum.
    return q >= 4294967295.0 ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(q);
}

// Rounds half away from zero to a pixel index, saturating so that a far-off
// coordinate cannot overflow.
std::int64_t pixel(float v) {
    const double r = std::round(static_cast<double>(v));
    // The bound lies far inside the 64-bit range, so draw_clipped can still add glyph offsets and
    // heights to the result.
    return static_cast<std::int64_t>(std::clamp(r, -1e15, 1e15));
}

std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Lines kept before the memory is given back; names in a store repeat.
constexpr std::size_t MAX_LINES = 4096;

// Glyphs looked up by index are kept apart from those looked up by character.
constexpr char32_t BY_INDEX = 0x8000'0000u;

// A premultiplied colour pixel over a premultiplied destination, faded by the
// text colour's opacity.
// The blends live here, where the drawing loops can inline them.
core::Rgba8 cover(core::Rgba8 d, core::Rgba8 c, std::uint8_t coverage) {
    const unsigned n = coverage;
    // Adding 127 before dividing by 255 rounds to nearest: an opaque colour at coverage 128 gives
    // 32767 / 255, so 128, and 127 parts of the destination remain.
    const unsigned as = (n * c.a + 127) / 255;
    const unsigned alpha = std::min(255u, as + (d.a * (255 - as) + 127) / 255);
    const auto channel = [&](unsigned cc, unsigned dd) {
        // The colour is already premultiplied, so it is scaled by coverage alone. Capping at alpha
        // keeps rounding from pushing a channel above it, which a premultiplied pixel must not
        // have.
        return static_cast<std::uint8_t>(std::min(alpha, (n * cc + dd * (255 - as) + 127) / 255));
    };
    return {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), static_cast<std::uint8_t>(alpha)};
}

// `s` is four premultiplied bytes, alpha last. All four fade by the same opacity before the blend,
// so they stay premultiplied: at opacity 128 an alpha of 255 becomes 128.
core::Rgba8 blend_colour(core::Rgba8 d, const std::uint8_t* s, std::uint8_t opacity) {
    const auto fade = [opacity](unsigned v) { return (v * opacity + 127) / 255; };
    const unsigned a = fade(s[3]);
    const auto over = [&](unsigned sc, unsigned dc) {
        return static_cast<std::uint8_t>(std::min(255u, fade(sc) + (dc * (255 - a) + 127) / 255));
    };
    return {over(s[0], d.r), over(s[1], d.g), over(s[2], d.b), over(s[3], d.a)};
}

}  // namespace

Text::Text() : m_fallback(std::make_unique<FallbackFaces>()) {}

Text::~Text() = default;

core::Rgba8 blend_coverage(core::Rgba8 d, core::Rgba8 c, std::uint8_t coverage) { return cover(d, c, coverage); }

const RasterGlyph& Text::glyph(const Face& face, char32_t c, float pixel_size) {
    const Key key{c, face.id(), quarter_pixels(pixel_size)};
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) {
        return it->second;
    }
    // Rasterised at the key's rounded size, not the requested one, so the bitmap does not depend
    // on which caller came first.
    const RasterGlyph g = face.rasterise(face.glyph_index(c), static_cast<float>(key.quarter_pixels) / 4.0f);
    return m_glyphs.emplace(key, g).first->second;
}

const RasterGlyph& Text::glyph_at(const Face& face, std::uint32_t glyph_index, float pixel_size) {
    // Code points end at 0x10FFFF and never have the top bit set, so glyph 65 becomes 0x80000041
    // and cannot meet the entry for the letter A.
    const Key key{static_cast<char32_t>(glyph_index) | BY_INDEX, face.id(), quarter_pixels(pixel_size)};
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) {
        return it->second;
    }
    const RasterGlyph g = face.rasterise(glyph_index, static_cast<float>(key.quarter_pixels) / 4.0f);
    return m_glyphs.emplace(key, g).first->second;
}

const Line& Text::line(const Face& face, std::string_view text) {
    const std::uint32_t id = face.id();
    // The id takes a fixed number of bytes, so no other pair of face and text can spell the same
    // key.
    m_key.assign(reinterpret_cast<const char*>(&id), sizeof id);
    m_key.append(text);
    if (auto it = m_lines.find(m_key); it != m_lines.end()) return it->second;
    // The whole cache goes at once, and with it every Line reference handed out earlier.
    if (m_lines.size() >= MAX_LINES) m_lines.clear();
    m_decoded.clear();
    for (std::size_t at = 0; at < text.size();) m_decoded.push_back(core::text::next_code_point(text, at));
    return m_lines.emplace(m_key, lay_out_line(face, *m_fallback, m_decoded)).first->second;
}

float Text::draw(core::Pixmap& pixmap, std::string_view text, const TextStyle& style,
                 const core::Transform& transform, float x, float y) {
    return draw_clipped(pixmap, text, style, transform, x, y, std::nullopt);
}

// Answers the x where the text ends, in the caller's units. `style.face` must not be null. Of the
// transform only the two scales and the offset count, and the glyph size follows the horizontal
// scale.
float Text::draw_clipped(core::Pixmap& pixmap, std::string_view text, const TextStyle& style,
                         const core::Transform& transform, float x, float y,
                         const std::optional<core::Rect>& clip) {
    const Face& face = *style.face;
    const float sx = transform.xx;
    const float sy = transform.yy;
    const float tx = transform.x0;
    const float ty = transform.y0;
    const float size = style.size * sx;

    core::Colour c = style.colour;
    if (c.a != 1.0f) {
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        c.r = std::clamp(c.r * a, 0.0f, 1.0f);
        c.g = std::clamp(c.g * a, 0.0f, 1.0f);
        c.b = std::clamp(c.b * a, 0.0f, 1.0f);
    }
    const core::Rgba8 colour{to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};

    // The baseline follows the vertical scale so that a non-uniform transform
    // still lands the line where its logical y says.
    const std::int64_t baseline = pixel(y * sy + ty);
    // The bounds start as the pixmap's own and the clip can only narrow them, which is what keeps
    // the pixel writes below inside the buffer.
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = pixmap.width();
    std::int64_t bottom = pixmap.height();
    if (clip) {
        left = std::max(left, pixel(clip->left() * sx + tx));
        top = std::max(top, pixel(clip->top() * sy + ty));
        right = std::min(right, pixel(clip->right() * sx + tx));
        bottom = std::min(bottom, pixel(clip->bottom() * sy + ty));
    }
    // A rough test before any glyph is fetched: with the baseline at 100 and a size of 12.5, the
    // rows from 87 to 113 must meet the bounds.
    const auto reach = static_cast<std::int64_t>(std::ceil(static_cast<double>(size)));
    const bool visible = baseline - reach < bottom && top < baseline + reach && left < right;

    // Needed even when nothing is visible, because the answer depends on the line's advance.
    const Line& laid_out = line(face, text);
    const float start = x * sx + tx;
    for (const PlacedGlyph& placed : laid_out.glyphs) {
        if (!visible) break;
        const Face& from = placed.face != nullptr ? *placed.face : face;
        const RasterGlyph& g = glyph_at(from, placed.index, size);
        if (g.width == 0) continue;
        const std::int64_t gx = pixel(start + placed.x * size) + g.xmin;
        const float raise = placed.y * size;
        // Font heights grow upwards and rows downwards. With the baseline at 100, ymin -3, height
        // 10 and no raise, the top row is 100 + 3 - 10 = 93.
        const std::int64_t gy = baseline - pixel(raise) - g.ymin - static_cast<std::int64_t>(g.height);
        const std::int64_t y0 = std::max(top, gy);
        const std::int64_t y1 = std::min(bottom, gy + static_cast<std::int64_t>(g.height));
        const std::int64_t x0 = std::max(left, gx);
        const std::int64_t x1 = std::min(right, gx + static_cast<std::int64_t>(g.width));
        for (std::int64_t py = y0; py < y1; ++py) {
            std::uint32_t* row = pixmap.row(static_cast<std::uint32_t>(py));
            // A glyph with its own colours has four bytes per pixel and takes only the opacity
            // from the style.
            if (!g.rgba.empty()) {
                const std::uint8_t* src = g.rgba.data() + static_cast<std::size_t>(py - gy) * g.width * 4;
                for (std::int64_t px = x0; px < x1; ++px) {
                    const std::uint8_t* s = src + (px - gx) * 4;
                    if (s[3] > 0) row[px] = core::Pixmap::pack(blend_colour(core::Pixmap::unpack(row[px]), s, colour.a));
                }
                continue;
            }
            const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(py - gy) * g.width;
            for (std::int64_t px = x0; px < x1; ++px) {
                const std::uint8_t n = cov[px - gx];
                if (n > 0) {
                    row[px] = core::Pixmap::pack(cover(core::Pixmap::unpack(row[px]), colour, n));
                }
            }
        }
    }
    if (visible) {
        pixmap.mark_dirty();
    }
    return x + laid_out.advance * style.size;
}

float Text::width(const Face& face, std::string_view text, float size, float /*scale*/) {
    return line(face, text).advance * size;
}

bool Text::right_to_left(const Face& face, std::string_view text) { return line(face, text).right_to_left; }

std::vector<float> Text::carets(const Face& face, std::string_view text, float size) {
    // A copy, since the cached carets must stay in ems.
    std::vector<float> out = line(face, text).carets;
    for (float& c : out) c *= size;
    return out;
}

// The code points from `from` up to `to` may lie apart on screen where directions mix, so the
// answer is a list of separate stretches, left to right. A range past the end gives an empty list.
std::vector<Span> Text::selection(const Face& face, std::string_view text, float size, std::size_t from,
                                  std::size_t to) {
    const std::vector<Span>& spans = line(face, text).spans;
    to = std::min(to, spans.size());
    std::vector<Span> picked;
    for (std::size_t i = from; i < to; ++i) picked.push_back(spans[i]);
    std::sort(picked.begin(), picked.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    std::vector<Span> out;
    for (const Span& s : picked) {
        // Neighbours can miss each other by a rounding error, hence the small tolerance in ems.
        // Spans 0 to 0.5, 0.5 to 1 and 1.6 to 2 become 0 to 1 and 1.6 to 2.
        if (!out.empty() && s.left <= out.back().right + 1e-4f) {
            out.back().right = std::max(out.back().right, s.right);
        } else {
            out.push_back(s);
        }
    }
    for (Span& s : out) s = {s.left * size, s.right * size};
    return out;
}

}  // namespace loomcanvas::text
