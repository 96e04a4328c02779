/*
 * Loads a CLAP library, creates plug-ins from its factory and answers their host callbacks by
 * recording each notable request for a test to inspect. Callbacks are plain C functions that find
 * their Host through host_data, so one set of static extension tables serves every Host. A Library
 * must outlive the Instances made from it, because their code lives in the loaded file, and the
 * Host must outlive them because they keep its pointer.
 */
#include <test_host/host.hpp>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace test_host {
namespace {

// The log extension is absent from some header sets; its layout is one function.
struct HostLog {
    void(CLAP_ABI* log)(const clap_host* host, std::int32_t severity, const char* msg);
};

// Relies on the constructor having stored the Host's own address in host_data.
Host* host_of(const clap_host* host) { return static_cast<Host*>(host->host_data); }

void CLAP_ABI log_line(const clap_host* host, std::int32_t severity, const char* msg) {
    host_of(host)->logs.push_back({severity, msg ? msg : ""});
}
void CLAP_ABI params_rescan(const clap_host* host, clap_param_rescan_flags flags) {
    host_of(host)->rescans.push_back(flags);
}
void CLAP_ABI params_clear(const clap_host*, clap_id, clap_param_clear_flags) {}
void CLAP_ABI params_request_flush(const clap_host* host) {
    Host* self = host_of(host);
    ++self->flush_requests;
    // Runs inside the plug-in's own call, after the counter has moved, so the callback already
    // sees this request counted.
    if (self->on_request_flush) self->on_request_flush();
}
void CLAP_ABI gui_resize_hints_changed(const clap_host*) {}
bool CLAP_ABI gui_request_resize(const clap_host* host, std::uint32_t width, std::uint32_t height) {
    Host* self = host_of(host);
    // The request is recorded even when it is refused. An accepted one runs the callback before
    // returning, so the plug-in can be re-entered while it still waits for the answer.
    ++self->resize_requests;
    self->last_resize_width = width;
    self->last_resize_height = height;
    if (self->accept_resize && self->on_request_resize) self->on_request_resize(width, height);
    return self->accept_resize;
}
bool CLAP_ABI gui_request_show(const clap_host*) { return true; }
bool CLAP_ABI gui_request_hide(const clap_host*) { return true; }
void CLAP_ABI gui_closed(const clap_host*, bool) {}
bool CLAP_ABI timer_register(const clap_host* host, std::uint32_t, clap_id* id) {
    Host* self = host_of(host);
    // Ids count from 1. Unregistering leaves this list as it is, so an id is not handed out again:
    // register, unregister, register gives 1 and then 2.
    const auto next = clap_id(self->timers.size() + 1);
    self->timers.push_back(next);
    *id = next;
    return true;
}
bool CLAP_ABI timer_unregister(const clap_host* host, clap_id id) {
    host_of(host)->unregistered.push_back(id);
    return true;
}

bool CLAP_ABI fd_register(const clap_host* host, int fd, clap_posix_fd_flags_t flags) {
    host_of(host)->fds.push_back({fd, flags});
    return true;
}
bool CLAP_ABI fd_modify(const clap_host* host, int fd, clap_posix_fd_flags_t flags) {
    for (auto& watched : host_of(host)->fds)
        if (watched.fd == fd) watched.flags = flags;
    return true;
}
bool CLAP_ABI fd_unregister(const clap_host* host, int fd) {
    Host* self = host_of(host);
    // Drops every entry for the descriptor. The call is logged even when nothing matched, and the
    // plug-in then gets false.
    const auto erased = std::erase_if(self->fds, [fd](const Host::WatchedFd& watched) { return watched.fd == fd; });
    self->unregistered_fds.push_back(fd);
    return erased > 0;
}

std::string text_or_empty(const char* s) { return s ? s : ""; }
void CLAP_ABI preset_load_error(const clap_host* host, std::uint32_t kind, const char* location, const char* key,
                                std::int32_t, const char* msg) {
    // A failure holds a message, empty if the plug-in gave none, while a success holds nullopt.
    // That is how the two are told apart in the shared list.
    host_of(host)->preset_loads.push_back(
        {kind, text_or_empty(location), text_or_empty(key), text_or_empty(msg)});
}
void CLAP_ABI preset_loaded(const clap_host* host, std::uint32_t kind, const char* location, const char* key) {
    host_of(host)->preset_loads.push_back({kind, text_or_empty(location), text_or_empty(key), std::nullopt});
}

// These tables hold function pointers and no state, and they live as long as the program, so a
// plug-in may keep the pointers it gets from get_extension.
const HostLog LOG{&log_line};
const clap_host_preset_load PRESET_LOAD{&preset_load_error, &preset_loaded};
const clap_host_posix_fd_support POSIX_FD{&fd_register, &fd_modify, &fd_unregister};
const clap_host_params PARAMS{&params_rescan, &params_clear, &params_request_flush};
const clap_host_gui GUI{&gui_resize_hints_changed, &gui_request_resize, &gui_request_show, &gui_request_hide,
                        &gui_closed};
const clap_host_timer_support TIMER{&timer_register, &timer_unregister};

}  // namespace

