/*
 * Turns embedded pictures into pixmaps at a requested scale and remembers the results at two
 * levels. A raster first looks among its own two latest scales; on a miss it picks a variant and
 * asks the process-wide store, which is keyed by content and size, and decodes and resamples when
 * that misses too. Visible bounds and pixel runs are worked out on first use and kept with the
 * scale's entry. The shared store is guarded by a mutex, while a raster's own cache has no lock.
 */
#include <loomcanvas/core/raster.hpp>

#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/core/packed.hpp>

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <mutex>
#include <string_view>
#include <string>

namespace loomcanvas::core {

namespace {

// Gives the fewest digits that read back as the same float, so 1.5 prints as "1.5" and not
// "1.500000". 32 characters are enough for any float, so the result needs no error check.
std::string shortest(float v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// The target is dereferenced after the check, so this relies on fatal not returning.
Pixmap blank(std::uint32_t width, std::uint32_t height) {
    std::optional<Pixmap> target = Pixmap::create(width, height);
    if (!target) {
        bridge::fatal("raster of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels can't be allocated");
    }
    return std::move(*target);
}

// A decoded pixmap depends only on the picture's bytes and the target size. The
// bytes are keyed by their content: tests and tools make PNGs at run time,
// and a freed buffer's address may come back holding another picture.
struct DecodedKey {
    std::size_t content = 0;
    std::size_t length = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

DecodedKey key_for(Bytes data, std::uint32_t width, std::uint32_t height) {
    // Views the bytes without copying them, but hashing still reads the whole picture. That cost
    // falls on each shared lookup, which is why a raster tries its own cache first.
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    return {std::hash<std::string_view>{}(bytes), data.size(), width, height};
}

// The process's decoded pixmaps, most recently used last. Enough for the
// faceplate at three densities and every skin; an editor still holds what it
// shows when an entry goes.
class DecodedPixmaps {
public:
    // The limit is 33,554,432 bytes. Five pixmaps of 6,400,000 bytes fit; adding a sixth drops the
    // least recently used one.
    static constexpr std::size_t BUDGET_BYTES = std::size_t{32} << 20;

    std::shared_ptr<const Pixmap> find(const DecodedKey& key) {
        const std::lock_guard lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->key == key) {
                // Moves the hit to the back and keeps the order of the others: a hit on A turns A,
                // B, C into B, C, A. The caller gets shared ownership, so a later eviction doesn't
                // free the pixmap under it.
                std::rotate(it, it + 1, m_entries.end());
                return m_entries.back().pixmap;
            }
        }
        return nullptr;
    }

    void keep(const DecodedKey& key, std::shared_ptr<const Pixmap> pixmap) {
        const std::lock_guard lock(m_mutex);
        // The size is added before the next line moves the pointer away.
        m_bytes += bytes_of(*pixmap);
        m_entries.push_back({key, std::move(pixmap)});
        // The newest entry stays even when it exceeds the budget alone.
        while (m_bytes > BUDGET_BYTES && m_entries.size() > 1) {
            m_bytes -= bytes_of(*m_entries.front().pixmap);
            m_entries.erase(m_entries.begin());
        }
    }

    std::size_t bytes() {
        const std::lock_guard lock(m_mutex);
        return m_bytes;
    }

    void clear() {
        // Declared outside the locked block, so the pixmaps are released after the mutex is
        // unlocked and other threads don't wait for it.
        std::vector<Entry> dropped;
        {
            const std::lock_guard lock(m_mutex);
            dropped.swap(m_entries);
            m_bytes = 0;
        }
    }

private:
    struct Entry {
        DecodedKey key;
        std::shared_ptr<const Pixmap> pixmap;
    };
    // Counts pixel rows, not the rounding to huge pages that a large pixmap's mapping adds.
    static std::size_t bytes_of(const Pixmap& p) { return p.stride() * p.height(); }

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    // Equals the sum of bytes_of over the entries; keep and clear change both under the same lock.
    std::size_t m_bytes = 0;
};

// A static object, not a thread-local one: its destructor runs when the
// plug-in library unloads, so a reload leaves nothing behind.
DecodedPixmaps& decoded_pixmaps() {
    static DecodedPixmaps pixmaps;
    return pixmaps;
}

}  // namespace

std::size_t shared_decoded_bytes() { return decoded_pixmaps().bytes(); }

// Drops the store's references; a pixmap that a raster still holds lives on until that raster lets
// it go.
void release_shared_decoded() { decoded_pixmaps().clear(); }

std::uint32_t scaled_extent(float length, float scale) {
    const double v = std::round(static_cast<double>(length) * static_cast<double>(scale));
    // Written as a negation so that NaN also ends up as 1, along with zero and negative products.
    // A length of 333 at scale 1.5 gives 499.5 and rounds to 500.
    if (!(v >= 1.0)) {
        return 1;
    }
    // Caps the value before the cast, because converting a double beyond the integer's range is
    // undefined.
    return v >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(v);
}

// Stores the image's address, so the image must outlive the raster. The fill is used when the
// image has no variants.
EmbeddedRaster::EmbeddedRaster(const Image& image, Colour fill) : m_image(&image), m_fill(fill) {}

// Prefers shrinking to enlarging. With scales 1, 2 and 3, a request for 1.5 picks 2, and a request
// for 4 falls back to 3. Equal scales keep the first one, and an empty list gives none.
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

// Leaves the requested scale's entry last in the cache, which visible_bounds and runs rely on. The
// reference can dangle once two other scales have been asked for, since the cache holds two
// entries.
const Pixmap& EmbeddedRaster::faceplate(float scale) {
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->scale == scale) {
            std::rotate(it, it + 1, m_cache.end());
            return *m_cache.back().pixmap;
        }
    }
    m_cache.push_back(Entry{render(scale), scale, std::nullopt, std::nullopt});
    if (m_cache.size() > 2) {
        m_cache.erase(m_cache.begin());
    }
    return *m_cache.back().pixmap;
}

