// The editor framework's folders are layers: each may include only from its
// own folder and the ones below it, so a reader can learn them bottom up.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first. The root holds small utilities that every layer may use.
constexpr std::array<std::string_view, 6> LAYERS{"", "presets", "state", "panel", "browser", "editor"};

std::optional<std::size_t> layer_of(std::string_view folder) {
    const auto found = std::find(LAYERS.begin(), LAYERS.end(), folder);
    if (found == LAYERS.end()) return std::nullopt;
    return static_cast<std::size_t>(found - LAYERS.begin());
}

// The first folder of a path inside the module's include or source tree, or ""
// for a file at its root.
std::string folder_of(const fs::path& relative) {
    const auto first = relative.begin();
    return std::next(first) == relative.end() ? std::string{} : first->string();
}

struct Include {
    std::string file;
    std::string header;
};

// Every `#include <loomcanvas/…>` of the module's own headers in `root`.
std::vector<std::pair<fs::path, Include>> own_includes(const fs::path& root, const fs::path& module_headers) {
    std::vector<std::pair<fs::path, Include>> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            constexpr std::string_view prefix = "#include <loomcanvas/";
            if (!line.starts_with(prefix)) continue;
            const std::size_t end = line.find('>');
            if (end == std::string::npos) continue;
            const std::string header = line.substr(prefix.size(), end - prefix.size());
            if (!fs::exists(module_headers / header)) continue;  // another module's header
            found.push_back({fs::relative(entry.path(), root), {entry.path().string(), header}});
        }
    }
    return found;
}

TEST(LoomcanvasLayers, EveryFolderIsAKnownLayer) {
    const fs::path module{LOOMCANVAS_SOURCE_DIR};
    for (const fs::path& root : {module / "include" / "loomcanvas", module / "src"}) {
        for (const auto& entry : fs::directory_iterator(root)) {
            if (!entry.is_directory()) continue;
            EXPECT_TRUE(layer_of(entry.path().filename().string()))
                << entry.path() << " is no layer; add it to LAYERS in its place";
        }
    }
}

TEST(LoomcanvasLayers, NoIncludeRunsBackUp) {
    const fs::path module{LOOMCANVAS_SOURCE_DIR};
    const fs::path headers = module / "include" / "loomcanvas";
    for (const fs::path& root : {headers, module / "src"}) {
        for (const auto& [relative, include] : own_includes(root, headers)) {
            const auto from = layer_of(folder_of(relative));
            const auto to = layer_of(folder_of(include.header));
            if (!from || !to) continue;  // reported by the test above
            EXPECT_LE(*to, *from) << include.file << " includes <loomcanvas/" << include.header
                                  << ">, which is in a higher layer";
        }
    }
}

}  // namespace