std::unique_ptr<Library> Library::open(const std::string& path, std::string& error) {
    // Owned from the start, so each early return below runs the destructor, which undoes just the
    // steps that were reached.
    std::unique_ptr<Library> library(new Library());
    // RTLD_NOW makes a missing symbol fail here with a message instead of at some later call.
    // RTLD_LOCAL keeps the library's symbols from being used to resolve those of libraries loaded
    // later.
    library->m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library->m_handle) {
        const char* why = dlerror();
        error = why ? why : "cannot load " + path;
        return nullptr;
    }
    // clap_entry is an exported struct, not a function, so the symbol's address is the entry
    // itself.
    library->m_entry = static_cast<const clap_plugin_entry*>(dlsym(library->m_handle, "clap_entry"));
    if (!library->m_entry) {
        error = path + " has no clap_entry";
        return nullptr;
    }
    if (!library->m_entry->init(path.c_str())) {
        error = path + ": clap_entry.init failed";
        return nullptr;
    }
    // Set before the factory is fetched, so a library without a factory still gets its deinit.
    library->m_initialised = true;
    library->m_factory =
        static_cast<const clap_plugin_factory*>(library->m_entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
    if (!library->m_factory) {
        error = path + " has no plug-in factory";
        return nullptr;
    }
    return library;
}

Library::~Library() {
    // deinit is code inside the library and has to run before dlclose unmaps it. It is skipped
    // when init failed or was never reached.
    if (m_initialised) m_entry->deinit();
    if (m_handle) dlclose(m_handle);
}

Host::Host(Offer offer) : m_offer(offer) {
    // The struct carries this object's address, so the Host must not move once a plug-in has been
    // given the struct.
    m_host = clap_host{CLAP_VERSION_INIT,
                       this,
                       "loomcanvas test host",
                       "Zanthe Labs",
                       "",
                       "1.0.0",
                       &Host::get_extension,
                       &Host::request_restart,
                       &Host::request_process,
                       &Host::request_callback};
}

bool Host::logged(const std::string& text) const {
    for (const auto& line : logs) {
        if (line.text == text) return true;
    }
    return false;
}

const void* Host::get_extension(const clap_host* host, const char* id) {
    const Host* self = host_of(host);
    // An extension the test has switched off looks the same as one the host does not know: both
    // give null. This lets a test run a plug-in against a host that lacks it.
    if (std::strcmp(id, "clap.log") == 0 && self->m_offer.log) return &LOG;
    if (std::strcmp(id, CLAP_EXT_PARAMS) == 0 && self->m_offer.params) return &PARAMS;
    if (std::strcmp(id, CLAP_EXT_GUI) == 0 && self->m_offer.gui) return &GUI;
    if (std::strcmp(id, CLAP_EXT_TIMER_SUPPORT) == 0 && self->m_offer.timer) return &TIMER;
    if (std::strcmp(id, CLAP_EXT_POSIX_FD_SUPPORT) == 0 && self->m_offer.posix_fd) return &POSIX_FD;
    if (std::strcmp(id, CLAP_EXT_PRESET_LOAD) == 0 && self->m_offer.preset_load) return &PRESET_LOAD;
    return nullptr;
}

std::unique_ptr<Instance> Instance::create(const Library& library, Host& host, const char* plugin_id,
                                           std::string& error) {
    const clap_plugin* plugin = library.factory()->create_plugin(library.factory(), host.clap(), plugin_id);
    if (!plugin) {
        error = std::string("the factory has no plug-in ") + plugin_id;
        return nullptr;
    }
    std::unique_ptr<Instance> instance(new Instance());
    // Stored before init is called, so that a plug-in whose init fails is still destroyed when the
    // instance goes out of scope.
    instance->m_plugin = plugin;
    if (!plugin->init(plugin)) {
        error = "the plug-in's init failed";
        return nullptr;
    }
    return instance;
}

Instance::~Instance() { destroy(); }

void Instance::destroy() {
    if (m_plugin) m_plugin->destroy(m_plugin);
    // Cleared so that a test may destroy the plug-in early and the destructor then does nothing.
    m_plugin = nullptr;
}

// Asks the plug-in for its parameters one by one and returns the first whose name matches exactly.
// The result is empty without a params extension, as it is for an unknown name.
std::optional<clap_param_info> Instance::param_by_name(const std::string& name) const {
    const clap_plugin_params* p = params();
    if (!p) return std::nullopt;
    for (std::uint32_t i = 0; i < p->count(m_plugin); ++i) {
        clap_param_info info{};
        if (p->get_info(m_plugin, i, &info) && name == info.name) return info;
    }
    return std::nullopt;
}

std::optional<double> Instance::value(std::uint32_t param_id) const {
    double v = 0.0;
    if (!params() || !params()->get_value(m_plugin, param_id, &v)) return std::nullopt;
    return v;
}

AudioBlock::AudioBlock(std::uint32_t channels, std::uint32_t frames)
    : in(channels, std::vector<float>(frames, 0.0f)), out(channels, std::vector<float>(frames, 0.0f)) {
    // The pointers are taken once the sample vectors have their final size. Resizing those or the
    // pointer lists later would leave the ports with stale addresses.
    for (auto& c : in) in_ptrs.push_back(c.data());
    for (auto& c : out) out_ptrs.push_back(c.data());
    input.data32 = in_ptrs.data();
    input.channel_count = channels;
    output.data32 = out_ptrs.data();
    output.channel_count = channels;
}

// Describes one call over the block's single input and output port. frames may be smaller than the
// block was built with but not larger, since the buffers do not grow. The result points into this
// block and both event lists, so they must outlive it.
clap_process AudioBlock::process(std::uint32_t frames, const InputEvents& events, const OutputEvents& out_events,
                                 std::int64_t steady_time) {
    clap_process p{};
    p.steady_time = steady_time;
    p.frames_count = frames;
    p.audio_inputs = &input;
    p.audio_outputs = &output;
    p.audio_inputs_count = 1;
    p.audio_outputs_count = 1;
    p.in_events = events.list();
    p.out_events = out_events.list();
    return p;
}

}  // namespace test_host
