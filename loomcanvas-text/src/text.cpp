#include <loomcanvas/text/text.hpp>

#include <loomcanvas/core/text.hpp>

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace loomcanvas::text {

namespace {

std::uint32_t quarter_pixels(float pixel_size) {
    const double q = std::round(static_cast<double>(pixel_size) * 4.0);
    if (!(q > 0.0)) {
        return 0;
    }
    return q >= 4294967295.0 ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(q);
}

// Rounds half away from zero to a pixel index, saturating so that a far-off
// coordinate cannot overflow.
std::int64_t pixel(float v) {
    const double r = std::round(static_cast<double>(v));
    return static_cast<std::int64_t>(std::clamp(r, -1e15, 1e15));
}

std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Marks and format characters (joiners, variation selectors) belong to the
// run of the letter before them, whatever font has them on their own.
bool joins_run(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT: return true;
        default: return false;
    }
}

// Shaped runs kept before the memory is given back; names in a store repeat.
constexpr std::size_t MAX_RUNS = 4096;

}  // namespace

Text::Text() : m_fallback(std::make_unique<FallbackFaces>()) {}

Text::~Text() = default;

core::Rgba8 blend_coverage(core::Rgba8 d, core::Rgba8 c, std::uint8_t coverage) {
    const unsigned n = coverage;
    const unsigned as = (n * c.a + 127) / 255;
    const unsigned alpha = std::min(255u, as + (d.a * (255 - as) + 127) / 255);
    const auto channel = [&](unsigned cc, unsigned dd) {
        return static_cast<std::uint8_t>(std::min(alpha, (n * cc + dd * (255 - as) + 127) / 255));
    };
    return {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), static_cast<std::uint8_t>(alpha)};
}

const RasterGlyph& Text::glyph(const Face& face, char32_t c, float pixel_size) {
    const Key key{c, face.id(), quarter_pixels(pixel_size)};
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) {
        return it->second;
    }
    const RasterGlyph g = face.rasterise(face.glyph_index(c), static_cast<float>(key.quarter_pixels) / 4.0f);
    return m_glyphs.emplace(key, g).first->second;
}

const RasterGlyph& Text::glyph_at(const Face& face, std::uint32_t glyph_index, float pixel_size) {
    const Key key{static_cast<char32_t>(glyph_index), face.id(), quarter_pixels(pixel_size)};
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) {
        return it->second;
    }
    const RasterGlyph g = face.rasterise(glyph_index, static_cast<float>(key.quarter_pixels) / 4.0f);
    return m_glyphs.emplace(key, g).first->second;
}

const std::vector<ShapedGlyph>& Text::shaped(const Face& face, std::u32string_view context, std::size_t start,
                                             std::size_t length) {
    std::u32string key(1, static_cast<char32_t>(face.id()));
    key.append(context.substr(start, length));
    if (auto it = m_runs.find(key); it != m_runs.end()) return it->second;
    if (m_runs.size() >= MAX_RUNS) m_runs.clear();
    // The run on its own, so that the same run always shapes the same way.
    std::vector<ShapedGlyph> glyphs = face.shape(std::u32string_view(key).substr(1), 0, length);
    return m_runs.emplace(std::move(key), std::move(glyphs)).first->second;
}

template <class Place>
float Text::walk(const Face& face, std::string_view text, float size, float pen, Place&& place) {
    const bool kerning = face.has_kerning();
    const float kern_scale = size / face.units_per_em();
    std::uint32_t previous = 0;
    bool first = true;
    bool decoded = false;
    std::size_t pos = 0;
    std::size_t index_of_char = 0;  // code points before pos
    while (pos < text.size()) {
        const char32_t ch = core::text::next_code_point(text, pos);
        ++index_of_char;
        const std::uint32_t index = face.glyph_index(ch);
        if (index == 0 && ch >= 0x20) {
            if (const Face* other = m_fallback->face_for(ch)) {
                if (!decoded) {
                    m_context.clear();
                    for (std::size_t at = 0; at < text.size();) {
                        m_context.push_back(core::text::next_code_point(text, at));
                    }
                    decoded = true;
                }
                const std::size_t start = index_of_char - 1;
                std::size_t end = index_of_char;
                while (end < m_context.size()) {
                    const char32_t next = m_context[end];
                    if (face.glyph_index(next) != 0 || !(joins_run(next) || m_fallback->face_for(next) == other)) break;
                    core::text::next_code_point(text, pos);
                    ++end;
                }
                index_of_char = end;
                const float k = size / other->units_per_em();
                for (const ShapedGlyph& s : shaped(*other, m_context, start, end - start)) {
                    place(glyph_at(*other, s.index, size), pen + s.x_offset * k, s.y_offset * k);
                    pen += s.advance * k;
                }
                // No kerning pairs across fonts.
                first = true;
                previous = 0;
                continue;
            }
        }
        if (!first && kerning) {
            pen += kern_scale * face.kern(previous, index);
        }
        const RasterGlyph& g = glyph(face, ch, size);
        place(g, pen, 0.0f);
        pen += g.advance;
        previous = index;
        first = false;
    }
    return pen;
}

float Text::draw(core::Pixmap& pixmap, std::string_view text, const TextStyle& style,
                 const core::Transform& transform, float x, float y) {
    return draw_clipped(pixmap, text, style, transform, x, y, std::nullopt);
}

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
    const auto reach = static_cast<std::int64_t>(std::ceil(static_cast<double>(size)));
    const bool visible = baseline - reach < bottom && top < baseline + reach && left < right;

    const float pen = walk(face, text, size, x * sx + tx, [&](const RasterGlyph& g, float at, float raise) {
        if (!visible || g.width == 0) return;
        const std::int64_t gx = pixel(at) + g.xmin;
        const std::int64_t gy = baseline - pixel(raise) - g.ymin - static_cast<std::int64_t>(g.height);
        const std::int64_t y0 = std::max(top, gy);
        const std::int64_t y1 = std::min(bottom, gy + static_cast<std::int64_t>(g.height));
        const std::int64_t x0 = std::max(left, gx);
        const std::int64_t x1 = std::min(right, gx + static_cast<std::int64_t>(g.width));
        for (std::int64_t py = y0; py < y1; ++py) {
            std::uint32_t* row = pixmap.row(static_cast<std::uint32_t>(py));
            const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(py - gy) * g.width;
            for (std::int64_t px = x0; px < x1; ++px) {
                const std::uint8_t n = cov[px - gx];
                if (n > 0) {
                    row[px] = core::Pixmap::pack(blend_coverage(core::Pixmap::unpack(row[px]), colour, n));
                }
            }
        }
    });
    if (visible) {
        pixmap.mark_dirty();
    }
    return (pen - tx) / sx;
}

float Text::width(const Face& face, std::string_view text, float size, float scale) {
    const float p = size * scale;
    const float pen = walk(face, text, p, 0.0f, [](const RasterGlyph&, float, float) {});
    return pen / scale;
}

}  // namespace loomcanvas::text
