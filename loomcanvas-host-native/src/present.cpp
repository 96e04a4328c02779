#include <loomcanvas/bridge/fatal.hpp>
#include <loomcanvas/host_native/present.hpp>

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace loomcanvas::host_native {

namespace {

model::Error broken_connection() { return model::Error{"the connection to the X server is broken"}; }

// Whether the window's visual takes our words as they are: 24-bit TrueColor
// with red, green and blue in the low three bytes, 32 bits per pixel, and the
// server reading images in this machine's byte order.
std::optional<std::string> check_format(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!attributes) return "the editor window does not exist on the X server";
    const xcb_visualid_t visual_id = attributes->visual;
    std::free(attributes);

    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_visualtype_t* visual = nullptr;
    std::uint8_t depth = 0;
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem && !visual; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem && !visual;
             xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
                if (visuals.data->visual_id == visual_id) {
                    visual = visuals.data;
                    depth = depths.data->depth;
                    break;
                }
            }
        }
    }
    if (!visual || depth != 24 || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || visual->red_mask != 0xFF0000u ||
        visual->green_mask != 0x00FF00u || visual->blue_mask != 0x0000FFu) {
        return "the editor window has no 24-bit TrueColor visual";
    }
    bool words = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == 24) words = formats.data->bits_per_pixel == 32;
    }
    const std::uint8_t native_order =
        std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (!words || setup->image_byte_order != native_order) {
        return "the X server does not take 24-bit images as 32-bit words in this machine's byte order";
    }
    return std::nullopt;
}

enum class SharedMemory : std::uint8_t { None, SystemV, Descriptors };

SharedMemory shared_memory_kind(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_shm_id);
    if (!extension || !extension->present) return SharedMemory::None;
    xcb_shm_query_version_reply_t* version = xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr);
    if (!version) return SharedMemory::None;
    // Version 1.2 takes memory as a file descriptor.
    const bool descriptors = version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2);
    std::free(version);
    return descriptors ? SharedMemory::Descriptors : SharedMemory::SystemV;
}

// Memory the server can map: a memory file and our mapping of it.
struct FileMemory {
    int fd = -1;
    void* address = nullptr;
    std::size_t bytes = 0;
    // The bytes from the start that have been written: their pages exist.
    std::size_t touched = 0;
};

void release(FileMemory& memory) {
    if (memory.address) munmap(memory.address, memory.bytes);
    if (memory.fd >= 0) close(memory.fd);
    memory = {};
}

// The staging memory of the window closed last, kept for the next one so that
// its pages need not be found again. Static, so it goes when
// the plug-in library unloads.
class SpareMemory {
public:
    SpareMemory() = default;
    SpareMemory(const SpareMemory&) = delete;
    SpareMemory& operator=(const SpareMemory&) = delete;
    ~SpareMemory() { release(m_spare); }

    // At least `bytes` of memory; none when the system has no memory files.
    std::optional<FileMemory> take(std::size_t bytes) {
        {
            const std::lock_guard lock(m_mutex);
            if (m_spare.address && m_spare.bytes >= bytes) return std::exchange(m_spare, FileMemory{});
        }
        FileMemory memory;
        memory.fd = memfd_create("loomcanvas-frame", MFD_CLOEXEC);
        if (memory.fd < 0) return std::nullopt;
        memory.bytes = bytes;
        if (ftruncate(memory.fd, static_cast<off_t>(bytes)) != 0) {
            release(memory);
            return std::nullopt;
        }
        memory.address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, memory.fd, 0);
        if (memory.address == MAP_FAILED) {
            memory.address = nullptr;
            release(memory);
            return std::nullopt;
        }
        return memory;
    }

    void clear() {
        const std::lock_guard lock(m_mutex);
        release(m_spare);
    }

    // Keeps the larger of the spare and `memory`.
    void give_back(FileMemory memory) {
        const std::lock_guard lock(m_mutex);
        if (memory.bytes > m_spare.bytes) std::swap(memory, m_spare);
        release(memory);
    }

private:
    std::mutex m_mutex;
    FileMemory m_spare;
};

SpareMemory& spare_memory() {
    static SpareMemory spare;
    return spare;
}

// Shared memory the server has attached: a memory file (kept for the next
// window when released), or a System V segment marked for removal as soon as
// both sides hold it, so it goes away with the process whatever happens.
struct Segment {
    xcb_shm_seg_t seg = 0;
    void* address = nullptr;
    std::size_t bytes = 0;
    std::size_t touched = 0;
    std::optional<FileMemory> file;
};

