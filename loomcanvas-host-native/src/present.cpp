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
};

void release(FileMemory& memory) {
    if (memory.address) munmap(memory.address, memory.bytes);
    if (memory.fd >= 0) close(memory.fd);
    memory = {};
}

// The frame memory of the window closed last, kept for the next one so that
// opening maps no fresh pages and closing unmaps none. Static, so it goes when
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
    return Segment{seg, memory->address, memory};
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
    return Segment{seg, address, std::nullopt};
}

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
        m_keeps_previous = false;
        const std::size_t bytes = std::size_t{width} * height * 4;
        if (m_shm == SharedMemory::Descriptors) {
            if (std::optional<Segment> segment = attach_file(m_c, bytes)) {
                m_segment = std::move(*segment);
                m_heap.clear();
                m_heap.shrink_to_fit();
                return {};
            }
            m_shm = SharedMemory::SystemV;
        }
        if (m_shm == SharedMemory::SystemV) {
            if (std::optional<Segment> segment = attach_segment(m_c, bytes)) {
                m_segment = std::move(*segment);
                m_heap.clear();
                m_heap.shrink_to_fit();
                return {};
            }
            m_shm = SharedMemory::None;
        }
        m_heap.assign(std::size_t{width} * height, 0u);
        return {};
    }

    model::Result<Framebuffer> buffer() override {
        if (xcb_connection_has_error(m_c)) return broken_connection();
        if (m_width == 0) return model::Error{"the presenter's surface has no size yet"};
        // The server reads shared memory when it executes the request; the
        // pixels may only change after it did.
        wait_for_server();
        std::uint32_t* words = m_segment.address ? static_cast<std::uint32_t*>(m_segment.address) : m_heap.data();
        return Framebuffer{words, m_width, m_height, m_width, m_keeps_previous};
    }

    model::Status present(std::span<const DamageRect> rects) override {
        wait_for_server();  // only a present without buffer() finds one pending
        for (const DamageRect& rect : rects) {
            if (rect.width == 0 || rect.height == 0) continue;
            if (m_segment.address) {
                xcb_shm_put_image(m_c, m_window, m_gc, static_cast<std::uint16_t>(m_width),
                                  static_cast<std::uint16_t>(m_height), static_cast<std::uint16_t>(rect.x),
                                  static_cast<std::uint16_t>(rect.y), static_cast<std::uint16_t>(rect.width),
                                  static_cast<std::uint16_t>(rect.height), static_cast<std::int16_t>(rect.x),
                                  static_cast<std::int16_t>(rect.y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment.seg,
                                  0);
                m_in_flight = true;
            } else {
                put_rows(rect);
            }
        }
        // Asked now, the server's answer is normally there by the next frame,
        // so waiting for it then costs no round trip.
        if (m_in_flight) m_sync = xcb_get_input_focus(m_c);
        xcb_flush(m_c);
        if (xcb_connection_has_error(m_c)) return broken_connection();
        m_keeps_previous = true;
        return {};
    }

    [[nodiscard]] bool shared_memory() const override { return m_shm != SharedMemory::None; }

private:
    // Plain image requests copy the pixels into the request, in bands of rows
    // that fit the server's request limit.
    void put_rows(const DamageRect& rect) {
        const std::size_t row_bytes = std::size_t{rect.width} * 4;
        const std::size_t room = m_max_request_bytes > 64 ? m_max_request_bytes - 64 : row_bytes;
        const std::uint32_t band = static_cast<std::uint32_t>(std::max<std::size_t>(1, room / row_bytes));
        for (std::uint32_t y = rect.y; y < rect.y + rect.height; y += band) {
            const std::uint32_t rows = std::min(band, rect.y + rect.height - y);
            m_scratch.resize(std::size_t{rect.width} * rows);
            for (std::uint32_t r = 0; r < rows; ++r) {
                const std::uint32_t* from = m_heap.data() + std::size_t{y + r} * m_width + rect.x;
                std::copy(from, from + rect.width, m_scratch.data() + std::size_t{r} * rect.width);
            }
            xcb_put_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_gc, static_cast<std::uint16_t>(rect.width),
                          static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(rect.x),
                          static_cast<std::int16_t>(y), 0, 24, static_cast<std::uint32_t>(rows * row_bytes),
                          reinterpret_cast<const std::uint8_t*>(m_scratch.data()));
        }
    }

    // The server handles requests in order, so every image request sent
    // before the last present's sync request has been read when its reply
    // arrives.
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
    bool m_keeps_previous = false;
    bool m_in_flight = false;
    xcb_get_input_focus_cookie_t m_sync{};
    Segment m_segment;
    std::vector<std::uint32_t> m_heap;
    std::vector<std::uint32_t> m_scratch;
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
