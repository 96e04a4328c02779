#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include <loomcanvas/bridge/engine.hpp>
#include <loomcanvas/clap/clap_api.hpp>
#include <loomcanvas/clap/entry.hpp>
#include <loomcanvas/plugin/param_ids.hpp>
#include <loomcanvas/plugin_ui/product.hpp>

#include "host_log.hpp"
#include "main_thread.hpp"
#include "processor.hpp"

namespace loomcanvas::clap {

// Read by every thread: immutable after init except the processing flag.
struct Shared {
    explicit Shared(plugin::ParamIds param_ids) : ids(std::move(param_ids)) {}
    plugin::ParamIds ids;
    std::atomic<bool> processing{false};
};

// Host extensions, looked up once at init; any of them may be missing.
struct HostExtensions {
    const clap_host_params* params = nullptr;
    const clap_host_gui* gui = nullptr;
    const clap_host_timer_support* timer = nullptr;
    const clap_host_posix_fd_support* posix_fd = nullptr;
    const clap_host_preset_load* preset_load = nullptr;
};

// The record behind one clap_plugin. Pinned: its address is handed to the host.
class Instance final : public Retired {
public:
    static const clap_plugin* create(EntryHolder& holder, const clap_host* host,
                                     const clap_plugin_descriptor* descriptor,
                                     plugin_ui::Product product);
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance() override;

    enum class Stage : std::uint8_t { Created, Initialised, Failed, Destroyed };

    // Recovers the instance and checks that it may be used; a refused call is
    // reported as host misbehaviour naming the method.
    static Instance* usable(const clap_plugin* plugin, const char* method) noexcept;

    // Public to the extension files of this module only (the header is private).
    const clap_host* host;
    plugin_ui::Product product;
    HostLog log;
    HostExtensions host_ext;
    std::unique_ptr<Shared> shared;
    std::unique_ptr<MainThread> main;
    std::unique_ptr<Processor> processor;

    // Asks the host for a parameter flush when the editor has sent something
    // and the plug-in is not processing (main thread).
    void request_flush_if_needed() noexcept;
    // A zoom from a loaded state: stored while there is no window, otherwise
    // applied only when the host accepts the new size.
    void set_zoom(float zoom) noexcept;

    [[nodiscard]] bool active() const noexcept { return processor != nullptr; }
    [[nodiscard]] std::span<const model::ParamSpec> table() const noexcept { return product.dsp->params(); }

private:
    Instance(EntryHolder& holder, const clap_host* host, const clap_plugin_descriptor* descriptor,
             plugin_ui::Product product);

    bool init_main();
    void destroy_main() noexcept;
    bool activate_main(double sample_rate);
    void deactivate_main() noexcept;

    static bool CLAP_ABI plugin_init(const clap_plugin* plugin) noexcept;
    static void CLAP_ABI plugin_destroy(const clap_plugin* plugin) noexcept;
    static bool CLAP_ABI plugin_activate(const clap_plugin* plugin, double sample_rate, std::uint32_t min_frames,
                                         std::uint32_t max_frames) noexcept;
    static void CLAP_ABI plugin_deactivate(const clap_plugin* plugin) noexcept;
    static bool CLAP_ABI plugin_start_processing(const clap_plugin* plugin) noexcept;
    static void CLAP_ABI plugin_stop_processing(const clap_plugin* plugin) noexcept;
    static void CLAP_ABI plugin_reset(const clap_plugin* plugin) noexcept;
    static clap_process_status CLAP_ABI plugin_process(const clap_plugin* plugin,
                                                       const clap_process* process) noexcept;
    static const void* CLAP_ABI plugin_get_extension(const clap_plugin* plugin, const char* id) noexcept;
    static void CLAP_ABI plugin_on_main_thread(const clap_plugin* plugin) noexcept;

    clap_plugin m_plugin;
    EntryHolder& m_holder;
    std::atomic<Stage> m_stage{Stage::Created};
};

// The plug-in sides of the extensions, one file each.
const clap_plugin_params* params_extension() noexcept;
const clap_plugin_audio_ports* audio_ports_extension() noexcept;
const clap_plugin_note_ports* note_ports_extension() noexcept;
const clap_plugin_latency* latency_extension() noexcept;
const clap_plugin_state* state_extension() noexcept;
const clap_plugin_gui* gui_extension() noexcept;
const clap_plugin_timer_support* timer_extension() noexcept;
const clap_plugin_posix_fd_support* posix_fd_extension() noexcept;
const clap_plugin_preset_load* preset_load_extension() noexcept;
// Unregisters what the editor registered with the host and closes the
// window; for gui.destroy and for an instance destroyed with its editor open.
void close_gui(Instance& self) noexcept;

}  // namespace loomcanvas::clap
