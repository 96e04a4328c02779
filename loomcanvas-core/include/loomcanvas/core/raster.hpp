#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <loomcanvas/core/geom.hpp>
#include <loomcanvas/core/pixmap.hpp>

namespace loomcanvas::core {

// Picture data embedded in the binary: packed pixels (packed.hpp), which
// decode without inflating, or a PNG.
using Bytes = std::span<const std::uint8_t>;

// One stored density of an image: scale 1.0 is one pixel per logical unit.
struct Variant {
    float scale = 1.0f;
    Bytes data{};
};

// An embedded picture, a static table entry: the same picture at several densities.
struct Image {
    std::span<const Variant> variants{};
    Size size{};
};

// A sprite skin, a static table entry. `step` is the angular period in degrees of
// a knob body's pattern, 0 when the body does not turn.
struct Skin {
    std::string_view name{};
    std::span<const Image> images{};
    float sweep = 270.0f;
    float step = 0.0f;
};

// Where the compositor gets the faceplate from.
class RasterSource {
public:
    virtual ~RasterSource() = default;
    // The faceplate's logical size.
    [[nodiscard]] virtual Size size() const = 0;
    // The faceplate for a physical scale; valid until the next call.
    virtual const Pixmap& faceplate(float scale) = 0;
};

// The pixel size of a logical length at a scale: rounded half away from zero,
// at least 1, at most 2^32 − 1.
[[nodiscard]] std::uint32_t scaled_extent(float length, float scale);

// A stretch of one row of a pixmap whose pixels are all opaque, or all
// translucent (neither opaque nor fully transparent).
struct PixelRun {
    std::uint32_t y = 0;
    std::uint32_t x = 0;
    std::uint32_t length = 0;
    bool opaque = false;
};

// The raster of one embedded image: decodes the best stored density for a
// scale, resamples to the exact size when none matches, and keeps the last two
// scales' pixmaps so that switching between two zoom steps decodes nothing.
// Decoded pixmaps are also shared by every raster of the process that shows
// the same picture data at the same size (see shared_decoded_bytes), so that a
// window opened again, or a second editor, decodes nothing.
class EmbeddedRaster final : public RasterSource {
public:
    // Images without variants give pixmaps filled with `fill`.
    explicit EmbeddedRaster(const Image& image, Colour fill = {0, 0, 0, 0});

    [[nodiscard]] Size size() const override { return m_image->size; }
    const Pixmap& faceplate(float scale) override;

    // The smallest rectangle of faceplate(scale) holding every pixel that is
    // not fully transparent; empty when there is none. Kept with the pixmap.
    [[nodiscard]] PixelRect visible_bounds(float scale);

    // The runs of faceplate(scale) that are not fully transparent, row by
    // row, so that a frame laid unturned copies its opaque runs and blends
    // only the translucent ones. Kept with the pixmap.
    [[nodiscard]] const std::vector<PixelRun>& runs(float scale);

    // The scales cached, oldest first.
    [[nodiscard]] std::vector<float> cached_scales() const;

    // The index of the variant used for a scale; none without variants.
    [[nodiscard]] static std::optional<std::size_t> choose_variant(std::span<const Variant> variants,
                                                                   float scale);

private:
    struct Entry {
        std::shared_ptr<const Pixmap> pixmap;
        float scale;
        std::optional<PixelRect> visible;
        std::optional<std::vector<PixelRun>> runs;
    };

    std::shared_ptr<const Pixmap> render(float scale) const;
    // Decodes one variant and resamples it to exactly width × height.
    static Pixmap decode(const Variant& variant, std::uint32_t width, std::uint32_t height);

    std::vector<Entry> m_cache;
    const Image* m_image;
    Colour m_fill;
};

// The bytes of decoded pixmaps the process keeps for rasters opened later.
// The pixmaps live in a static object freed when the library unloads; the
// least recently used go first once they pass a budget. Thread-safe.
[[nodiscard]] std::size_t shared_decoded_bytes();
// Drops those pixmaps (rasters still open keep theirs); for the library's
// last deinit, so that nothing stays behind while the host keeps it loaded.
void release_shared_decoded();

// The rasters of one skin's frames, shared by every widget that draws the
// skin. Single-threaded; a widget that finds it borrowed skips its drawing.
struct SkinRaster {
    std::vector<EmbeddedRaster> frames;
    std::optional<float> last_scale;
    bool borrowed = false;

    // Marks the raster borrowed for one scope; none when it already is.
    class Borrow {
    public:
        explicit Borrow(SkinRaster& raster) : m_raster(&raster) { raster.borrowed = true; }
        Borrow(Borrow&& other) noexcept : m_raster(std::exchange(other.m_raster, nullptr)) {}
        Borrow(const Borrow&) = delete;
        Borrow& operator=(const Borrow&) = delete;
        Borrow& operator=(Borrow&&) = delete;
        ~Borrow() {
            if (m_raster != nullptr) m_raster->borrowed = false;
        }
        SkinRaster& operator*() const { return *m_raster; }
        SkinRaster* operator->() const { return m_raster; }

    private:
        SkinRaster* m_raster;
    };
    [[nodiscard]] std::optional<Borrow> borrow() {
        if (borrowed) return std::nullopt;
        return std::optional<Borrow>(std::in_place, *this);
    }
};

// One SkinRaster per skin table entry (by address, not by name), created on
// first use and kept for the cache's lifetime.
class SkinCache {
public:
    std::shared_ptr<SkinRaster> get(const Skin& skin);
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }

private:
    std::vector<std::pair<const Skin*, std::shared_ptr<SkinRaster>>> m_entries;
};

}  // namespace loomcanvas::core
