/*
 * Wraps cairo ARGB32 image surfaces as movable pixel buffers with one owner each, and adds PNG
 * input and output and scope guards for drawing. Creation picks between a huge-page mapping and
 * cairo's own allocation, and a PNG in another format is repainted into such a buffer. Cairo's
 * reference count carries the ownership: a mapping or backing surface attached as user data goes
 * when the surface holding it does. Pixels are reached through a cairo context or as raw words, so
 * raw access flushes first and raw writes must end with mark_dirty.
 */
#include <loomcanvas/core/pixmap.hpp>

#include <cairo.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace loomcanvas::core {

namespace {

constexpr std::uint32_t CAIRO_MAX_EDGE = 32767;

struct ReadCursor {
    std::span<const std::uint8_t> data;
    std::size_t offset = 0;
};

cairo_status_t read_from(void* closure, unsigned char* out, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    // The offset never passes the size, so the subtraction can't wrap. With 10 bytes, 8 of them
    // read, a request for 4 finds 2 left and fails, which is how a truncated PNG ends in an error.
    if (cursor->data.size() - cursor->offset < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(out, cursor->data.data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Pixmaps from this size up get memory of their own, in 2 MiB pages where
// the system offers them (transparent huge pages). An editor frame at 200 %
// is about 11 MB: in 4 KiB pages its first writes take thousands of page
// faults, which cost far more than the pixels themselves, and more still in a
// virtual machine.
constexpr std::size_t LARGE_BYTES = std::size_t{1} << 20;
constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;

struct Mapping {
    void* address = nullptr;
    std::size_t bytes = 0;
};

// Cairo tells user data apart by the key's address, not its contents, so both keys need static
// storage and must stay separate objects.
const cairo_user_data_key_t MAPPING_KEY{};
// The surface a window's memory belongs to, released with the window.
const cairo_user_data_key_t BACKING_KEY{};

void release_backing(void* surface) { cairo_surface_destroy(static_cast<cairo_surface_t*>(surface)); }

// Runs as cairo's destroy callback once the surface is finished with; create_large calls it
// directly when the callback could not be attached.
void unmap(void* data) {
    auto* mapping = static_cast<Mapping*>(data);
    munmap(mapping->address, mapping->bytes);
    delete mapping;
}

// Zeroed memory of at least `bytes`, starting on a huge page; none when the
// system will not map it.
std::optional<Mapping> map_large(std::size_t bytes) {
    // Rounds up to whole huge pages: 11,000,000 bytes become 6 pages, 12,582,912 bytes.
    const std::size_t length = (bytes + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
    // The extra huge page guarantees that an aligned stretch of `length` bytes lies somewhere
    // inside, wherever the system places the mapping.
    void* raw = mmap(nullptr, length + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return std::nullopt;
    }
    // Trims the mapping to `length` bytes from the first huge-page boundary.
    auto* start = static_cast<std::uint8_t*>(raw);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(start);
    // An address 4096 bytes past a boundary gives a lead of 2,093,056. The outer remainder turns
    // an already aligned address into 0 instead of a full huge page.
    const std::size_t lead = (HUGE_PAGE - at % HUGE_PAGE) % HUGE_PAGE;
    // munmap rejects a length of zero, so an aligned start skips this step.
    if (lead > 0) {
        munmap(start, lead);
    }
    // The lead is less than a huge page, so there is always a tail to give back. What remains is
    // exactly the address and length that unmap later passes to munmap.
    munmap(start + lead + length, HUGE_PAGE - lead);
    void* address = start + lead;
    (void)madvise(address, length, MADV_HUGEPAGE);
    return Mapping{address, length};
}

// An image surface over memory of its own, freed with the surface; none when
// the memory cannot be had.
cairo_surface_t* create_large(std::uint32_t width, std::uint32_t height, int stride) {
    std::optional<Mapping> mapping = map_large(static_cast<std::size_t>(stride) * height);
    if (!mapping) {
        return nullptr;
    }
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(mapping->address), CAIRO_FORMAT_ARGB32,
                                            static_cast<int>(width), static_cast<int>(height), stride);
    auto* owned = new Mapping(*mapping);
    // On failure the callback was never attached, so destroying the surface leaves the mapping
    // alone and it has to be released by hand. The surface goes first because it still points into
    // that memory.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &MAPPING_KEY, owned, unmap) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        unmap(owned);
        return nullptr;
    }
    return s;
}

cairo_status_t append_to(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Takes over the caller's reference, which the destructor drops. The stride comes from the surface
// because a window's rows are longer than its width suggests.
Pixmap::Pixmap(cairo_surface_t* surface)
    : m_surface(surface),
      m_width(static_cast<std::uint32_t>(cairo_image_surface_get_width(surface))),
      m_height(static_cast<std::uint32_t>(cairo_image_surface_get_height(surface))),
      m_stride(static_cast<std::size_t>(cairo_image_surface_get_stride(surface))) {}

// Returns none for a zero side, a side over the limit or a failed allocation. The limit also keeps
// the casts to int in range.
std::optional<Pixmap> Pixmap::create(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > CAIRO_MAX_EDGE || height > CAIRO_MAX_EDGE) {
        return std::nullopt;
    }
    // Fresh anonymous memory and new image surfaces both start zeroed:
    // transparent black.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(width));
    // A 512 x 512 pixmap has a stride of 2048 and reaches the threshold exactly at 1,048,576
    // bytes; 512 x 511 stays with cairo. If the mapping fails, control falls through to cairo's
    // allocation as well.
    if (stride > 0 && static_cast<std::size_t>(stride) * height >= LARGE_BYTES) {
        if (cairo_surface_t* s = create_large(width, height, stride)) {
            return Pixmap(s);
        }
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                    static_cast<int>(height));
    // Cairo reports failure through an error surface rather than a null pointer, so the status has
    // to be checked, and the surface is still destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    return Pixmap(s);
}

std::optional<Pixmap> Pixmap::decode_png(std::span<const std::uint8_t> png, std::string* error) {
    ReadCursor cursor{png, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read_from, &cursor);
    // The status lives in the surface, so it is read before the surface is destroyed.
    const cairo_status_t status = cairo_surface_status(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        if (error != nullptr) {
            *error = cairo_status_to_string(status);
        }
        return std::nullopt;
    }
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32) {
        return Pixmap(s);
    }
    // Opaque, grey or deep PNGs come back in other formats; bring them to ours.
    auto out = create(static_cast<std::uint32_t>(cairo_image_surface_get_width(s)),
                      static_cast<std::uint32_t>(cairo_image_surface_get_height(s)));
    if (out) {
        // The painter's scope ends before `out` is returned, so its destructor has flushed the
        // drawing by then. The SOURCE operator copies pixels instead of blending them.
        Painter painter(*out);
        cairo_set_source_surface(painter.cr(), s, 0, 0);
        cairo_set_operator(painter.cr(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(painter.cr());
    } else if (error != nullptr) {
        *error = "image too large";
    }
    cairo_surface_destroy(s);
    return out;
}

// Gives a view of the backing's top left corner without copying pixels, so writes through either
// show in both. It keeps the backing's stride: a 100-pixel-wide window on a 200-pixel-wide backing
// with 800-byte rows also steps 800 bytes per row.
std::optional<Pixmap> Pixmap::window(const Pixmap& backing, std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > backing.m_width || height > backing.m_height) {
        return std::nullopt;
    }
    // Finishes cairo's pending drawing on the backing before a second surface looks at the same
    // memory.
    cairo_surface_flush(backing.m_surface);
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(backing.m_surface), CAIRO_FORMAT_ARGB32, static_cast<int>(width),
        static_cast<int>(height), static_cast<int>(backing.m_stride));
    // This extra reference lets the window outlive the Pixmap it was cut from. If it can't be
    // attached to the new surface, the failure branch drops it by hand.
    cairo_surface_t* held = cairo_surface_reference(backing.m_surface);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &BACKING_KEY, held, release_backing) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        cairo_surface_destroy(held);
        return std::nullopt;
    }
    return Pixmap(s);
}