std::optional<Segment> attach_file(xcb_connection_t* c, std::size_t bytes) {
    std::optional<FileMemory> memory = spare_memory().take(bytes);
    if (!memory) return std::nullopt;
    // The connection closes the descriptor it sends; ours stays.
    const int sent = fcntl(memory->fd, F_DUPFD_CLOEXEC, 0);
    if (sent < 0) {
        spare_memory().give_back(*memory);
        return std::nullopt;
    }
    const xcb_shm_seg_t seg = xcb_generate_id(c);
    xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_fd_checked(c, seg, sent, 0));
    if (error) {
        std::free(error);
        spare_memory().give_back(*memory);
        return std::nullopt;
    }
    return Segment{seg, memory->address, memory->bytes, memory->touched, memory};
}

std::optional<Segment> attach_segment(xcb_connection_t* c, std::size_t bytes) {
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return std::nullopt;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return std::nullopt;
    }
    const xcb_shm_seg_t seg = xcb_generate_id(c);
    xcb_generic_error_t* error = xcb_request_check(c, xcb_shm_attach_checked(c, seg, static_cast<std::uint32_t>(id), 0));
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        // A server on another machine cannot see our memory.
        std::free(error);
        shmdt(address);
        return std::nullopt;
    }
    return Segment{seg, address, bytes, 0, std::nullopt};
}

// Frames go to the window in one of two ways. Through shared memory, used as
// staging: each rectangle is converted into the segment, packed one after
// the other, and the server copies it from there. Or as plain image requests,
// in bands of rows converted into a small buffer that the socket takes.
// Pages of the segment that were never written cost a page fault in this
// process and another in the server, each dearer than sending their pixels
// through the socket; so a present that would write more than half of the
// segment anew (a whole frame on a new window) goes as plain images, while
// the damage of a tick goes through the segment and finds it in place.
class XcbSurface final : public Surface {
public:
    XcbSurface(xcb_connection_t* c, xcb_window_t window, xcb_gcontext_t gc, SharedMemory shm)
        : m_c(c), m_window(window), m_gc(gc), m_shm(shm) {
        // The request limit is in 4-byte units and already counts BIG-REQUESTS.
        m_max_request_bytes = std::size_t{xcb_get_maximum_request_length(c)} * 4;
    }
    XcbSurface(const XcbSurface&) = delete;
    XcbSurface& operator=(const XcbSurface&) = delete;

    ~XcbSurface() override {
        // Closing waits for a fresh round trip, as every present once did, so
        // that the server has caught up with this connection before the
        // window goes.
        if (m_in_flight) {
            wait_for_server();
            std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        }
        release_segment();
        xcb_free_gc(m_c, m_gc);
        xcb_flush(m_c);
    }

    model::Status resize(std::uint32_t width, std::uint32_t height) override {
        if (width == 0 || height == 0) bridge::fatal("the presenter's surface is never resized to nothing");
        if (xcb_connection_has_error(m_c)) return broken_connection();
        wait_for_server();
        release_segment();
        m_width = width;
        m_height = height;
        // Mapping the segment costs nothing until its pages are written.
        const std::size_t bytes = std::size_t{width} * height * 4;
        if (m_shm == SharedMemory::Descriptors) {
            if (std::optional<Segment> segment = attach_file(m_c, bytes)) {
                m_segment = std::move(*segment);
                return {};
            }
            m_shm = SharedMemory::SystemV;
        }
        if (m_shm == SharedMemory::SystemV) {
            if (std::optional<Segment> segment = attach_segment(m_c, bytes)) {
                m_segment = std::move(*segment);
                return {};
            }
            m_shm = SharedMemory::None;
        }
        return {};
    }

    model::Status show(const core::Pixmap& frame, std::span<const DamageRect> rects) override {
        if (xcb_connection_has_error(m_c)) return broken_connection();
        if (m_width == 0) return model::Error{"the presenter's surface has no size yet"};
        std::size_t bytes = 0;
        for (const DamageRect& rect : rects) bytes += std::size_t{rect.width} * rect.height * 4;
        if (stages(bytes)) {
            show_staged(frame, rects);
        } else {
            for (const DamageRect& rect : rects) put_rows(frame, rect);
        }
        xcb_flush(m_c);
        if (xcb_connection_has_error(m_c)) return broken_connection();
        return {};
    }

    [[nodiscard]] bool shared_memory() const override { return m_shm != SharedMemory::None; }

private:
    // Plain image bands of at most this many words: small enough to stay in
    // the cache between conversion and sending, large enough that requests
    // are few.
    static constexpr std::size_t BAND_WORDS = std::size_t{1} << 15;

    [[nodiscard]] bool stages(std::size_t bytes) const {
        if (!m_segment.address || bytes > m_segment.bytes) return false;
        return bytes <= m_segment.touched || bytes <= m_segment.bytes / 2;
    }

