#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/model/result.hpp>
#include <loomcanvas/presets.hpp>

namespace loomcanvas {

inline constexpr std::string_view LIBRARY_HEADER = "# loomcanvas preset library";
inline constexpr std::uint32_t LIBRARY_VERSION = 1;
inline constexpr std::string_view LIBRARY_EXTENSION = ".presetbank";

// A parsed preset bank: many presets with their folders in one text.
struct Library {
    std::vector<std::pair<PresetPath, std::string>> sections;  // path in the bank, preset text
    std::vector<std::string> folders;                          // named by empty-folder sections
    std::optional<std::string> product;
    std::optional<std::string> version;
};

// What an import did.
struct LibraryImport {
    std::size_t imported = 0;
    std::size_t name_changes = 0;          // written under a new name to avoid a collision
    std::vector<std::string> skipped;      // one reason per preset or folder left out

    // "Imported 3 presets (1 renamed, 2 skipped: <first reason>)".
    [[nodiscard]] std::string summary() const;
};

// One folder of the working tree of an import: its name and its presets' lowercase names.
struct ImportFolder {
    std::optional<std::string> name;
    std::vector<std::string> lowercase_presets;
};

// Whether the first non-blank line is the bank header.
[[nodiscard]] bool is_library(std::string_view text);
[[nodiscard]] model::Result<Library> parse_library(std::string_view text);

struct LibraryExport {
    std::string text;
    std::size_t count = 0;  // presets in the text
};
// Every readable preset and every empty folder of the store as one bank text.
[[nodiscard]] LibraryExport export_library(const PresetStore& store, const std::optional<model::AppVersion>& app);

// Merges a bank into the store. Never overwrites: a name already taken in its
// folder (letter case ignored) is written as "Name 2", "Name 3", ... Failures
// of single presets or folders are recorded and the import goes on.
[[nodiscard]] LibraryImport import_library(PresetStore& store, const Library& library,
                                           const std::optional<model::AppVersion>& app);

// The working-tree position of `folder` (absent: the top level, 0), matching
// names without letter case and adding a missing folder to the store and the tree.
[[nodiscard]] model::Result<std::size_t> folder_index(PresetStore& store, std::vector<ImportFolder>& tree,
                                                      const std::optional<std::string>& folder);

}  // namespace loomcanvas
