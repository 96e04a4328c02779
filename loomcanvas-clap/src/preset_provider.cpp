/*
 * Offers a product's presets to a CLAP host's indexer. create hands out a C provider struct whose
 * provider_data points back to the object, and the static callbacks use that pointer to reach the
 * member functions. The host calls provider_init to learn the file type and locations, then
 * get_metadata for a location, which goes to the factory bank or to a single file. Both paths
 * parse the preset, announce it with begin_preset and then share describe for the details. Text
 * handed to the host is passed as raw pointers into strings that live for the length of the call.
 */
#include "preset_provider.hpp"

#include <loomcanvas/model/text_file_reader.hpp>
#include <loomcanvas/quoted.hpp>

namespace loomcanvas::clap {
namespace {

constexpr char FILE_EXTENSION[] = "preset";

// Reports one problem with a location to the host's receiver.
void report(const clap_preset_discovery_metadata_receiver& receiver, const std::string& message) {
    // The 0 means that no operating system error code goes with the message.
    if (receiver.on_error) receiver.on_error(&receiver, 0, message.c_str());
}

// The details every preset shares, once begin_preset has accepted it.
void describe(const clap_preset_discovery_metadata_receiver& receiver, const std::string& plugin_id,
              std::uint32_t flags, const model::Preset& preset, const std::optional<std::string>& collection) {
    // The struct borrows plugin_id's characters, so it is good only while plugin_id lives.
    const clap_universal_plugin_id id{"clap", plugin_id.c_str()};
    if (receiver.add_plugin_id) receiver.add_plugin_id(&receiver, &id);
    if (receiver.set_flags) receiver.set_flags(&receiver, flags);
    if (preset.author && !preset.author->empty() && receiver.add_creator)
        receiver.add_creator(&receiver, preset.author->c_str());
    if (preset.comment && !preset.comment->empty() && receiver.set_description)
        receiver.set_description(&receiver, preset.comment->c_str());
    // CLAP has no category: its free-form features are where indexers look for one.
    if (collection && !collection->empty() && receiver.add_feature) receiver.add_feature(&receiver, collection->c_str());
}

}  // namespace

// factory_metadata hands this string to the host as the load key, and the host passes it back to
// load the preset. Changing its form would orphan keys that hosts have already stored.
std::string factory_load_key(const model::FactoryPreset& preset) { return preset.category + "/" + preset.name; }

PresetProvider::PresetProvider(const clap_preset_discovery_indexer* indexer,
                               const clap_preset_discovery_provider_descriptor* descriptor,
                               const plugin_ui::EditorProduct& product, std::string plugin_id)
    : m_indexer(indexer),
      m_plugin_id(std::move(plugin_id)),
      m_app{std::string(product.name()), std::string(product.version())} {
    const auto factory = product.factory_presets();
    m_factory.assign(factory.begin(), factory.end());
    // Read now, not at init: the environment may change between indexing runs.
    m_user_folder = product.user_preset_folder();
    if (m_user_folder) {
        // file_metadata compares folders with this text character by character, so it needs one
        // fixed spelling: "/a/b/../presets/" becomes "/a/presets". The size test keeps a bare "/"
        // from being stripped to nothing.
        m_user_folder_text = m_user_folder->lexically_normal().string();
        while (m_user_folder_text.size() > 1 && m_user_folder_text.back() == '/') m_user_folder_text.pop_back();
    }
    // The struct stores this object's address, so the object must stay where it was created; the
    // deleted copy operations keep that true.
    m_provider = clap_preset_discovery_provider{descriptor,
                                                this,
                                                &PresetProvider::provider_init,
                                                &PresetProvider::provider_destroy,
                                                &PresetProvider::get_metadata,
                                                &PresetProvider::get_extension};
}

const clap_preset_discovery_provider* PresetProvider::create(
    const clap_preset_discovery_indexer* indexer, const clap_preset_discovery_provider_descriptor* descriptor,
    const plugin_ui::EditorProduct& product, std::string plugin_id) {
    // Ownership goes to the caller along with the returned pointer, and provider_destroy is what
    // frees the object.
    auto* provider = new PresetProvider(indexer, descriptor, product, std::move(plugin_id));
    return &provider->m_provider;
}

bool PresetProvider::declare() const {
    // Both callbacks are checked before either is used, so an indexer lacking one gets no partial
    // declaration.
    if (!m_indexer->declare_filetype || !m_indexer->declare_location) return false;
    const std::string type_name = m_app.product + " preset";
    const clap_preset_discovery_filetype type{type_name.c_str(), nullptr, FILE_EXTENSION};
    if (!m_indexer->declare_filetype(m_indexer, &type)) return false;
    // An empty factory bank declares no location, which is not a failure.
    if (!m_factory.empty()) {
        const std::string name = m_app.product + " factory presets";
        // Presets inside the plug-in have no path, hence the null location; get_metadata later
        // recognises them by the location kind alone.
        const clap_preset_discovery_location factory{CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT, name.c_str(),
                                                     CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN, nullptr};
        if (!m_indexer->declare_location(m_indexer, &factory)) return false;
    }
    if (m_user_folder) {
        const std::string name = m_app.product + " user presets";
        // A named string, because the location struct below keeps only a pointer to its
        // characters.
        const std::string path = m_user_folder->string();
        const clap_preset_discovery_location user{CLAP_PRESET_DISCOVERY_IS_USER_CONTENT, name.c_str(),
                                                  CLAP_PRESET_DISCOVERY_LOCATION_FILE, path.c_str()};
        if (!m_indexer->declare_location(m_indexer, &user)) return false;
    }
    return true;
}

// Reports the whole bank in one call. A preset that fails to parse is reported and skipped, so one
// bad entry does not hide the rest, and the result is true even then.
bool PresetProvider::factory_metadata(const clap_preset_discovery_metadata_receiver& receiver) const {
    for (const model::FactoryPreset& entry : m_factory) {
        auto preset = model::Preset::parse(entry.text);
        if (!preset) {
            report(receiver, in_quotes(entry.name) + ": " + preset.error());
            continue;
        }
        const std::string key = factory_load_key(entry);
        // begin_preset must come before describe, since the receiver applies the details to the
        // preset begun last. A refusal skips just this preset.
        if (!receiver.begin_preset || !receiver.begin_preset(&receiver, entry.name.c_str(), key.c_str())) continue;
        describe(receiver, m_plugin_id, CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT, *preset, entry.category);
    }
    return true;
}

// Returns false when the file cannot be read, cannot be parsed or is not accepted for this product
// and version, each time after a report.
bool PresetProvider::file_metadata(const char* location, const clap_preset_discovery_metadata_receiver& receiver) const {
    // Plain string work: a host may hand over thousands of files in one crawl.
    const std::string_view path(location);
    // For "/presets/Bass/Deep.preset" the folder is "/presets/Bass" and the file name
    // "Deep.preset". Both are views into location, and a path without a slash gets an empty
    // folder.
    const std::size_t slash = path.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    const std::string_view file_name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    // One crawl at a time shares the reader and its buffer; a second one
    // running alongside (a host may index on several threads) has its own.
    std::optional<model::TextFileReader> own;
    // exchange returns the previous value, so false means this call has just claimed m_reader. The
    // acquire pairs with the release store below, so the next holder sees everything the last one
    // did to the buffer.
    const bool shared = !m_reading.exchange(true, std::memory_order_acquire);
    model::TextFileReader& reader = shared ? m_reader : own.emplace();
    // Clears the flag on every way out, exceptions included. Locals are destroyed in reverse
    // order, so text and preset are gone before another crawl can claim the reader. With its own
    // reader the call holds no claim, and the null flag leaves m_reading alone.
    struct Release {
        std::atomic<bool>* flag;
        ~Release() {
            if (flag) flag->store(false, std::memory_order_release);
        }
    } release{shared ? &m_reading : nullptr};
    auto text = reader.read(location);
    if (!text) {
        report(receiver, in_quotes(file_name) + ": " + text.error());
        return false;
    }
    auto preset = model::Preset::parse(*text);
    if (!preset) {
        report(receiver, in_quotes(file_name) + ": " + preset.error());
        return false;
    }
    if (auto accepted = m_app.accepts(preset->product, preset->version); !accepted) {
        report(receiver, in_quotes(file_name) + ": " + accepted.error());
        return false;
    }
    // As in the browser, the file's name is the preset's name.
    const std::size_t dot = file_name.rfind('.');
    // Only the last extension goes: "Deep.v2.preset" gives "Deep.v2". A name whose only dot comes
    // first, such as ".preset", is kept whole rather than becoming empty.
    const std::string name(dot == 0 || dot == std::string_view::npos ? file_name : file_name.substr(0, dot));
    // One file holds one preset, so there is no load key. A refusal by the host is not an error of
    // the file, hence true.
    if (!receiver.begin_preset || !receiver.begin_preset(&receiver, name.c_str(), nullptr)) return true;
    // A preset without a category belongs to the user folder it sits in.
    std::optional<std::string> collection = preset->category;
    const std::size_t folder_slash = folder.rfind('/');
    // With the user folder "/presets", a file in "/presets/Bass" gets "Bass". Files directly in
    // "/presets" or deeper, as in "/presets/Bass/Old", get no collection.
    if (!collection && !m_user_folder_text.empty() && folder_slash != std::string_view::npos &&
        folder.substr(0, folder_slash) == m_user_folder_text)
        collection = std::string(folder.substr(folder_slash + 1));
    describe(receiver, m_plugin_id, CLAP_PRESET_DISCOVERY_IS_USER_CONTENT, *preset, collection);
    return true;
}

bool PresetProvider::provider_init(const clap_preset_discovery_provider* provider) noexcept {
    if (!provider || !provider->provider_data) return false;
    const auto* self = static_cast<const PresetProvider*>(provider->provider_data);
    if (!self->m_indexer) return false;
    // declare builds strings and may throw, but no exception may cross the C interface, and from a
    // noexcept function it would end the process.
    try {
        return self->declare();
    } catch (...) {
        return false;
    }
}

void PresetProvider::provider_destroy(const clap_preset_discovery_provider* provider) noexcept {
    // The provider struct is a member of the object deleted here, so the host's pointer is dead
    // afterwards.
    if (provider) delete static_cast<PresetProvider*>(provider->provider_data);
}

bool PresetProvider::get_metadata(const clap_preset_discovery_provider* provider, std::uint32_t location_kind,
                                  const char* location,
                                  const clap_preset_discovery_metadata_receiver* receiver) noexcept {
    if (!provider || !provider->provider_data || !receiver) return false;
    const auto* self = static_cast<const PresetProvider*>(provider->provider_data);
    try {
        // A file location with a null path matches neither branch and ends in the report below.
        if (location_kind == CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN) return self->factory_metadata(*receiver);
        if (location_kind == CLAP_PRESET_DISCOVERY_LOCATION_FILE && location)
            return self->file_metadata(location, *receiver);
        report(*receiver, "no presets at that location");
        return false;
    } catch (...) {
        return false;
    }
}

const void* PresetProvider::get_extension(const clap_preset_discovery_provider*, const char*) noexcept {
    return nullptr;
}

}  // namespace loomcanvas::clap