    void show_staged(const core::Pixmap& frame, std::span<const DamageRect> rects) {
        // The server reads the segment when it executes the requests; it may
        // only be written again after it did.
        wait_for_server();
        auto* staging = static_cast<std::uint32_t*>(m_segment.address);
        std::size_t offset = 0;
        for (const DamageRect& rect : rects) {
            convert_block(frame, rect, staging + offset, rect.width);
            xcb_shm_put_image(m_c, m_window, m_gc, static_cast<std::uint16_t>(rect.width),
                              static_cast<std::uint16_t>(rect.height), 0, 0, static_cast<std::uint16_t>(rect.width),
                              static_cast<std::uint16_t>(rect.height), static_cast<std::int16_t>(rect.x),
                              static_cast<std::int16_t>(rect.y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment.seg,
                              static_cast<std::uint32_t>(offset * 4));
            offset += std::size_t{rect.width} * rect.height;
        }
        m_segment.touched = std::max(m_segment.touched, offset * 4);
        // Asked now, the server's answer is normally there by the next frame,
        // so waiting for it then costs no round trip.
        m_sync = xcb_get_input_focus(m_c);
        m_in_flight = true;
    }

    // Plain image requests carry the pixels, in bands of rows that fit both
    // the band buffer and the server's request limit.
    void put_rows(const core::Pixmap& frame, const DamageRect& rect) {
        const std::size_t room = m_max_request_bytes > 64 ? (m_max_request_bytes - 64) / 4 : rect.width;
        const std::uint32_t band =
            static_cast<std::uint32_t>(std::max<std::size_t>(1, std::min(room, BAND_WORDS) / rect.width));
        for (std::uint32_t y = rect.y; y < rect.y + rect.height; y += band) {
            const std::uint32_t rows = std::min(band, rect.y + rect.height - y);
            m_band.resize(std::size_t{rect.width} * rows);
            convert_block(frame, {rect.x, y, rect.width, rows}, m_band.data(), rect.width);
            xcb_put_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_gc, static_cast<std::uint16_t>(rect.width),
                          static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(rect.x),
                          static_cast<std::int16_t>(y), 0, 24, static_cast<std::uint32_t>(m_band.size() * 4),
                          reinterpret_cast<const std::uint8_t*>(m_band.data()));
        }
    }

    // The server handles requests in order, so every image request sent
    // before the last staged present's sync request has been read when its
    // reply arrives.
    void wait_for_server() {
        if (!m_in_flight) return;
        m_in_flight = false;
        std::free(xcb_get_input_focus_reply(m_c, m_sync, nullptr));
    }

    // Hands the memory back (a memory file to the spare, for the next window).
    // A resize waits for the server first, so that a window that stays never
    // shows memory the next frame is already overwriting.
    void release_segment() {
        if (!m_segment.address) return;
        xcb_shm_detach(m_c, m_segment.seg);
        xcb_flush(m_c);
        if (m_segment.file) {
            m_segment.file->touched = m_segment.touched;
            spare_memory().give_back(*m_segment.file);
        } else {
            shmdt(m_segment.address);
        }
        m_segment = {};
    }

    xcb_connection_t* m_c;
    xcb_window_t m_window;
    xcb_gcontext_t m_gc;
    SharedMemory m_shm;
    std::size_t m_max_request_bytes = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    bool m_in_flight = false;
    xcb_get_input_focus_cookie_t m_sync{};
    Segment m_segment;
    std::vector<std::uint32_t> m_band;
};

}  // namespace

void release_spare_frame_memory() { spare_memory().clear(); }

model::Result<Presenter> Presenter::create(xcb_connection_t* connection, std::uint32_t window) {
    if (!connection || xcb_connection_has_error(connection)) return broken_connection();
    if (std::optional<std::string> problem = check_format(connection, window)) return model::Error{*problem};
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const std::uint32_t no_exposures = 0;
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_create_gc_checked(connection, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &no_exposures));
    if (error) {
        std::free(error);
        return model::Error{"could not create a graphics context for the editor window"};
    }
    return Presenter(std::make_unique<XcbSurface>(connection, window, gc, shared_memory_kind(connection)));
}

Presenter::Presenter(std::unique_ptr<Surface> surface) : m_surface(std::move(surface)) {
    if (!m_surface) bridge::fatal("a presenter has a surface");
}

model::Status Presenter::resize(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0) bridge::fatal("the presenter's surface is never resized to nothing");
    return m_surface->resize(width, height);
}

model::Result<bool> Presenter::present(const core::Pixmap& pixmap, std::span<const DamageRect> damage, bool full,
                                       bool exposed) {
    return present_frame(*m_surface, pixmap, damage, full, exposed);
}

}  // namespace loomcanvas::host_native
