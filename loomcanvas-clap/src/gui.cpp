/*
 * Answers the CLAP gui extension with an editor embedded in the host's X11 window. Callbacks first
 * pass Instance::usable, then work on the instance's MainThread: its zoom, host_scale and optional
 * window. The window opens in gui_set_parent, not in gui_create, and takes over a zoom or scale
 * stored earlier. Sizes combine the layout's base size, the zoom and scale_of, so size calls fail
 * while the editor is borrowed. When neither a timer nor a descriptor drives the window, changes
 * are drawn at once.
 */
#include <cmath>
#include <cstring>
#include <string>

#include <loomcanvas/binding/build_stamp.hpp>
#include <loomcanvas/clap/gui_size.hpp>
#include <loomcanvas/host_native/window.hpp>

#include "gui_pump.hpp"
#include "instance.hpp"

namespace loomcanvas::clap {
namespace {

constexpr std::string_view NO_HANDLE = "host window has no usable handle";
constexpr std::string_view OPEN_FAILED = "could not open the editor window";

bool is_x11(const char* api, bool is_floating) {
    return api && std::strcmp(api, CLAP_WINDOW_API_X11) == 0 && !is_floating;
}

// One scale for every size the editor gives or takes: the host's once it set
// one, else the system's as the open window read it, else as read now.
double scale_of(Instance& self) {
    MainThread& main = *self.main;
    // With a host scale of 1.5 and a window reading 2.0 the answer is 1.5.
    if (main.host_scale) return *main.host_scale;
    if (main.window && main.window->scale() > 0.0) return main.window->scale();
    // Read once and kept until close_gui clears it, so sizes asked for before the window opens
    // agree with each other.
    if (!main.system_scale) main.system_scale = host_native::system_scale();
    return *main.system_scale;
}

// The editor's base size, from its layout; a busy editor answers nothing.
std::optional<core::Size> base_size(Instance& self) {
    auto editor = self.main->editor.try_borrow();
    if (!editor) return std::nullopt;
    return (*editor)->layout().size;
}

bool CLAP_ABI gui_is_api_supported(const clap_plugin* plugin, const char* api, bool is_floating) noexcept {
    return Instance::usable(plugin, "gui.is_api_supported") && is_x11(api, is_floating);
}

bool CLAP_ABI gui_get_preferred_api(const clap_plugin* plugin, const char** api, bool* is_floating) noexcept {
    if (!Instance::usable(plugin, "gui.get_preferred_api") || !api || !is_floating) return false;
    *api = CLAP_WINDOW_API_X11;
    *is_floating = false;
    return true;
}

bool CLAP_ABI gui_create(const clap_plugin* plugin, const char* api, bool is_floating) noexcept {
    return Instance::usable(plugin, "gui.create") && is_x11(api, is_floating);
}

void CLAP_ABI gui_destroy(const clap_plugin* plugin) noexcept {
    Instance* self = Instance::usable(plugin, "gui.destroy");
    if (!self) return;
    close_gui(*self);
    // No tick follows close_gui, so a flush that is still needed has to be requested here.
    self->request_flush_if_needed();
}

bool CLAP_ABI gui_set_scale(const clap_plugin* plugin, double scale) noexcept {
    Instance* self = Instance::usable(plugin, "gui.set_scale");
    if (!self) return false;
    // A scale that is not a positive number would size the editor to nothing.
    if (!(std::isfinite(scale) && scale > 0.0)) {
        self->log.host_misbehaving("host misbehaving: gui.set_scale called with a scale that is not a positive number");
        return false;
    }
    // Stored before the window is told, so scale_of answers with it even if the window throws or
    // is not open yet.
    self->main->host_scale = scale;
    try {
        if (self->main->window) self->main->window->set_scale(scale);
    } catch (...) {
    }
    redraw_if_unpumped(*self);
    return true;
}

bool CLAP_ABI gui_get_size(const clap_plugin* plugin, std::uint32_t* width, std::uint32_t* height) noexcept {
    Instance* self = Instance::usable(plugin, "gui.get_size");
    if (!self || !width || !height) return false;
    const auto base = base_size(*self);
    if (!base) return false;
    const auto size = gui::size_for(base->width, base->height, self->main->zoom, scale_of(*self));
    *width = size.width;
    *height = size.height;
    return true;
}

bool CLAP_ABI gui_can_resize(const clap_plugin* plugin) noexcept {
    return Instance::usable(plugin, "gui.can_resize") != nullptr;
}

bool CLAP_ABI gui_get_resize_hints(const clap_plugin* plugin, clap_gui_resize_hints* hints) noexcept {
    Instance* self = Instance::usable(plugin, "gui.get_resize_hints");
    if (!self || !hints) return false;
    const auto base = base_size(*self);
    if (!base) return false;
    hints->can_resize_horizontally = true;
    hints->can_resize_vertically = true;
    hints->preserve_aspect_ratio = true;
    // Base sides only: zoom and scale act on both sides alike and would not change the ratio.
    hints->aspect_ratio_width = gui::side(base->width);
    hints->aspect_ratio_height = gui::side(base->height);
    return true;
}

// A query: it snaps like gui_set_size but drops the resulting zoom, so neither the instance nor
// the window changes.
bool CLAP_ABI gui_adjust_size(const clap_plugin* plugin, std::uint32_t* width, std::uint32_t* height) noexcept {
    Instance* self = Instance::usable(plugin, "gui.adjust_size");
    if (!self || !width || !height) return false;
    const auto base = base_size(*self);
    if (!base) return false;
    const auto snapped = gui::snap(base->width, base->height, scale_of(*self), *width, *height);
    *width = snapped.size.width;
    *height = snapped.size.height;
    return true;
}

// Keeps the size as a zoom, which also serves a window opened later. It returns true even if the
// snapped size differs from the one given; a busy editor refuses without a change.
bool CLAP_ABI gui_set_size(const clap_plugin* plugin, std::uint32_t width, std::uint32_t height) noexcept {
    Instance* self = Instance::usable(plugin, "gui.set_size");
    if (!self) return false;
    const auto base = base_size(*self);
    if (!base) return false;
    const auto snapped = gui::snap(base->width, base->height, scale_of(*self), width, height);
    self->main->zoom = snapped.zoom;
    try {
        if (self->main->window) self->main->window->set_zoom(snapped.zoom);
    } catch (...) {
    }
    redraw_if_unpumped(*self);
    return true;
}

bool CLAP_ABI gui_set_parent(const clap_plugin* plugin, const clap_window* window) noexcept {
    Instance* self = Instance::usable(plugin, "gui.set_parent");
    if (!self) return false;
    // The api is checked before x11 is read below, because the handle is a union whose valid
    // member depends on it.
    if (!window || !window->api || std::strcmp(window->api, CLAP_WINDOW_API_X11) != 0) {
        self->log.error(NO_HANDLE);
        return false;
    }
    try {
        MainThread& main = *self->main;
        const auto base = base_size(*self);
        if (!base) {
            self->log.error(OPEN_FAILED);
            return false;
        }
        host_native::WindowOptions options;
        options.title = std::string(self->product->name());
        options.base_size = *base;
        options.zoom = main.zoom;
        options.scale = main.host_scale;
        // Opened before the old window is touched, so a failure leaves that one in place. It works
        // on main.editor, which close_gui leaves alone, so a reopened window shows the same editor
        // state.
        auto opened = host_native::window::open_embedded(host_native::XlibParent{window->x11}, options, main.editor,
                                                        self->product->raster());
        if (!opened) {
            self->log.detail(opened.error());
            self->log.error(OPEN_FAILED);
            return false;
        }
        // The build stamp covers faceplate artwork: only development builds show
        // it; the editor menu names the version.
#ifndef NDEBUG
        opened->set_badge("v" + std::string(self->product->version()) + " " + binding::BUILD_STAMP);
#endif
        // Must come before the old window goes: its connection descriptor is unregistered while
        // the window still holds it, and start_pumping registers the new one only when window_fd
        // is empty.
        stop_watching_window(*self);
        main.window.reset();
        main.window.emplace(std::move(*opened));
        start_pumping(*self);
        return true;
    } catch (const std::exception& e) {
        self->log.detail(e.what());
        self->log.error(OPEN_FAILED);
        return false;
    }
}

// Accepted without effect: a transient parent is for floating windows, which gui_create refuses.
bool CLAP_ABI gui_set_transient(const clap_plugin* plugin, const clap_window* window) noexcept {
    return Instance::usable(plugin, "gui.set_transient") && window != nullptr;
}

// The suggestion is not used; gui_set_parent titles the window with the product name.
void CLAP_ABI gui_suggest_title(const clap_plugin* plugin, const char*) noexcept {
    (void)Instance::usable(plugin, "gui.suggest_title");
}

bool CLAP_ABI gui_show(const clap_plugin* plugin) noexcept {
    Instance* self = Instance::usable(plugin, "gui.show");
    if (!self) return false;
    if (self->main->window) self->main->window->show();
    redraw_if_unpumped(*self);
    return true;
}

// Leaves the timer and descriptors registered, so ticks go on while the window is hidden;
// close_gui ends them.
bool CLAP_ABI gui_hide(const clap_plugin* plugin) noexcept {
    Instance* self = Instance::usable(plugin, "gui.hide");
    if (!self) return false;
    if (self->main->window) self->main->window->hide();
    return true;
}

// Filled by position, so the order must follow clap_plugin_gui. The compiler would not notice a
// swap of functions with equal signatures, such as get_size and adjust_size or show and hide.
constexpr clap_plugin_gui GUI{
    &gui_is_api_supported, &gui_get_preferred_api, &gui_create,      &gui_destroy,
    &gui_set_scale,        &gui_get_size,          &gui_can_resize,  &gui_get_resize_hints,
    &gui_adjust_size,      &gui_set_size,          &gui_set_parent,  &gui_set_transient,
    &gui_suggest_title,    &gui_show,              &gui_hide,
};

}  // namespace

const clap_plugin_gui* gui_extension() noexcept { return &GUI; }

// Without a window the zoom is only stored for the next one. With a window the host decides: a
// busy editor, a missing request_resize or a refusal leaves both the zoom and the window as they
// were.
void Instance::set_zoom(float zoom) noexcept {
    MainThread& m = *main;
    if (!m.window) {
        m.zoom = zoom;
        return;
    }
    // Needs a borrow of the editor, so tick_editor gives back its own before it calls here.
    const auto base = base_size(*this);
    if (!base || !host_ext.gui || !host_ext.gui->request_resize) return;
    const auto size = gui::size_for(base->width, base->height, zoom, scale_of(*this));
    if (!host_ext.gui->request_resize(host, size.width, size.height)) return;
    // Set here because a host that accepts the resize need not call gui_set_size.
    m.zoom = zoom;
    try {
        m.window->set_zoom(zoom);
    } catch (...) {
    }
    redraw_if_unpumped(*this);
}

}  // namespace loomcanvas::clap
