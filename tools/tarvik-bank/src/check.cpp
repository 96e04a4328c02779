/*
 * Checks a folder of factory presets against its list file and hands back their texts in list
 * order. Each listed preset is read, parsed and compared with its own list entry, and its
 * parameter values are tested against the parameter table; afterwards the folder is walked for
 * preset files the list does not mention. The first problem ends the work, and the outcome then
 * carries only the error and no presets.
 */
#include "check.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include <loomcanvas/model/preset.hpp>
#include <loomcanvas/model/text_file.hpp>
#include <tarvik/params.hpp>
#include <tarvik/product.hpp>

namespace tarvik_bank {
namespace {

namespace fs = std::filesystem;
namespace lm = loomcanvas::model;

constexpr std::string_view LIST = "bank.list";
constexpr std::string_view AUTHOR = tarvik::product::MAKER;
const lm::AppVersion APP{tarvik::product::NAME, tarvik::product::VERSION};

std::string trimmed(std::string_view s) {
    // Dropping \r as well lets a list with Windows line ends read the same. A line of nothing but
    // blanks comes back empty.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// Everything a factory preset must be beyond parsing: its place in the list,
// its metadata, and one in-range value for known parameters only.
std::string check_preset(const Checked& entry, const lm::Preset& preset) {
    if (preset.name != entry.name) return "its name line says \"" + preset.name + "\", not \"" + entry.name + "\"";
    if (preset.category != entry.category)
        return "its category line does not say \"" + entry.category + "\" (the folder it is in)";
    if (preset.author != std::string(AUTHOR)) return "its author is not \"" + std::string(AUTHOR) + "\"";
    if (!preset.comment || preset.comment->empty()) return "it has no comment";
    if (!preset.product) return "it has no product line";
    if (auto accepted = APP.accepts(preset.product, preset.version); !accepted) return accepted.error();
    std::set<std::uint32_t> seen;
    for (const lm::PresetValue& v : preset.values) {
        const auto spec = std::find_if(tarvik::PARAMS.begin(), tarvik::PARAMS.end(),
                                       [&](const lm::ParamSpec& p) { return p.id == v.id; });
        const std::string param = "p" + std::to_string(v.id);
        if (spec == tarvik::PARAMS.end()) return param + " names no parameter";
        if (!seen.insert(v.id).second) return param + " is given twice";
        // A value counts as legal only when clamp leaves it exactly as it was. Infinities and NaN
        // are turned away before clamp sees them.
        if (!std::isfinite(v.value) || spec->clamp(v.value) != v.value)
            return param + " (" + std::string(spec->name) + ") is outside its range or between its steps";
    }
    // By now seen holds only known ids, each once, so matching sizes mean that no parameter is
    // missing.
    if (seen.size() != tarvik::PARAMS.size()) return "it does not set every parameter";
    return {};
}

}  // namespace

Outcome check_bank(const fs::path& root) {
    Outcome out;
    const fs::path list_path = root / LIST;
    auto list = lm::read_text_file(list_path);
    if (!list) return {{}, list_path.string() + ": " + list.error()};

    // Holds normalised paths; the folder walk at the end must normalise in the same way or its
    // lookups would miss.
    std::set<fs::path> listed;
    std::size_t line_no = 0, start = 0;
    const std::string& text = *list;
    // With <=, a text that ends in a newline gives one more, empty line, which is skipped; start
    // then passes the size and the loop ends.
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimmed(std::string_view(text).substr(start, end - start));
        start = end + 1;
        ++line_no;
        if (line.empty() || line.front() == '#') continue;
        const std::string where = list_path.string() + ":" + std::to_string(line_no) + ": ";
        const auto slash = line.find('/');
        // Takes exactly one slash with text on both sides: "Drums/Kick" passes, while "/Kick",
        // "Drums/" and "A/B/C" do not.
        if (slash == std::string::npos || slash == 0 || slash + 1 == line.size() ||
            line.find('/', slash + 1) != std::string::npos)
            return {{}, where + "expected `Category/Name`, found \"" + line + "\""};
        Checked entry{line.substr(0, slash), line.substr(slash + 1), {}};
        const fs::path file = root / entry.category / (entry.name + ".preset");
        if (!listed.insert(file.lexically_normal()).second) return {{}, where + "\"" + line + "\" is listed twice"};
        auto preset_text = lm::read_text_file(file);
        if (!preset_text) return {{}, file.string() + ": " + preset_text.error()};
        auto preset = lm::Preset::parse(*preset_text);
        if (!preset) return {{}, file.string() + ": " + preset.error()};
        if (auto problem = check_preset(entry, *preset); !problem.empty()) return {{}, file.string() + ": " + problem};
        // The text is kept just as it was read, not written out again from the parsed preset.
        entry.text = std::move(*preset_text);
        out.presets.push_back(std::move(entry));
    }
    if (out.presets.empty()) return {{}, list_path.string() + ": the bank is empty"};

    // A preset file left out of the list would silently never ship.
    std::error_code ec;
    // Both the constructor and increment report through ec instead of throwing. An error ends the
    // loop just as reaching the end does, so ec has to be tested after it.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() == ".preset" && !listed.contains(it->path().lexically_normal()))
            return {{}, it->path().string() + ": not in " + std::string(LIST)};
    }
    if (ec) return {{}, root.string() + ": " + ec.message()};
    return out;
}

}  // namespace tarvik_bank
