/*
 * Turns the factory presets into port values and writes the bundle's Turtle files. The caller
 * passes the output of preset_ports to write_bundle, which builds each text in memory and puts it
 * on disk. Both stop at the first failure and return its message.
 */
#include <fstream>
#include <set>

#include <lv2_turtle/turtle.hpp>

namespace lv2_turtle {

using loomcanvas::model::Error;

loomcanvas::model::Result<std::vector<PresetPorts>> preset_ports(
    std::span<const loomcanvas::model::FactoryPreset> factory, std::span<const loomcanvas::model::ParamSpec> table) {
    std::vector<PresetPorts> out;
    // The plug-in part is the same for every preset, so it is left empty below: only category and
    // name can tell two URIs apart.
    std::set<std::string> uris;
    for (const auto& preset : factory) {
        const std::string where = "factory preset \"" + preset.category + "/" + preset.name + "\"";
        auto parsed = loomcanvas::model::Preset::parse(preset.text);
        if (!parsed) return Error{where + ": " + parsed.error()};
        // Two presets under one URI would make hosts show only one of them.
        // Names differing only in case or punctuation meet here too.
        if (!uris.insert(preset_uri("", preset.category, preset.name)).second) {
            return Error{where + " appears twice"};
        }
        out.push_back({preset.category, preset.name, parsed->values_for(table)});
    }
    return out;
}

loomcanvas::model::Status write_bundle(const std::filesystem::path& folder, const Bundle& bundle,
                                       std::span<const loomcanvas::model::ParamSpec> table,
                                       std::span<const PresetPorts> presets) {
    auto write = [&](const std::string& name, const std::string& text) -> loomcanvas::model::Status {
        // A partial file must never pass for a whole one: write beside, then rename.
        const std::filesystem::path path = folder / name;
        const std::filesystem::path temporary = folder / (name + ".part");
        {
            // This block closes the file before the rename. The flush brings a late write error,
            // such as a full disk, to light while it can still be returned.
            std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
            file << text;
            if (!file.flush()) return Error{"cannot write " + temporary.string()};
        }
        std::error_code ec;
        // Both names lie in one folder, so the rename needs no copy across file systems.
        std::filesystem::rename(temporary, path, ec);
        if (ec) return Error{"cannot write " + path.string() + ": " + ec.message()};
        return {};
    };
    // Each file is replaced on its own: a failure here or later leaves the files already written
    // in place.
    if (auto s = write("manifest.ttl", manifest_ttl(bundle, presets)); !s) return s;
    if (auto s = write(bundle.plugin_ttl, plugin_ttl(bundle, table)); !s) return s;
    if (bundle.ui_binary) {
        if (auto s = write(bundle.ui_ttl, ui_ttl(bundle)); !s) return s;
    }
    return write(bundle.presets_ttl, presets_ttl(bundle, table, presets));
}

}  // namespace lv2_turtle
