/*
 * Turns the command line into Options in two stages. First tool_kit::take_all goes through the
 * arguments with a callback that handles the options particular to this tool, checking each value
 * as it comes. Then the finished set is checked for combinations that make no sense and for a
 * usable output name. A refusal at either stage gives back no options, with the reason left in the
 * caller's error string.
 */
#include "options.hpp"

#include "openings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include <loomcanvas/host_native/zoom.hpp>

namespace snapshot {

const char* const USAGE =
    "Usage: tarvik-snapshot -o OUT.png [options]\n"
    "\n"
    "Renders the whole Tarvik editor faceplate for a set of parameter values into a\n"
    "PNG, through the editor's own bindings, widgets, crush views and compositor,\n"
    "with the controls that have no effect greyed out, as the editor shows them.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   where to write the PNG (required; the name must end in .png)\n"
    "  --zoom Z            zoom step: 0.75, 1, 1.25, 1.5 or 2, or the same as\n"
    "                      75%, 100%, 125%, 150% or 200% (default 1); any other\n"
    "                      value is refused\n"
    "  --set \"NAME=TEXT\"   set a parameter by name (any case) and display text, e.g.\n"
    "                      --set \"Low On=Off\" or --set \"Low Bit Depth=3.5\";\n"
    "                      may be repeated\n"
    "  --preset PRESET     start from a preset file (.preset) or a factory preset\n"
    "                      given as \"Category/Name\"; --set applies after it\n"
    "  --open PANEL        draw the editor with a panel open: browser (over the\n"
    "                      user presets in $XDG_DATA_HOME/Tarvik/presets, else\n"
    "                      ~/.local/share/Tarvik/presets), save-as, menu (the\n"
    "                      editor menu of a right click on the faceplate) or\n"
    "                      control-menu (Mid Bit Depth's)\n"
    "  --contact-sheet     draw every factory preset into one picture, two to a row,\n"
    "                      each with its name and comment under it (the other\n"
    "                      drawing options do not apply)\n"
    "  --category NAME     the contact sheet of one category only\n"
    "  --spectra FOLDER    beside each preset of the contact sheet, its spectrum on\n"
    "                      the mix before and after, from the files tarvik-kit\n"
    "                      --spectra FOLDER writes\n"
    "  --list-params       print every parameter with its range, default and choices\n"
    "  --list-presets      print the factory presets as \"Category/Name\"\n"
    "  -h, --help          show this help\n"
    "\n"
    "Parameters start at their defaults. Errors (an unreadable preset, an unknown\n"
    "parameter or value, an output that is not a regular file) are one line on\n"
    "standard error with exit code 1, and then nothing is written. The PNG is\n"
    "written to a temporary file beside OUT and renamed over it when complete;\n"
    "an existing OUT must be a regular file or a link to one.\n";

namespace {

// A zoom step as a factor or a percentage; nothing for any other text.
std::optional<double> read_zoom(std::string_view text) {
    // "125%" becomes "125" and is divided by 100 further down, giving 1.25; a lone "%" leaves an
    // empty number, which is refused.
    const bool percent = text.ends_with('%');
    if (percent) text.remove_suffix(1);
    const std::string number(text);
    char* end = nullptr;
    double z = std::strtod(number.c_str(), &end);
    // strtod stops at the first character it cannot use, so end must have reached the end of the
    // text: "1.5x" is refused. It also accepts "inf" and "nan", which isfinite turns away.
    if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(z)) return std::nullopt;
    if (percent) z /= 100.0;
    const auto& steps = loomcanvas::model::ZOOM_STEPS;
    // The steps are compared as floats, and the second test demands that nothing was lost in the
    // conversion. Without it 1.2500000001 would round to 1.25 and pass.
    if (std::find(steps.begin(), steps.end(), float(z)) == steps.end() || double(float(z)) != z) return std::nullopt;
    return z;
}

}  // namespace

std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
    Options options;
    tool_kit::Args args(argc, argv);
    // Returning false ends the reading as an error. The callback shares args with take_all, so
    // args.value can fetch the text that belongs to the current option.
    const bool read = tool_kit::take_all(args, options, error, [&](std::string_view arg) {
        if (arg == "--zoom") {
            const char* v = args.value(error);
            if (!v) return false;
            const auto z = read_zoom(v);
            if (!z) {
                error = std::string("--zoom expects 0.75, 1, 1.25, 1.5 or 2 (or 75%, 100%, 125%, 150% or 200%), got \"") +
                        v + "\"";
                return false;
            }
            options.zoom = *z;
        } else if (arg == "--open") {
            const char* v = args.value(error);
            if (!v) return false;
            // Checked while parsing, so a wrong name is reported before anything is drawn. The
            // message takes its names from the table: "browser, save-as, menu or control-menu".
            if (!find_opening(v)) {
                error = "--open expects " + opening_names() + ", got \"" + v + "\"";
                return false;
            }
            options.open = v;
        } else if (arg == "--contact-sheet") {
            options.contact_sheet = true;
        } else if (arg == "--category" || arg == "--spectra") {
            // Any text is taken here; whether the category or the folder's files exist shows only
            // when the sheet is rendered.
            const char* v = args.value(error);
            if (!v) return false;
            (arg == "--category" ? options.category : options.spectra) = v;
        } else {
            error = "unexpected argument \"" + std::string(arg) + "\" (see --help)";
            return false;
        }
        return true;
    });
    if (!read) return std::nullopt;
    // A listing draws no picture, so it must get past the checks below, which would ask for an
    // output file.
    if (options.listing != tool_kit::Listing::None) return options;
    // Only the contact sheet branch of run reads these two, so without this check they would be
    // ignored silently.
    if ((options.category || options.spectra) && !options.contact_sheet) {
        error = "--category and --spectra shape a --contact-sheet: give it too";
        return std::nullopt;
    }
    // Tested before the extension so that a missing -o gets its own message.
    if (options.output.empty()) {
        error = "no output file given: use -o OUT.png (see --help)";
        return std::nullopt;
    }
    // The comparison ignores case, so OUT.PNG passes. A file named just ".png" is refused, since a
    // leading dot does not start an extension.
    if (!tool_kit::same_name(std::filesystem::path(options.output).extension().string(), ".png")) {
        error = "-o must name a .png file (the snapshot is a PNG image), not \"" + options.output + "\"";
        return std::nullopt;
    }
    return options;
}

}  // namespace snapshot
