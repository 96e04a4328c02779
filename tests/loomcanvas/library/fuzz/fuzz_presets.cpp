// Fuzz target for the preset and bank readers (see cmake/Fuzz.cmake).
//
// Checks beyond "no crash": a parsed preset writes a text that parses back to
// the same values, and a parsed bank's sections each end in one line feed.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/presets/library.hpp>
#include <loomcanvas/presets/store.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto preset = loomcanvas::model::Preset::parse(text)) {
        auto back = loomcanvas::model::Preset::parse(preset->to_text({}));
        if (!back || back->values.size() != preset->values.size()) std::abort();
        for (std::size_t i = 0; i < preset->values.size(); ++i) {
            const auto a = preset->values[i];
            const auto b = back->values[i];
            const bool same = a.id == b.id && (std::bit_cast<std::uint32_t>(a.value) ==
                                                   std::bit_cast<std::uint32_t>(b.value) ||
                                               (a.value != a.value && b.value != b.value));
            if (!same) std::abort();
        }
        (void)loomcanvas::valid_name(preset->name);
    }
    if (auto library = loomcanvas::parse_library(text)) {
        for (const auto& [path, section] : library->sections)
            if (section.empty() || section.back() != '\n') std::abort();
    }
    std::vector<std::string> names{std::string(text.substr(0, size / 2)), std::string(text.substr(size / 2))};
    loomcanvas::sort_names(names);
    return 0;
}
