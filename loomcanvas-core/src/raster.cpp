#include <loomcanvas/core/raster.hpp>

#include <loomcanvas/bridge/fatal.hpp>

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace loomcanvas::core {

namespace {

std::string shortest(float v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::uint32_t scaled_extent(float length, float scale) {
    const double v = std::round(static_cast<double>(length) * static_cast<double>(scale));
    if (!(v >= 1.0)) {
        return 1;
    }
    return v >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(v);
}

EmbeddedRaster::EmbeddedRaster(const Image& image, Colour fill) : m_image(&image), m_fill(fill) {}

std::optional<std::size_t> EmbeddedRaster::choose_variant(std::span<const Variant> variants, float scale) {
    std::optional<std::size_t> above;  // smallest scale at least the requested one
    std::optional<std::size_t> largest;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const float s = variants[i].scale;
        if (s >= scale && (!above || s < variants[*above].scale)) {
            above = i;
        }
        if (!largest || s > variants[*largest].scale) {
            largest = i;
        }
    }
    return above ? above : largest;
}

const Pixmap& EmbeddedRaster::faceplate(float scale) {
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->scale == scale) {
            std::rotate(it, it + 1, m_cache.end());
            return m_cache.back().pixmap;
        }
    }
    m_cache.push_back(Entry{render(scale), scale, std::nullopt});
    if (m_cache.size() > 2) {
        m_cache.erase(m_cache.begin());
    }
    return m_cache.back().pixmap;
}

PixelRect EmbeddedRaster::visible_bounds(float scale) {
    (void)faceplate(scale);
    Entry& entry = m_cache.back();
    if (!entry.visible) {
        const Pixmap& p = entry.pixmap;
        std::int64_t left = p.width(), top = p.height(), right = 0, bottom = 0;
        const std::uint32_t* row = p.words();
        for (std::uint32_t y = 0; y < p.height(); ++y, row += p.row_words()) {
            for (std::uint32_t x = 0; x < p.width(); ++x) {
                if (row[x] == 0) {
                    continue;
                }
                left = std::min<std::int64_t>(left, x);
                right = std::max<std::int64_t>(right, std::int64_t{x} + 1);
                top = std::min<std::int64_t>(top, y);
                bottom = std::max<std::int64_t>(bottom, std::int64_t{y} + 1);
            }
        }
        entry.visible = PixelRect::from_edges(left, top, right, bottom);
    }
    return *entry.visible;
}

std::vector<float> EmbeddedRaster::cached_scales() const {
    std::vector<float> out;
    for (const Entry& e : m_cache) {
        out.push_back(e.scale);
    }
    return out;
}

Pixmap EmbeddedRaster::render(float scale) const {
    const std::uint32_t width = scaled_extent(m_image->size.width, scale);
    const std::uint32_t height = scaled_extent(m_image->size.height, scale);
    std::optional<Pixmap> target = Pixmap::create(width, height);
    if (!target) {
        bridge::fatal("raster of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels can't be allocated");
    }
    const std::optional<std::size_t> chosen = choose_variant(m_image->variants, scale);
    if (!chosen) {
        const auto byte = [](float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
        const float a = std::clamp(m_fill.a, 0.0f, 1.0f);
        target->fill({byte(m_fill.r * a), byte(m_fill.g * a), byte(m_fill.b * a), byte(a)});
        return std::move(*target);
    }
    const Variant& variant = m_image->variants[*chosen];
    std::string error;
    std::optional<Pixmap> decoded = Pixmap::decode_png(variant.png, &error);
    if (!decoded) {
        bridge::fatal("faceplate PNG for scale " + shortest(variant.scale) + " (embedded) is corrupt: " + error);
    }
    if (decoded->width() == width && decoded->height() == height) {
        return std::move(*decoded);
    }
    {
        Painter painter(*target);
        cairo_t* cr = painter.cr();
        cairo_scale(cr, static_cast<double>(width) / decoded->width(),
                    static_cast<double>(height) / decoded->height());
        cairo_set_source_surface(cr, decoded->surface(), 0, 0);
        // Catmull-Rom (bicubic) resampling; padding keeps the edges opaque.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    }
    return std::move(*target);
}

std::shared_ptr<SkinRaster> SkinCache::get(const Skin& skin) {
    for (const auto& [key, raster] : m_entries) {
        if (key == &skin) {
            return raster;
        }
    }
    auto raster = std::make_shared<SkinRaster>();
    raster->frames.reserve(skin.images.size());
    for (const Image& image : skin.images) {
        raster->frames.emplace_back(image);
    }
    m_entries.emplace_back(&skin, raster);
    return raster;
}

}  // namespace loomcanvas::core