// The source is left with a null surface and zero sizes, so its destructor has nothing to release.
Pixmap::Pixmap(Pixmap&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)),
      m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)),
      m_stride(std::exchange(other.m_stride, 0)) {}

Pixmap& Pixmap::operator=(Pixmap&& other) noexcept {
    // Without this test, assigning a pixmap to itself would destroy the surface it is about to
    // keep.
    if (this != &other) {
        if (m_surface != nullptr) {
            cairo_surface_destroy(m_surface);
        }
        m_surface = std::exchange(other.m_surface, nullptr);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_stride = std::exchange(other.m_stride, 0);
    }
    return *this;
}

Pixmap::~Pixmap() {
    if (m_surface != nullptr) {
        cairo_surface_destroy(m_surface);
    }
}

Pixmap Pixmap::clone() const {
    std::optional<Pixmap> made = create(m_width, m_height);
    // create refuses zero sides, so a moved-from pixmap of 0 x 0 takes this branch and the loop
    // below copies no rows.
    Pixmap copy = made ? std::move(*made)
                       : Pixmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(m_width),
                                                           static_cast<int>(m_height)));
    // Copies row by row because the strides can differ: a window's clone gets rows of its own
    // width and no longer shares the backing.
    for (std::uint32_t y = 0; y < m_height; ++y) {
        std::memcpy(copy.row(y), row(y), std::size_t{m_width} * 4);
    }
    copy.mark_dirty();
    return copy;
}

