/*
 * Builds, on the first init or get_factory, one heap record holding the C tables and strings a
 * CLAP host reads, and drops it with the last deinit. The host gets only table addresses: a static
 * callback casts such an address back to its record, and the two create calls go on through owner
 * to the holder and its mutex. A throw while the record or a plug-in is being made sets
 * m_poisoned, which nothing resets.
 */
#include <loomcanvas/clap/entry.hpp>

#include <loomcanvas/core/raster.hpp>
#include <loomcanvas/host_native/present.hpp>

#include <cstring>

#include "instance.hpp"
#include "preset_provider.hpp"
#include "resident_libraries.hpp"

namespace loomcanvas::clap {

// The preset-discovery factory table. First member: its callbacks recover this
// record, and through it the holder, from the table's address.
struct EntryHolder::Discovery {
    clap_preset_discovery_factory factory;
    // Not owning: points back to the record that contains this one, whose heap address stays the
    // same when its unique_ptr is moved.
    Initialised* state;
};

struct EntryHolder::Initialised {
    // First member: the factory callbacks recover this record from the table's address.
    clap_plugin_factory factory;
    EntryHolder* owner;
    // These own the characters that descriptor and provider point into, so changing one after the
    // tables are filled could leave a stale pointer.
    std::string id, name, vendor, empty, version;
    std::vector<std::string> feature_text;
    std::vector<const char*> features;
    clap_plugin_descriptor descriptor;
    Discovery discovery;
    std::string provider_id, provider_name;
    clap_preset_discovery_provider_descriptor provider;
    // Asked for the factory list and the user folder when a provider is made.
    std::unique_ptr<plugin_ui::EditorProduct> catalogue;
};

namespace {
constexpr char FACTORY_ID[] = "clap.plugin-factory";
}

EntryHolder::EntryHolder(const plugin::Identity& identity, plugin::DspFactory make_dsp,
                         plugin_ui::EditorFactory make_editor) noexcept
    : m_identity(identity), m_make_dsp(make_dsp), m_make_editor(make_editor) {}

EntryHolder::~EntryHolder() = default;

// The caller holds m_mutex and catches what this throws. m_state and m_count are set last, so a
// throw leaves the holder without a record.
void EntryHolder::initialise_locked() {
    keep_resident_libraries_loaded();
    auto state = std::make_unique<Initialised>();
    state->factory = {&EntryHolder::get_plugin_count, &EntryHolder::get_plugin_descriptor,
                      &EntryHolder::create_plugin};
    state->owner = this;
    state->id = m_identity.clap_id;
    state->name = m_identity.name;
    state->vendor = m_identity.maker;
    state->version = m_identity.version;
    for (std::string_view f : m_identity.clap_features) state->feature_text.emplace_back(f);
    // A second loop, because growing feature_text can move its strings, and a short string may
    // keep its characters inside itself: a c_str taken in the first loop could dangle.
    for (const std::string& f : state->feature_text) state->features.push_back(f.c_str());
    // CLAP reads the feature list up to a null pointer, so this is pushed even when there are no
    // features.
    state->features.push_back(nullptr);
    state->descriptor = clap_plugin_descriptor{
        PLUGIN_CLAP_VERSION,
        state->id.c_str(),
        state->name.c_str(),
        state->vendor.c_str(),
        state->empty.c_str(),
        state->empty.c_str(),
        state->empty.c_str(),
        state->version.c_str(),
        state->empty.c_str(),
        state->features.data(),
    };
    state->discovery = {{&EntryHolder::provider_count, &EntryHolder::provider_descriptor, &EntryHolder::create_provider},
                        state.get()};
    state->provider_id = state->id + ".presets";
    state->provider_name = state->name + " presets";
    state->provider = {PLUGIN_CLAP_VERSION, state->provider_id.c_str(), state->provider_name.c_str(),
                       state->vendor.c_str()};
    state->catalogue = m_make_editor();
    m_state = std::move(state);
    // The creating call is the first reference: a second init makes the count 2, and it then takes
    // two deinit calls to free the record.
    m_count = 1;
}

bool EntryHolder::init() noexcept {
    std::lock_guard lock(m_mutex);
    if (m_poisoned) return false;
    try {
        if (!m_state) {
            initialise_locked();
        } else {
            ++m_count;
        }
        return true;
    } catch (...) {
        m_poisoned = true;
        return false;
    }
}

// Does nothing on a poisoned holder or without a record, so a surplus call cannot take the count
// below zero. At count 2 it only steps down to 1; at 1 it frees the record, and table addresses
// handed out before are no longer valid.
void EntryHolder::deinit() noexcept {
    std::lock_guard lock(m_mutex);
    if (m_poisoned || !m_state) return;
    if (m_count < 2) {
        m_state.reset();
        m_count = 0;
        // Runs the records' destructors with the mutex held, so none of them may call a holder
        // method that locks it.
        m_retired.clear();
        // What editors shared across windows goes with the last reference.
        core::release_shared_decoded();
        host_native::release_spare_frame_memory();
    } else {
        --m_count;
    }
}

// Builds the record if no init has done so, before the id is compared; an unknown id gets null but
// leaves the holder usable.
const void* EntryHolder::get_factory(const char* factory_id) noexcept {
    if (!factory_id) return nullptr;
    std::lock_guard lock(m_mutex);
    if (m_poisoned) return nullptr;
    try {
        if (!m_state) initialise_locked();
    } catch (...) {
        m_poisoned = true;
        return nullptr;
    }
    if (std::strcmp(factory_id, FACTORY_ID) == 0) return &m_state->factory;
    if (std::strcmp(factory_id, CLAP_PRESET_DISCOVERY_FACTORY_ID) == 0 ||
        std::strcmp(factory_id, CLAP_PRESET_DISCOVERY_FACTORY_ID_COMPAT) == 0)
        return &m_state->discovery.factory;
    return nullptr;
}

void EntryHolder::retire(std::unique_ptr<Retired> record) noexcept {
    std::lock_guard lock(m_mutex);
    try {
        // Growing the vector throws before the record is moved from, so the handler still owns it
        // and can release it.
        m_retired.push_back(std::move(record));
    } catch (...) {
        // Without room to keep it, the record is kept alive on purpose.
        (void)record.release();
    }
}

std::uint64_t EntryHolder::reference_count() noexcept {
    std::lock_guard lock(m_mutex);
    return m_count;
}

std::uint32_t EntryHolder::get_plugin_count(const clap_plugin_factory*) noexcept { return 1; }

// Takes no lock: the descriptor is not written again once initialise_locked has stored the record.
const clap_plugin_descriptor* EntryHolder::get_plugin_descriptor(const clap_plugin_factory* factory,
                                                                 std::uint32_t index) noexcept {
    if (!factory || index != 0) return nullptr;
    const auto* state = reinterpret_cast<const Initialised*>(factory);
    return &state->descriptor;
}

const clap_plugin* EntryHolder::create_plugin(const clap_plugin_factory* factory, const clap_host* host,
                                              const char* plugin_id) noexcept {
    if (!factory || !host || !plugin_id) return nullptr;
    const auto* state = reinterpret_cast<const Initialised*>(factory);
    EntryHolder& self = *state->owner;
    std::lock_guard lock(self.m_mutex);
    if (self.m_poisoned || self.m_state.get() != state) return nullptr;
    // Byte-exact, terminating NUL included: no trimming, no case folding.
    if (std::strcmp(plugin_id, state->id.c_str()) != 0) return nullptr;
    // The mutex stays held throughout creation, so code called from here must not enter a locking
    // method such as retire on this thread.
    try {
        return Instance::create(self, host, &state->descriptor,
                                plugin_ui::Product{self.m_make_dsp(), self.m_make_editor()});
    } catch (...) {
        self.m_poisoned = true;
        return nullptr;
    }
}

}  // namespace loomcanvas::clap

