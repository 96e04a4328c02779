#include "gui_pump.hpp"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace loomcanvas::clap {
namespace {

constexpr std::uint32_t TIMER_PERIOD_MS = 16;
constexpr std::string_view UNPUMPED =
    "the host offers neither clap.timer-support nor clap.posix-fd-support: the editor shows its first frame but "
    "is not updated and takes no input";

const clap_host_posix_fd_support* fd_support(const Instance& self) {
    const clap_host_posix_fd_support* fds = self.host_ext.posix_fd;
    return fds && fds->register_fd && fds->unregister_fd ? fds : nullptr;
}

// A non-blocking descriptor that becomes readable every 16 ms; none when the
// system has no timer descriptors left.
std::optional<int> make_tick_fd() {
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) return std::nullopt;
    const timespec period{0, long{TIMER_PERIOD_MS} * 1'000'000};
    const itimerspec every{period, period};
    if (timerfd_settime(fd, 0, &every, nullptr) != 0) {
        close(fd);
        return std::nullopt;
    }
    return fd;
}

// The editor state's pump, the window's tick, then the flush request: the
// same from the host's timer and from either descriptor.
void tick_editor(Instance& self) {
    try {
        std::optional<float> asked;
        if (auto editor = self.main->editor.try_borrow_mut()) {
            (*editor)->pump();
            asked = std::exchange((*editor)->zoom_request, std::nullopt);
        }
        if (self.main->window) self.main->window->tick();
        // A zoom chosen in the editor's menu asks the host for the size; one
        // the window took from a host's resize is kept for the state.
        if (asked) {
            self.set_zoom(*asked);
        } else if (self.main->window && self.main->window->zoom() > 0.0f) {
            self.main->zoom = self.main->window->zoom();
        }
    } catch (...) {
    }
    self.request_flush_if_needed();
}

void CLAP_ABI timer_on_timer(const clap_plugin* plugin, clap_id) noexcept {
    if (Instance* self = Instance::usable(plugin, "timer_support.on_timer")) tick_editor(*self);
}

void CLAP_ABI posix_fd_on_fd(const clap_plugin* plugin, int fd, clap_posix_fd_flags_t) noexcept {
    Instance* self = Instance::usable(plugin, "posix_fd_support.on_fd");
    if (!self) return;
    MainThread& main = *self->main;
    if (main.tick_fd && fd == *main.tick_fd) {
        // Reading the expirations makes the descriptor quiet until the next one.
        std::uint64_t expirations = 0;
        (void)!read(fd, &expirations, sizeof expirations);
        tick_editor(*self);
    } else if (main.window_fd && fd == *main.window_fd) {
        tick_editor(*self);
        // A dropped connection stays readable; the host would call us for ever.
        if (main.window && !main.window->is_connected()) stop_watching_window(*self);
    }
}

constexpr clap_plugin_timer_support TIMER{&timer_on_timer};
constexpr clap_plugin_posix_fd_support POSIX_FD{&posix_fd_on_fd};

}  // namespace

const clap_plugin_timer_support* timer_extension() noexcept { return &TIMER; }
const clap_plugin_posix_fd_support* posix_fd_extension() noexcept { return &POSIX_FD; }

bool is_pumped(const Instance& self) noexcept {
    const MainThread& main = *self.main;
    return main.timer_id || main.window_fd || main.tick_fd;
}

void start_pumping(Instance& self) noexcept {
    MainThread& main = *self.main;
    if (!main.window) return;
    const clap_host_timer_support* timer = self.host_ext.timer;
    if (!main.timer_id && timer && timer->register_timer) {
        clap_id id = CLAP_INVALID_ID;
        if (timer->register_timer(self.host, TIMER_PERIOD_MS, &id)) main.timer_id = id;
    }
    if (const clap_host_posix_fd_support* fds = fd_support(self)) {
        // Events reach the editor as they arrive, also beside a host timer.
        const int window_fd = main.window->connection_fd();
        if (!main.window_fd && window_fd >= 0 && fds->register_fd(self.host, window_fd, CLAP_POSIX_FD_READ)) {
            main.window_fd = window_fd;
        }
        // Animations and meters need ticks while no event comes.
        if (!main.timer_id && !main.tick_fd) {
            if (std::optional<int> tick_fd = make_tick_fd()) {
                if (fds->register_fd(self.host, *tick_fd, CLAP_POSIX_FD_READ)) {
                    main.tick_fd = tick_fd;
                } else {
                    close(*tick_fd);
                }
            }
        }
    }
    if (is_pumped(self)) return;
    redraw_if_unpumped(self);
    if (!main.warned_unpumped) {
        main.warned_unpumped = true;
        self.log.warning(UNPUMPED);
    }
}

void redraw_if_unpumped(Instance& self) noexcept {
    MainThread& main = *self.main;
    if (!main.window || is_pumped(self)) return;
    try {
        main.window->redraw_now();
    } catch (...) {
    }
}

void stop_watching_window(Instance& self) noexcept {
    MainThread& main = *self.main;
    if (!main.window_fd) return;
    if (const clap_host_posix_fd_support* fds = fd_support(self)) fds->unregister_fd(self.host, *main.window_fd);
    main.window_fd.reset();
}

void close_gui(Instance& self) noexcept {
    MainThread& main = *self.main;
    if (main.timer_id && self.host_ext.timer && self.host_ext.timer->unregister_timer) {
        self.host_ext.timer->unregister_timer(self.host, *main.timer_id);
    }
    main.timer_id.reset();
    stop_watching_window(self);
    if (main.tick_fd) {
        if (const clap_host_posix_fd_support* fds = fd_support(self)) fds->unregister_fd(self.host, *main.tick_fd);
        close(*main.tick_fd);
        main.tick_fd.reset();
    }
    main.window.reset();
    main.system_scale.reset();
}

}  // namespace loomcanvas::clap
