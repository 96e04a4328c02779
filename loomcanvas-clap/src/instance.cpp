/*
 * Carries one plug-in instance through its life behind the C callbacks in its clap_plugin record.
 * Init builds the shared ids and the main-thread object, activate moves the link from there into a
 * new processor, and deactivate moves it back, so the link has one home at a time. The atomic
 * stage decides which calls are let through: past init and destroy, callbacks go through usable(),
 * which admits only an initialised instance. Exceptions from building objects are caught here,
 * since none may cross into the host.
 */
#include "instance.hpp"

#include <cstring>
#include <string>
#include <variant>

#include <loomcanvas/plugin/engine_start.hpp>

namespace loomcanvas::clap {
namespace {

constexpr std::string_view INVALID_TABLE = "invalid parameter table (details on stderr)";
constexpr std::string_view ACTIVATED_TWICE = "activated twice";

void report_refused(Instance* self, const char* method, Instance::Stage stage) noexcept {
    const char* why = stage == Instance::Stage::Destroyed ? "after destroy"
                      : stage == Instance::Stage::Failed  ? "after a failed init"
                                                          : "before a successful init";
    // Joining the strings can allocate and throw. The report is then lost, because an exception
    // leaving this noexcept function would end the process.
    try {
        self->log.host_misbehaving(std::string("host misbehaving: ") + method + " called " + why);
    } catch (...) {
    }
}

}  // namespace

// The log keeps only a view of descriptor->id, so the descriptor's text must outlive the instance.
Instance::Instance(EntryHolder& holder, const clap_host* host_, const clap_plugin_descriptor* descriptor,
                   plugin_ui::Product product_)
    : host(host_), product(std::move(product_)), log(host_, descriptor->id), m_holder(holder) {
    m_plugin = clap_plugin{
        descriptor,
        this,
        &Instance::plugin_init,
        &Instance::plugin_destroy,
        &Instance::plugin_activate,
        &Instance::plugin_deactivate,
        &Instance::plugin_start_processing,
        &Instance::plugin_stop_processing,
        &Instance::plugin_reset,
        &Instance::plugin_process,
        &Instance::plugin_get_extension,
        &Instance::plugin_on_main_thread,
    };
}

Instance::~Instance() = default;

// The host gets a pointer into the object and nothing here keeps an owner. plugin_destroy() takes
// ownership up again through plugin_data.
const clap_plugin* Instance::create(EntryHolder& holder, const clap_host* host,
                                    const clap_plugin_descriptor* descriptor,
                                    plugin_ui::Product product) {
    auto* instance = new Instance(holder, host, descriptor, std::move(product));
    return &instance->m_plugin;
}

Instance* Instance::usable(const clap_plugin* plugin, const char* method) noexcept {
    if (!plugin || !plugin->plugin_data) return nullptr;
    auto* self = static_cast<Instance*>(plugin->plugin_data);
    // Pairs with the release stores in plugin_init() and plugin_destroy(): a thread that reads
    // Initialised also sees the objects init built.
    const Stage stage = self->m_stage.load(std::memory_order_acquire);
    if (stage != Stage::Initialised) {
        report_refused(self, method, stage);
        return nullptr;
    }
    return self;
}

// Returns false for a refused parameter table and may throw. plugin_init() handles both alike and
// drops whatever was already built.
bool Instance::init_main() {
    log.look_up();
    auto ids = plugin::ParamIds::create(table());
    if (auto* error = std::get_if<std::string>(&ids)) {
        // The full reason goes to standard error, while the host's log gets the short fixed text
        // that points there.
        log.detail(*error);
        log.error(INVALID_TABLE);
        return false;
    }
    shared = std::make_unique<Shared>(std::move(std::get<plugin::ParamIds>(ids)));
    if (host->get_extension) {
        host_ext.params = static_cast<const clap_host_params*>(host->get_extension(host, CLAP_EXT_PARAMS));
        host_ext.gui = static_cast<const clap_host_gui*>(host->get_extension(host, CLAP_EXT_GUI));
        host_ext.timer =
            static_cast<const clap_host_timer_support*>(host->get_extension(host, CLAP_EXT_TIMER_SUPPORT));
        host_ext.posix_fd = static_cast<const clap_host_posix_fd_support*>(
            host->get_extension(host, CLAP_EXT_POSIX_FD_SUPPORT));
        host_ext.preset_load =
            static_cast<const clap_host_preset_load*>(host->get_extension(host, CLAP_EXT_PRESET_LOAD));
        // Hosts that know the extension only by its compatibility id are asked a second time.
        if (!host_ext.preset_load)
            host_ext.preset_load =
                static_cast<const clap_host_preset_load*>(host->get_extension(host, CLAP_EXT_PRESET_LOAD_COMPAT));
    }
    main = std::make_unique<MainThread>(*product.editor);
    return true;
}

// Closing the editor needs the main-thread object, so it comes first; that object is null when
// init failed or never ran. The processor was made from the shared ids and the product's table and
// therefore goes before both.
void Instance::destroy_main() noexcept {
    if (main) close_gui(*this);
    processor.reset();
    main.reset();
    shared.reset();
    product = {};
}

bool Instance::activate_main(double sample_rate) {
    // An empty link means that a processor already holds it.
    if (!main->link) {
        log.error(ACTIVATED_TWICE);
        return false;
    }
    const auto rate = plugin::engine_rate(sample_rate);
    if (!rate) {
        log.error("invalid sample rate");
        return false;
    }
    // The engine is made before the link is touched: if this throws, the link is still in the
    // main-thread object and a later activate can succeed.
    auto engine = product.dsp->make_engine(*rate);
    processor = std::make_unique<Processor>(std::move(engine), std::move(*main->link), shared->ids, table());
    // A moved-from optional still counts as filled. Without the reset, the check for a second
    // activation above would not notice this one.
    main->link.reset();
    return true;
}

void Instance::deactivate_main() noexcept {
    if (!processor) return;
    // Cleared here too, in case the host deactivates without stop_processing; a flag left set
    // would keep request_flush_if_needed() silent.
    shared->processing.store(false, std::memory_order_release);
    // The link has to be taken back before the processor that holds it is destroyed.
    main->link.emplace(processor->take_link());
    processor.reset();
}

// Cannot go through usable(), which refuses the Created stage. An instance leaves that stage once,
// so a failed init cannot be tried again and a new instance is needed.
bool Instance::plugin_init(const clap_plugin* plugin) noexcept {
    if (!plugin || !plugin->plugin_data) return false;
    auto* self = static_cast<Instance*>(plugin->plugin_data);
    const Stage stage = self->m_stage.load(std::memory_order_acquire);
    if (stage != Stage::Created) {
        try {
            self->log.host_misbehaving(stage == Stage::Initialised ? "host misbehaving: init called twice"
                                                                   : "host misbehaving: init called again");
        } catch (...) {
        }
        return false;
    }
    bool ok = false;
    try {
        ok = self->init_main();
    } catch (const std::exception& e) {
        self->log.detail(e.what());
    } catch (...) {
    }
    // Init may have stopped halfway, for example with the shared part built but not the
    // main-thread object. Both are dropped, so a failed instance holds neither.
    if (!ok) {
        self->main.reset();
        self->shared.reset();
    }
    // Stored last, so that no other callback is admitted while the objects are still being built.
    self->m_stage.store(ok ? Stage::Initialised : Stage::Failed, std::memory_order_release);
    return ok;
}

// Accepts every stage except Destroyed, as an instance that was never initialised or failed to
// initialise must be released too.
void Instance::plugin_destroy(const clap_plugin* plugin) noexcept {
    if (!plugin || !plugin->plugin_data) return;
    auto* self = static_cast<Instance*>(plugin->plugin_data);
    if (self->m_stage.load(std::memory_order_acquire) == Stage::Destroyed) {
        report_refused(self, "destroy", Stage::Destroyed);
        return;
    }
    // Marked before the teardown, so that a call the host makes while the editor is being closed
    // is refused and does not meet half-destroyed members.
    self->m_stage.store(Stage::Destroyed, std::memory_order_release);
    self->destroy_main();
    // The holder becomes the owner instead of the object being deleted here. A late call can be
    // recognised by its stage only while the object still exists.
    self->m_holder.retire(std::unique_ptr<Retired>(self));
}

// The frame limits are ignored; only the sample rate reaches the engine.
bool Instance::plugin_activate(const clap_plugin* plugin, double sample_rate, std::uint32_t, std::uint32_t) noexcept {
    Instance* self = usable(plugin, "activate");
    if (!self) return false;
    try {
        return self->activate_main(sample_rate);
    } catch (...) {
        self->log.error("could not activate");
        return false;
    }
}

void Instance::plugin_deactivate(const clap_plugin* plugin) noexcept {
    if (Instance* self = usable(plugin, "deactivate")) self->deactivate_main();
}

bool Instance::plugin_start_processing(const clap_plugin* plugin) noexcept {
    Instance* self = usable(plugin, "start_processing");
    // Without a processor there is nothing to run, so the host is told no and the flag stays
    // clear.
    if (!self || !self->active()) return false;
    self->shared->processing.store(true, std::memory_order_release);
    return true;
}

void Instance::plugin_stop_processing(const clap_plugin* plugin) noexcept {
    Instance* self = usable(plugin, "stop_processing");
    if (!self || !self->active()) return;
    self->shared->processing.store(false, std::memory_order_release);
}

void Instance::plugin_reset(const clap_plugin* plugin) noexcept {
    Instance* self = usable(plugin, "reset");
    if (self && self->active()) self->processor->reset();
}

clap_process_status Instance::plugin_process(const clap_plugin* plugin, const clap_process* process) noexcept {
    Instance* self = usable(plugin, "process");
    if (!self || !self->active() || !process) return CLAP_PROCESS_ERROR;
    return self->processor->process(*process, self->log);
}

// Ids are compared by content, since the host passes its own string pointers. Unknown ids, and
// calls outside the initialised stage, give null.
const void* Instance::plugin_get_extension(const clap_plugin* plugin, const char* id) noexcept {
    Instance* self = usable(plugin, "get_extension");
    if (!self || !id) return nullptr;
    if (std::strcmp(id, CLAP_EXT_PARAMS) == 0) return params_extension();
    if (std::strcmp(id, CLAP_EXT_AUDIO_PORTS) == 0) return audio_ports_extension();
    if (std::strcmp(id, CLAP_EXT_NOTE_PORTS) == 0) return note_ports_extension();
    if (std::strcmp(id, CLAP_EXT_LATENCY) == 0) return latency_extension();
    if (std::strcmp(id, CLAP_EXT_STATE) == 0) return state_extension();
    if (std::strcmp(id, CLAP_EXT_GUI) == 0) return gui_extension();
    if (std::strcmp(id, CLAP_EXT_TIMER_SUPPORT) == 0) return timer_extension();
    if (std::strcmp(id, CLAP_EXT_POSIX_FD_SUPPORT) == 0) return posix_fd_extension();
    if (std::strcmp(id, CLAP_EXT_PRESET_LOAD) == 0 || std::strcmp(id, CLAP_EXT_PRESET_LOAD_COMPAT) == 0)
        return preset_load_extension();
    return nullptr;
}

void Instance::request_flush_if_needed() noexcept {
    // No flush is requested during processing; stop_processing or deactivate clears the flag.
    if (shared->processing.load(std::memory_order_acquire)) return;
    if (!host_ext.params || !host_ext.params->request_flush) return;
    {
        // Reached only when the host can be asked, so take_host_flush() is not called for a
        // request that could not follow. A busy editor means no request this time.
        auto editor = main->editor.try_borrow_mut();
        if (!editor || !(*editor)->take_host_flush()) return;
    }
    // The borrow ends first: a host may flush, and pump the editor, from inside the request.
    host_ext.params->request_flush(host);
}

// Has no work to do, but a call at the wrong stage is still reported.
void Instance::plugin_on_main_thread(const clap_plugin* plugin) noexcept { (void)usable(plugin, "on_main_thread"); }

}  // namespace loomcanvas::clap
