/*
 * Crawls a CLAP library's presets the way a host's browser does and gathers the results in one
 * PresetIndex. Each provider declares its file types and locations during init, through the
 * indexer callbacks; the crawl then visits those locations and calls get_metadata for the plug-in
 * itself or for one file at a time. The provider answers through the receiver callbacks, which
 * append to the index. Providers are handled one after another, each destroyed before the next is
 * created.
 */
#include <test_host/presets.hpp>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>

namespace test_host {
namespace {

// The receiver's state: the index being filled and the location being read.
struct Crawl {
    // Not owned; index_presets holds the index for the whole crawl.
    PresetIndex* index;
    std::uint32_t kind;
    std::string location;
    bool open = false;  // a begin_preset was accepted
};

Crawl& crawl_of(const clap_preset_discovery_metadata_receiver* r) { return *static_cast<Crawl*>(r->receiver_data); }
// The preset that metadata calls apply to: the last one begun in this read. Before the first
// begin_preset it is null, and the setters then drop what they are given. The pointer holds only
// until the next begin_preset, which may move the vector's elements.
IndexedPreset* current(const clap_preset_discovery_metadata_receiver* r) {
    Crawl& c = crawl_of(r);
    return c.open ? &c.index->presets.back() : nullptr;
}
std::string text(const char* s) { return s ? s : ""; }

void CLAP_ABI on_error(const clap_preset_discovery_metadata_receiver* r, std::int32_t, const char* message) {
    Crawl& c = crawl_of(r);
    c.index->errors.push_back({c.location, text(message)});
}
bool CLAP_ABI begin_preset(const clap_preset_discovery_metadata_receiver* r, const char* name, const char* key) {
    Crawl& c = crawl_of(r);
    IndexedPreset preset;
    preset.kind = c.kind;
    preset.location = c.location;
    // No key and an empty key stay distinct: a null pointer leaves load_key unset.
    if (key) preset.load_key = key;
    preset.name = text(name);
    c.index->presets.push_back(std::move(preset));
    c.open = true;
    return true;
}
void CLAP_ABI add_plugin_id(const clap_preset_discovery_metadata_receiver* r, const clap_universal_plugin_id* id) {
    // Joins the two parts with a colon, so abi "clap" and id "demo" are stored as "clap:demo".
    if (auto* p = current(r); p && id) p->plugin_ids.push_back(text(id->abi) + ":" + text(id->id));
}
void CLAP_ABI set_soundpack_id(const clap_preset_discovery_metadata_receiver*, const char*) {}
void CLAP_ABI set_flags(const clap_preset_discovery_metadata_receiver* r, std::uint32_t flags) {
    if (auto* p = current(r)) p->flags = flags;
}
void CLAP_ABI add_creator(const clap_preset_discovery_metadata_receiver* r, const char* creator) {
    if (auto* p = current(r)) p->creators.push_back(text(creator));
}
void CLAP_ABI set_description(const clap_preset_discovery_metadata_receiver* r, const char* description) {
    if (auto* p = current(r)) p->description = text(description);
}
void CLAP_ABI set_timestamps(const clap_preset_discovery_metadata_receiver*, clap_timestamp, clap_timestamp) {}
void CLAP_ABI add_feature(const clap_preset_discovery_metadata_receiver* r, const char* feature) {
    if (auto* p = current(r)) p->features.push_back(text(feature));
}
void CLAP_ABI add_extra_info(const clap_preset_discovery_metadata_receiver*, const char*, const char*) {}

PresetIndex* index_of(const clap_preset_discovery_indexer* indexer) {
    return static_cast<PresetIndex*>(indexer->indexer_data);
}
bool CLAP_ABI declare_filetype(const clap_preset_discovery_indexer* indexer,
                               const clap_preset_discovery_filetype* type) {
    if (!type || !type->file_extension) return false;
    // Stored as given and later compared with the text after a file's last dot, so "abc" matches
    // "x.abc" but ".abc" does not.
    index_of(indexer)->extensions.push_back(type->file_extension);
    return true;
}
bool CLAP_ABI declare_location(const clap_preset_discovery_indexer* indexer,
                               const clap_preset_discovery_location* location) {
    if (!location) return false;
    DeclaredLocation declared{location->flags, text(location->name), location->kind, std::nullopt};
    // A null path stays unset instead of becoming an empty string, so the crawl can tell that
    // there is nothing to visit.
    if (location->location) declared.location = location->location;
    index_of(indexer)->locations.push_back(std::move(declared));
    return true;
}
bool CLAP_ABI declare_soundpack(const clap_preset_discovery_indexer*, const clap_preset_discovery_soundpack*) {
    return true;
}
const void* CLAP_ABI indexer_extension(const clap_preset_discovery_indexer*, const char*) { return nullptr; }

void read_location(const clap_preset_discovery_provider* provider, PresetIndex& index, std::uint32_t kind,
                   const std::string& location) {
    // A fresh Crawl for each read starts with no open preset, so metadata for this location cannot
    // land on a preset from the one before.
    Crawl crawl{&index, kind, location};
    // Lives on the stack with the Crawl it points to, so the provider may use it only until
    // get_metadata returns.
    const clap_preset_discovery_metadata_receiver receiver{
        &crawl,           &on_error,    &begin_preset,    &add_plugin_id, &set_soundpack_id, &set_flags,
        &add_creator,     &set_description, &set_timestamps, &add_feature,   &add_extra_info,
    };
    // Presets inside the plug-in have no path, and the provider is told so with null rather than
    // an empty string.
    provider->get_metadata(provider, kind, kind == CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN ? nullptr : location.c_str(),
                           &receiver);
}

bool declared_type(const PresetIndex& index, std::string_view file) {
    const std::size_t dot = file.rfind('.');
    // A name without a dot, or with its sole dot in front, has no type. Otherwise the last dot
    // decides: "a.b.abc" has type "abc". Case matters.
    if (dot == std::string_view::npos || dot == 0) return false;
    return std::find(index.extensions.begin(), index.extensions.end(), file.substr(dot + 1)) != index.extensions.end();
}

bool is_folder(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Walks a folder as a host's crawler does: every file of a declared type, in
// every folder below, each offered once; hidden entries are skipped.
void crawl_folder(const clap_preset_discovery_provider* provider, PresetIndex& index, const std::string& folder,
                  int depth) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        // This also skips "." and "..", which would otherwise send the walk back into the same
        // folder or up out of it.
        if (name.empty() || name.front() == '.') continue;
        const std::string path = folder + "/" + entry->d_name;
        // Some file systems report DT_UNKNOWN, and a link's own type does not tell what it leads
        // to. Just these two cases cost a stat call.
        const bool sub = entry->d_type == DT_DIR ||
                         ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) && is_folder(path));
        if (sub) {
            // The root has depth 0 and folders down to depth 16 are read. The limit ends a walk
            // through a link that leads back to a folder above it.
            if (depth < 16) crawl_folder(provider, index, path, depth + 1);
        } else if (declared_type(index, name)) {
            ++index.files_offered;
            read_location(provider, index, CLAP_PRESET_DISCOVERY_LOCATION_FILE, path);
        }
    }
    ::closedir(dir);
}

