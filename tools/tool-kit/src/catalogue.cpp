/*
 * Resolves what `--preset` names into parameter values and builds the texts of the two listings. A
 * preset name is tried as a file, then against the factory bank, then in the user's folder, and
 * the first kind that fits decides. The listings are laid out in columns, with widths measured in
 * a first pass over the entries.
 */
#include <tool_kit/tool_kit.hpp>

#include <algorithm>

#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/model/preset.hpp>
#include <tarvik/factory.hpp>
#include <tarvik/params.hpp>
#include <tarvik/product.hpp>

namespace fs = std::filesystem;

namespace tool_kit {
namespace {

namespace model = loomcanvas::model;

// The identity that preset files are checked against; factory presets do not go through this
// check.
const model::AppVersion APP{tarvik::product::NAME, tarvik::product::VERSION};

// The extension alone is enough, so a mistyped "Lead.preset" is reported as an unreadable file
// rather than an unknown name. An existing path also counts, and so wins over a factory preset of
// the same name.
bool names_a_file(const std::string& preset) {
    std::string extension = fs::path(preset).extension().string();
    if (same_name(extension, ".preset")) return true;
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return fs::exists(preset, ec);
}

// The file of a user preset named as the browser shows it, "Folder/Name" or
// "Name", when the user's preset folder holds it.
std::optional<fs::path> user_preset_file(const std::string& preset) {
    const auto store = loomcanvas::host_native::DirStore::default_for(tarvik::product::MAKER, tarvik::product::NAME);
    if (!store || preset.empty()) return std::nullopt;
    const auto slash = preset.find('/');
    // One folder level at most: "Bass/Deep" is name Deep in folder Bass, while "Bass/Deep/Low" is
    // refused. The check below turns away "/Deep" and "Bass/", where one part is empty.
    if (slash != std::string::npos && preset.find('/', slash + 1) != std::string::npos) return std::nullopt;
    const loomcanvas::PresetPath path = slash == std::string::npos
                                            ? loomcanvas::PresetPath(std::nullopt, preset)
                                            : loomcanvas::PresetPath(preset.substr(0, slash), preset.substr(slash + 1));
    if (path.name.empty() || (path.folder && path.folder->empty())) return std::nullopt;
    const fs::path file = store->file(path);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

// Pads on the right and never cuts; width counts bytes.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

ChosenPreset choose_preset(const std::string& preset) {
    const auto chosen = [](const model::Preset& p) {
        return ChosenPreset{p.values_for(tarvik::PARAMS), p.category, p.comment};
    };
    if (names_a_file(preset)) {
        const auto parsed = model::Preset::parse(read_text(preset));
        if (!parsed) throw Failure{"cannot read preset \"" + preset + "\": " + parsed.error()};
        const auto accepted = APP.accepts(parsed->product, parsed->version);
        if (!accepted) throw Failure{"cannot use preset \"" + preset + "\": " + accepted.error()};
        return chosen(*parsed);
    }
    for (const auto& factory : tarvik::factory_presets()) {
        if (!same_name(factory.category + "/" + factory.name, preset)) continue;
        const auto parsed = model::Preset::parse(factory.text);
        // The bank is checked when the plug-in is built; a failure here is a broken build.
        if (!parsed) throw Failure{"factory preset \"" + preset + "\" is damaged: " + parsed.error()};
        return chosen(*parsed);
    }
    // The path found is an existing regular file, so the second call takes the file branch and
    // goes no deeper. User presets thus get the same parsing and version check as any file.
    if (const auto user = user_preset_file(preset)) return choose_preset(user->string());
    throw Failure{"no preset file \"" + preset +
                  "\" and no factory or user preset of that name (see --list-presets for \"Category/Name\")"};
}

std::vector<float> preset_values(const std::string& preset) { return choose_preset(preset).values; }

std::string param_list() {
    std::size_t width = 0;
    for (const auto& spec : tarvik::PARAMS) width = std::max(width, spec.name.size());
    std::string out;
    for (const auto& spec : tarvik::PARAMS) {
        std::string line = padded(std::string(spec.name), width + 2);
        if (spec.stepped()) {
            // The index comes from the address of `spec` within the table, so the loop must bind
            // by reference; a copy would break the subtraction.
            line += choices_text(std::size_t(&spec - tarvik::PARAMS.data()));
        } else {
            line += spec.format(spec.min) + " to " + spec.format(spec.max);
        }
        out += line + " (default " + spec.format(spec.default_value) + ")\n";
    }
    return out;
}

std::string preset_list() {
    const auto& bank = tarvik::factory_presets();
    if (bank.empty()) return "This build has no factory presets.\n";
    std::size_t width = 0;
    // The 1 is for the slash: "Bass/Deep" is 4 + 1 + 4 = 9 wide.
    for (const auto& p : bank) width = std::max(width, p.category.size() + 1 + p.name.size());
    std::string out;
    for (const auto& p : bank) {
        const auto parsed = model::Preset::parse(p.text);
        // A preset that does not parse is still listed, just without a comment.
        const std::string comment = parsed && parsed->comment ? *parsed->comment : "";
        std::string line = p.category + "/" + p.name;
        // Padding is added only before a comment, so lines without one have no trailing spaces.
        if (!comment.empty()) line = padded(std::move(line), width + 2) + comment;
        out += line + "\n";
    }
    return out;
}

}  // namespace tool_kit
