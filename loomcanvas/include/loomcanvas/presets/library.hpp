#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/model/result.hpp>
#include <loomcanvas/presets/store.hpp>

namespace loomcanvas {

class WorkProgress;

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

// One folder of the working tree of an import: its name and the names taken
// in it. Choosing a free name costs time in proportion to the names passed
// over, and each taken name is passed over at most once for its base name, so
// a bank of thousands of clashing names imports in linear time.
struct ImportFolder {
    std::optional<std::string> name;
    std::unordered_set<std::string> taken;                     // lowercase names
    std::unordered_map<std::string, std::size_t> next_number;  // lowercase base name: first number maybe free
    std::unordered_set<std::string> texts;                     // what its presets hold, when a resume asks

    // `wanted` when its lowercase form is free, else the first of "{wanted} 2",
    // "{wanted} 3", ... whose lowercase form is. `wanted` must be valid UTF-8.
    [[nodiscard]] std::string free_name(const std::string& wanted);
    void take(std::string_view preset);
};

// An import's working tree: the top level first, then the folders, found by
// their lowercase names.
struct ImportTree {
    std::vector<ImportFolder> folders;
    std::unordered_map<std::string, std::size_t> by_name;

    // The store's tree as it is now.
    static ImportTree of(const PresetStore& store);
};

// Whether the first non-blank line is the bank header.
[[nodiscard]] bool is_library(std::string_view text);
[[nodiscard]] model::Result<Library> parse_library(std::string_view text);

struct LibraryExport {
    std::string text;
    std::size_t count = 0;  // presets in the text
};
// Every readable preset and every empty folder of the store as one bank text.
// With a progress, counts the presets read and ends early when asked to.
[[nodiscard]] LibraryExport export_library(const PresetStore& store, const std::optional<model::AppVersion>& app,
                                           WorkProgress* progress = nullptr);

// Merges a bank into the store. Never overwrites: a name already taken in its
// folder (letter case ignored) is written as "Name 2", "Name 3", ... Failures
// of single presets or folders are recorded and the import goes on. With a
// progress, counts the sections done and ends early, between two presets,
// when asked to. Resuming, a preset whose text its folder already holds is
// passed over (neither imported nor skipped): it came in the first time.
enum class ImportStart : std::uint8_t { Fresh, Resume };
[[nodiscard]] LibraryImport import_library(PresetStore& store, const Library& library,
                                           const std::optional<model::AppVersion>& app,
                                           WorkProgress* progress = nullptr, ImportStart start = ImportStart::Fresh);

// The working-tree position of `folder` (absent: the top level, 0), matching
// names without letter case and adding a missing folder to the store and the tree.
[[nodiscard]] model::Result<std::size_t> folder_index(PresetStore& store, ImportTree& tree,
                                                      const std::optional<std::string>& folder);

}  // namespace loomcanvas