void crawl_files(const clap_preset_discovery_provider* provider, PresetIndex& index, const std::string& root) {
    struct stat info {};
    if (::stat(root.c_str(), &info) != 0) return;  // a folder that does not exist yet holds no presets
    if (S_ISDIR(info.st_mode)) return crawl_folder(provider, index, root, 0);
    // A location that names a file directly is offered whatever its extension; the declared types
    // filter only what is found in folders.
    ++index.files_offered;
    read_location(provider, index, CLAP_PRESET_DISCOVERY_LOCATION_FILE, root);
}

}  // namespace

// The result is all or nothing: one provider that cannot be made or initialised discards what
// earlier ones found. Errors reported while a file is read go into the index instead and do not
// stop the crawl.
std::optional<PresetIndex> index_presets(const Library& library, std::string& error) {
    const auto* factory = static_cast<const clap_preset_discovery_factory*>(
        library.entry()->get_factory(CLAP_PRESET_DISCOVERY_FACTORY_ID));
    if (!factory) {
        error = "the library has no preset-discovery factory";
        return std::nullopt;
    }
    PresetIndex index;
    // Handed to each provider at creation, with the index as its data, so both must stay in place
    // until the last provider is destroyed.
    const clap_preset_discovery_indexer indexer{CLAP_VERSION_INIT, "loomcanvas test host", "Zanthe Labs", "", "1.0.0",
                                                &index, &declare_filetype, &declare_location, &declare_soundpack,
                                                &indexer_extension};
    for (std::uint32_t i = 0; i < factory->count(factory); ++i) {
        const clap_preset_discovery_provider_descriptor* descriptor = factory->get_descriptor(factory, i);
        const clap_preset_discovery_provider* provider =
            descriptor ? factory->create(factory, &indexer, descriptor->id) : nullptr;
        if (!provider) {
            error = "the factory could not make provider " + std::to_string(i);
            return std::nullopt;
        }
        // The list is shared by all providers, so this marks where the current one's entries
        // begin. If the first declares two, the second starts at 2 and does not crawl them again.
        const std::size_t first_location = index.locations.size();
        if (!provider->init(provider)) {
            // A provider that was created must be destroyed even though its init failed.
            provider->destroy(provider);
            error = std::string("provider ") + descriptor->id + " failed its init";
            return std::nullopt;
        }
        for (std::size_t l = first_location; l < index.locations.size(); ++l) {
            // Copied because a declaration made during the crawl could grow the vector and
            // invalidate a reference into it.
            const DeclaredLocation location = index.locations[l];
            if (location.kind == CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN) {
                read_location(provider, index, location.kind, {});
            } else if (location.location) {
                crawl_files(provider, index, *location.location);
            }
        }
        provider->destroy(provider);
    }
    return index;
}

}  // namespace test_host
