#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <loomcanvas/clap/clap_api.hpp>

#include <clap/entry.h>
#include <clap/ext/audio-ports.h>
#include <clap/ext/gui.h>
#include <clap/ext/latency.h>
#include <clap/ext/note-ports.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/ext/timer-support.h>
#include <clap/host.h>
#include <clap/plugin-factory.h>
#include <clap/plugin.h>
#include <clap/process.h>

#include <test_host/events.hpp>

namespace test_host {

// A loaded plug-in library: dlopen, clap_entry, init; deinit and dlclose at the end.
class Library {
public:
    // Empty with `error` set when the file cannot be loaded or has no entry.
    static std::unique_ptr<Library> open(const std::string& path, std::string& error);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    [[nodiscard]] const clap_plugin_entry* entry() const { return m_entry; }
    [[nodiscard]] const clap_plugin_factory* factory() const { return m_factory; }

private:
    Library() = default;
    void* m_handle = nullptr;
    const clap_plugin_entry* m_entry = nullptr;
    const clap_plugin_factory* m_factory = nullptr;
    bool m_initialised = false;
};

// The host side handed to a plug-in; records what the plug-in asks of it.
class Host {
public:
    // Which host extensions to offer.
    struct Offer {
        bool log = true;
        bool params = true;
        bool gui = true;
        bool timer = true;
        bool posix_fd = false;
        bool preset_load = true;
    };
    explicit Host(Offer offer);
    Host() : Host(Offer{}) {}
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    [[nodiscard]] const clap_host* clap() const { return &m_host; }

    struct LogLine {
        std::int32_t severity;
        std::string text;
    };
    std::vector<LogLine> logs;
    std::vector<std::uint32_t> rescans;
    int flush_requests = 0;
    // Runs inside request_flush, as a host that flushes at once would.
    std::function<void()> on_request_flush;
    int resize_requests = 0;
    bool accept_resize = true;
    std::uint32_t last_resize_width = 0, last_resize_height = 0;
    // Runs inside an accepted request_resize, as a host that resizes its
    // window at once would.
    std::function<void(std::uint32_t width, std::uint32_t height)> on_request_resize;
    std::vector<std::uint32_t> timers;
    std::vector<std::uint32_t> unregistered;
    // The descriptors the plug-in has registered now, and every one it gave back.
    struct WatchedFd {
        int fd;
        std::uint32_t flags;
    };
    std::vector<WatchedFd> fds;
    std::vector<int> unregistered_fds;
    // What the plug-in reported through clap.preset-load: "loaded" or the error text.
    struct PresetLoadReport {
        std::uint32_t kind;
        std::string location;
        std::string load_key;
        std::optional<std::string> error;
    };
    std::vector<PresetLoadReport> preset_loads;

    [[nodiscard]] bool logged(const std::string& text) const;

private:
    static const void* CLAP_ABI get_extension(const clap_host* host, const char* id);
    static void CLAP_ABI request_restart(const clap_host*) {}
    static void CLAP_ABI request_process(const clap_host*) {}
    static void CLAP_ABI request_callback(const clap_host*) {}

    Offer m_offer;
    clap_host m_host;
};

// One plug-in instance created through the factory, with typed extension access.
class Instance {
public:
    static std::unique_ptr<Instance> create(const Library& library, Host& host, const char* plugin_id,
                                            std::string& error);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    [[nodiscard]] const clap_plugin* plugin() const { return m_plugin; }
    template <class T>
    [[nodiscard]] const T* extension(const char* id) const {
        return static_cast<const T*>(m_plugin->get_extension(m_plugin, id));
    }
    [[nodiscard]] const clap_plugin_params* params() const { return extension<clap_plugin_params>(CLAP_EXT_PARAMS); }
    [[nodiscard]] const clap_plugin_state* state() const { return extension<clap_plugin_state>(CLAP_EXT_STATE); }

    // The table index order: parameter info by index, id lookup by name.
    [[nodiscard]] std::optional<clap_param_info> param_by_name(const std::string& name) const;
    [[nodiscard]] std::optional<double> value(std::uint32_t param_id) const;

    // Destroys the plug-in now (otherwise the destructor does it).
    void destroy();

private:
    Instance() = default;
    const clap_plugin* m_plugin = nullptr;
};

// Stereo or mono f32 buffers for one process call, input and output separate.
struct AudioBlock {
    AudioBlock(std::uint32_t channels, std::uint32_t frames);
    std::vector<std::vector<float>> in, out;
    std::vector<float*> in_ptrs, out_ptrs;
    clap_audio_buffer input{}, output{};

    // One process call over this block's first `frames` frames with the given events.
    [[nodiscard]] clap_process process(std::uint32_t frames, const InputEvents& events, const OutputEvents& out_events,
                                       std::int64_t steady_time = -1);
};

}  // namespace test_host
