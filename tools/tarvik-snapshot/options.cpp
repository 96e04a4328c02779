#include "options.hpp"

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
    "  -h, --help          show this help\n"
    "\n"
    "Parameters start at their defaults. On any error nothing is written and the\n"
    "exit code is 1.\n";

std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
    Options options;
    bool have_output = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view flag) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            return options;
        } else if (arg == "-o" || arg == "--output") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            options.output = v;
            have_output = true;
        } else if (arg == "--zoom") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            char* end = nullptr;
            const double z = std::strtod(v, &end);
            if (end == v || *end != '\0' || !std::isfinite(z) || z <= 0.0) {
                error = std::string("--zoom expects a positive number such as 1.5, got \"") + v + "\"";
                return std::nullopt;
            }
            options.zoom = z;
        } else if (arg == "--set") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            auto setting = tool_kit::parse_setting(v, error);
            if (!setting) return std::nullopt;
            options.settings.push_back(std::move(*setting));
        } else if (arg == "--preset") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            options.preset = v;
        } else {
            error = "unexpected argument \"" + std::string(arg) + "\" (see --help)";
            return std::nullopt;
        }
    }
    if (!have_output || options.output.empty()) {
        error = "no output file given: use -o OUT.png (see --help)";
        return std::nullopt;
    }
    return options;
}

}  // namespace snapshot
