#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <loomcanvas/clap/clap_api.hpp>

#include <test_host/host.hpp>

namespace test_host {

// One preset as a host's indexer records it.
struct IndexedPreset {
    std::uint32_t kind = 0;                // CLAP_PRESET_DISCOVERY_LOCATION_*
    std::string location;                  // the file; empty inside the plug-in
    std::optional<std::string> load_key;
    std::string name;
    std::vector<std::string> plugin_ids;   // "abi:id"
    std::uint32_t flags = 0;
    std::vector<std::string> creators;
    std::string description;
    std::vector<std::string> features;
};

struct DeclaredLocation {
    std::uint32_t flags = 0;
    std::string name;
    std::uint32_t kind = 0;
    std::optional<std::string> location;
};

struct IndexError {
    std::string location;
    std::string message;
};

// What one crawl of every provider of a library found.
struct PresetIndex {
    std::vector<std::string> extensions;  // declared file types
    std::vector<DeclaredLocation> locations;
    std::vector<IndexedPreset> presets;
    std::vector<IndexError> errors;
    std::size_t files_offered = 0;        // files handed to get_metadata
};

// Indexes a library's presets as a host does: creates every provider of its
// preset-discovery factory, takes the file types and locations it declares,
// asks for the plug-in's own presets and crawls each file location (a folder
// recursively) for files of a declared type. Nothing with `error` set when the
// library has no such factory or a provider cannot be made.
std::optional<PresetIndex> index_presets(const Library& library, std::string& error);

}  // namespace test_host