PixelRect EmbeddedRaster::visible_bounds(float scale) {
    (void)faceplate(scale);
    Entry& entry = m_cache.back();
    if (!entry.visible) {
        const Pixmap& p = *entry.pixmap;
        // The edges start inside out so that the first visible pixel sets all four. Right and
        // bottom are exclusive: a lone pixel at (3, 5) gives 3, 5, 4, 6.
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

// The list lives inside the cache entry, so a call with a different scale can move or drop it and
// end the reference's validity.
const std::vector<PixelRun>& EmbeddedRaster::runs(float scale) {
    (void)faceplate(scale);
    Entry& entry = m_cache.back();
    if (!entry.runs) {
        std::vector<PixelRun> found;
        const Pixmap& p = *entry.pixmap;
        const std::uint32_t* row = p.words();
        for (std::uint32_t y = 0; y < p.height(); ++y, row += p.row_words()) {
            // The body advances `x`, by one over an empty pixel or by a whole run. Alphas 0, 255,
            // 255, 128, 0 give an opaque run of 2 at x = 1 and a translucent run of 1 at x = 3.
            for (std::uint32_t x = 0; x < p.width();) {
                const std::uint32_t alpha = row[x] >> 24;
                const bool opaque = alpha == 255;
                if (row[x] == 0) {
                    ++x;
                    continue;
                }
                std::uint32_t end = x + 1;
                while (end < p.width() && row[end] != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
                found.push_back({y, x, end - x, opaque});
                x = end;
            }
        }
        entry.runs = std::move(found);
    }
    return *entry.runs;
}

std::vector<float> EmbeddedRaster::cached_scales() const {
    std::vector<float> out;
    for (const Entry& e : m_cache) {
        out.push_back(e.scale);
    }
    return out;
}

std::shared_ptr<const Pixmap> EmbeddedRaster::render(float scale) const {
    const std::uint32_t width = scaled_extent(m_image->size.width, scale);
    const std::uint32_t height = scaled_extent(m_image->size.height, scale);
    const std::optional<std::size_t> chosen = choose_variant(m_image->variants, scale);
    if (!chosen) {
        Pixmap target = blank(width, height);
        const auto byte = [](float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
        const float a = std::clamp(m_fill.a, 0.0f, 1.0f);
        // Cairo's ARGB32 holds colour already multiplied by alpha, so the channels are scaled
        // here. Red 1 at alpha 0.5 gives 127.5, stored as 128 in both red and alpha.
        target.fill({byte(m_fill.r * a), byte(m_fill.g * a), byte(m_fill.b * a), byte(a)});
        return std::make_shared<const Pixmap>(std::move(target));
    }
    const Variant& variant = m_image->variants[*chosen];
    const DecodedKey key = key_for(variant.data, width, height);
    if (std::shared_ptr<const Pixmap> shared = decoded_pixmaps().find(key)) return shared;
    // Decoding runs between two separately locked calls, so a slow picture doesn't hold up other
    // threads using the store.
    auto made = std::make_shared<const Pixmap>(decode(variant, width, height));
    decoded_pixmaps().keep(key, made);
    return made;
}

Pixmap EmbeddedRaster::decode(const Variant& variant, std::uint32_t width, std::uint32_t height) {
    std::string error;
    std::optional<Pixmap> decoded = packed::is_packed(variant.data) ? packed::unpack(variant.data, &error)
                                                                    : Pixmap::decode_png(variant.data, &error);
    if (!decoded) {
        bridge::fatal("faceplate PNG for scale " + shortest(variant.scale) + " (embedded) is corrupt: " + error);
    }
    // An exact match skips resampling and keeps the pixels as decoded.
    if (decoded->width() == width && decoded->height() == height) {
        return std::move(*decoded);
    }
    Pixmap target = blank(width, height);
    {
        Painter painter(target);
        cairo_t* cr = painter.cr();
        // The scale must be set before the source, because cairo fixes a pattern to the matrix in
        // force when it is set. Going from 800 to 600 pixels scales by 0.75.
        cairo_scale(cr, static_cast<double>(width) / decoded->width(),
                    static_cast<double>(height) / decoded->height());
        cairo_set_source_surface(cr, decoded->surface(), 0, 0);
        // Catmull-Rom (bicubic) resampling; padding keeps the edges opaque.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    }
    return target;
}

// Skins are matched by address, so a skin must stay in place while its entry exists. Nothing is
// decoded here; each frame renders on first request.
std::shared_ptr<SkinRaster> SkinCache::get(const Skin& skin) {
    for (const auto& [key, raster] : m_entries) {
        if (key == &skin) {
            return raster;
        }
    }
    auto raster = std::make_shared<SkinRaster>();
    raster->frames.reserve(skin.images.size());
    // Bound by reference on purpose: the raster keeps the image's address, and a copy would die
    // with the loop step.
    for (const Image& image : skin.images) {
        raster->frames.emplace_back(image);
    }
    m_entries.emplace_back(&skin, raster);
    return raster;
}

}  // namespace loomcanvas::core
