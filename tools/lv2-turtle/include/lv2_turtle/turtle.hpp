#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <loomcanvas/model/param.hpp>
#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/model/result.hpp>

namespace lv2_turtle {

// What the bundle says about the plug-in besides its parameters.
struct Bundle {
    std::string uri;
    std::string ui_uri;
    std::string name;
    std::string vendor;
    // "major.minor.micro"; LV2 keeps the minor and micro parts.
    std::string version;
    // File names inside the bundle.
    std::string binary;
    std::string plugin_ttl;
    // The editor, when the bundle carries one.
    std::optional<std::string> ui_binary;
    std::string ui_ttl;
    std::string presets_ttl;
};

// One factory preset as port values, in table order.
struct PresetPorts {
    std::string category;
    std::string name;
    std::vector<float> values;
};

// A number as Turtle reads it back to the same float, whatever the locale.
[[nodiscard]] std::string number(float value);
// A string literal with its quotes, escaped.
[[nodiscard]] std::string literal(std::string_view text);
// The URI of a factory preset; stable for a given category and name, and
// made of letters, digits, hyphens and slashes only.
[[nodiscard]] std::string preset_uri(std::string_view plugin, std::string_view category, std::string_view name);

[[nodiscard]] std::string manifest_ttl(const Bundle& bundle, std::span<const PresetPorts> presets);
[[nodiscard]] std::string plugin_ttl(const Bundle& bundle, std::span<const loomcanvas::model::ParamSpec> table);
[[nodiscard]] std::string ui_ttl(const Bundle& bundle);
[[nodiscard]] std::string presets_ttl(const Bundle& bundle, std::span<const loomcanvas::model::ParamSpec> table,
                                      std::span<const PresetPorts> presets);

// Reads each factory preset's text with the model's preset reader; the first
// preset that cannot be read fails naming it.
[[nodiscard]] loomcanvas::model::Result<std::vector<PresetPorts>> preset_ports(
    std::span<const loomcanvas::model::FactoryPreset> factory, std::span<const loomcanvas::model::ParamSpec> table);

// Writes every Turtle file of the bundle into `folder` (which must exist).
[[nodiscard]] loomcanvas::model::Status write_bundle(const std::filesystem::path& folder, const Bundle& bundle,
                                                     std::span<const loomcanvas::model::ParamSpec> table,
                                                     std::span<const PresetPorts> presets);

}  // namespace lv2_turtle