// The flush completes cairo's drawing before the words are touched. The stride counts bytes, so
// the offset is added before the cast. `y` is not checked and must be below the height; after
// writing, the caller must call mark_dirty.
std::uint32_t* Pixmap::row(std::uint32_t y) {
    cairo_surface_flush(m_surface);
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(m_surface) + y * m_stride);
}

const std::uint32_t* Pixmap::row(std::uint32_t y) const {
    cairo_surface_flush(m_surface);
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(m_surface) + y * m_stride);
}

void Pixmap::mark_dirty() { cairo_surface_mark_dirty(m_surface); }

Rgba8 Pixmap::pixel(std::uint32_t x, std::uint32_t y) const { return unpack(row(y)[x]); }

// Flushes and marks the surface dirty for each pixel, so larger edits are cheaper through row with
// a single mark_dirty at the end. Neither coordinate is checked.
void Pixmap::set_pixel(std::uint32_t x, std::uint32_t y, Rgba8 value) {
    row(y)[x] = pack(value);
    mark_dirty();
}

void Pixmap::fill(Rgba8 value) {
    const std::uint32_t word = pack(value);
    for (std::uint32_t y = 0; y < m_height; ++y) {
        // Stops at the width rather than the stride: in a window the rest of the row belongs to
        // the backing.
        std::fill_n(row(y), m_width, word);
    }
    mark_dirty();
}

// An empty result means failure; bytes already collected by append_to are dropped so that a
// partial PNG never gets out.
std::vector<std::uint8_t> Pixmap::encode_png() const {
    std::vector<std::uint8_t> out;
    if (cairo_surface_write_to_png_stream(m_surface, append_to, &out) != CAIRO_STATUS_SUCCESS) {
        out.clear();
    }
    return out;
}

bool Pixmap::write_png(const std::string& path) const {
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

Painter::Painter(Pixmap& target) : m_cr(cairo_create(target.surface())) {}

// Flushes while the context still exists, since the target is looked up through it. Code that
// reads the words after the painter's scope then sees the finished drawing.
Painter::~Painter() {
    cairo_surface_flush(cairo_get_target(m_cr));
    cairo_destroy(m_cr);
}

// Replaces the current matrix instead of multiplying onto it. Cairo takes the terms column by
// column, hence yx before xy. With xx = yy = 2, x0 = 10 and the rest 0, the point (3, 4) lands on
// (16, 8).
void set_transform(cairo_t* cr, const Transform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.xx, t.yx, t.xy, t.yy, t.x0, t.y0);
    cairo_set_matrix(cr, &m);
}

// Pairs save with restore over a scope, so early returns restore the state too. The context must
// outlive the guard.
CairoSave::CairoSave(cairo_t* cr) : m_cr(cr) { cairo_save(m_cr); }

CairoSave::~CairoSave() { cairo_restore(m_cr); }

}  // namespace loomcanvas::core
