#pragma once

#include <loomcanvas/core/pixmap.hpp>
#include <loomcanvas/host_native/present_soft.hpp>
#include <loomcanvas/model/result.hpp>

#include <cstdint>
#include <memory>
#include <span>

struct xcb_connection_t;

namespace loomcanvas::host_native {

// Shows software-rendered frames in the editor window: the full frame or only
// its damaged rectangles. Main thread only.
// Frees the shared staging memory the process keeps between windows; for the
// library's last deinit.
void release_spare_frame_memory();

class Presenter {
public:
    // A framebuffer on an X11 window: shared memory when the server offers it
    // (and can attach ours), plain image requests otherwise. The window must
    // have a 24-bit TrueColor visual. The connection must outlive the presenter.
    [[nodiscard]] static model::Result<Presenter> create(xcb_connection_t* connection, std::uint32_t window);
    // Over any framebuffer service.
    explicit Presenter(std::unique_ptr<Surface> surface);

    // Edges of 0 are a broken invariant of the caller.
    model::Status resize(std::uint32_t width, std::uint32_t height);
    // Answers whether the frame went out in full (see present_frame).
    [[nodiscard]] model::Result<bool> present(const core::Pixmap& pixmap, std::span<const DamageRect> damage,
                                              bool full, bool exposed);

    // Whether frames travel through shared memory; for diagnostics and tests.
    [[nodiscard]] bool uses_shared_memory() const { return m_surface->shared_memory(); }

private:
    std::unique_ptr<Surface> m_surface;
};

}  // namespace loomcanvas::host_native