namespace loomcanvas::clap {

std::uint32_t EntryHolder::provider_count(const clap_preset_discovery_factory*) noexcept { return 1; }

const clap_preset_discovery_provider_descriptor* EntryHolder::provider_descriptor(
    const clap_preset_discovery_factory* factory, std::uint32_t index) noexcept {
    if (!factory || index != 0) return nullptr;
    return &reinterpret_cast<const Discovery*>(factory)->state->provider;
}

const clap_preset_discovery_provider* EntryHolder::create_provider(const clap_preset_discovery_factory* factory,
                                                                   const clap_preset_discovery_indexer* indexer,
                                                                   const char* provider_id) noexcept {
    if (!factory || !indexer || !provider_id) return nullptr;
    Initialised* state = reinterpret_cast<const Discovery*>(factory)->state;
    EntryHolder& self = *state->owner;
    std::lock_guard lock(self.m_mutex);
    if (self.m_poisoned || self.m_state.get() != state) return nullptr;
    if (std::strcmp(provider_id, state->provider_id.c_str()) != 0) return nullptr;
    try {
        return PresetProvider::create(indexer, &state->provider, *state->catalogue, state->id);
    } catch (...) {
        // Unlike in create_plugin, a throw here is only a refusal: the holder is not poisoned and
        // plug-ins can still be made.
        return nullptr;
    }
}

}  // namespace loomcanvas::clap
