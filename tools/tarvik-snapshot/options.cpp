#include "options.hpp"

#include "openings.hpp"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace snapshot {

const char* const USAGE =
    "Usage: tarvik-snapshot -o OUT.png [options]\n"
    "\n"
    "Renders the whole Tarvik editor faceplate for a set of parameter values into a\n"
    "PNG, through the editor's own bindings, widgets, crush views and compositor,\n"
    "with the controls that have no effect greyed out, as the editor shows them.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   where to write the PNG (required)\n"
    "  --zoom Z            zoom step: 0.75, 1, 1.25, 1.5 or 2 (default 1); other\n"
    "                      values snap to the nearest step\n"
    "  --set \"NAME=TEXT\"   set a parameter by name and display text, e.g.\n"
    "                      --set \"Low On=Off\" or --set \"Low Bit Depth=3.5\";\n"
    "                      may be repeated\n"
    "  --preset FILE       start from a preset file (.preset); --set applies after it\n"
    "  --open PANEL        draw the editor with a panel open: browser (over the\n"
    "                      user presets in $XDG_DATA_HOME/Tarvik/presets),\n"
    "                      save-as, menu (the editor menu of a right click on the\n"
    "                      faceplate) or control-menu (Mid Bit Depth's)\n"
    "  --contact-sheet     draw every factory preset into one picture, each named\n"
    "                      under it (the other drawing options do not apply)\n"
    "  -h, --help          show this help\n"
    "\n"
    "Parameters start at their defaults. On any error nothing is written and the\n"
    "exit code is 1.\n";

std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
    Options options;
    tool_kit::Args args(argc, argv);
    while (args.next()) {
        const tool_kit::Taken taken = tool_kit::take_common(args, options, error);
        if (taken == tool_kit::Taken::Failed) return std::nullopt;
        if (options.help) return options;
        if (taken == tool_kit::Taken::Yes) continue;
        const std::string_view arg = args.current();
        if (arg == "--zoom") {
            const char* v = args.value(error);
            if (!v) return std::nullopt;
            char* end = nullptr;
            const double z = std::strtod(v, &end);
            if (end == v || *end != '\0' || !std::isfinite(z) || z <= 0.0) {
                error = std::string("--zoom expects a positive number such as 1.5, got \"") + v + "\"";
                return std::nullopt;
            }
            options.zoom = z;
        } else if (arg == "--open") {
            const char* v = args.value(error);
            if (!v) return std::nullopt;
            if (!find_opening(v)) {
                error = "--open expects " + opening_names() + ", got \"" + v + "\"";
                return std::nullopt;
            }
            options.open = v;
        } else if (arg == "--contact-sheet") {
            options.contact_sheet = true;
        } else {
            error = "unexpected argument \"" + std::string(arg) + "\" (see --help)";
            return std::nullopt;
        }
    }
    if (options.output.empty()) {
        error = "no output file given: use -o OUT.png (see --help)";
        return std::nullopt;
    }
    return options;
}

}  // namespace snapshot
