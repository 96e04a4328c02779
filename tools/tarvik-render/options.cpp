#include "options.hpp"

#include <charconv>
#include <string_view>

namespace render {

const char* const USAGE =
    "Usage: tarvik-render [INPUT] -o OUTPUT [options]\n"
    "\n"
    "Renders an audio file through the Tarvik CLAP plug-in, loaded exactly as a host\n"
    "loads it. Without INPUT it renders a built-in 8-second demo (drums and a chord).\n"
    "INPUT and OUTPUT may be WAV, FLAC or AIFF; OUTPUT's extension picks its format.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE        where to write the result (required)\n"
    "  --set \"NAME=TEXT\"        set a parameter by name and display text before\n"
    "                           rendering, e.g. --set \"Low Bit Depth=3.5\" or\n"
    "                           --set \"Stereo=Separate\"; may be repeated\n"
    "  --ramp \"NAME=FROM:TO\"    move a parameter from FROM to TO over the whole file\n"
    "                           as sample-accurate automation, e.g. --ramp \"Mix=0:100\"\n"
    "  --block N                host block size in frames, 1 to 16384 (default 512)\n"
"  --preset FILE            apply a preset file (.preset) before any --set\n"
    "  --save-preset FILE       also write the parameters used as a preset file\n"
    "  --plugin PATH            the plug-in to load (default: the one built beside this\n"
    "                           program, else ~/.clap/Tarvik.clap)\n"
    "  -h, --help               show this help\n"
    "\n"
    "Prints the peak and RMS level of every input and output channel and the speed\n"
    "as a multiple of real time. On any error nothing is written and the exit code is 1.\n";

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
        } else if (arg == "--set") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            auto setting = tool_kit::parse_setting(v, error);
            if (!setting) return std::nullopt;
            options.settings.push_back(std::move(*setting));
        } else if (arg == "--ramp") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            Ramp r;
            std::string range;
            if (!tool_kit::split(v, '=', r.name, range) || !tool_kit::split(range, ':', r.from, r.to) || r.to.empty()) {
                error = std::string("--ramp expects \"NAME=FROM:TO\", got \"") + v + "\"";
                return std::nullopt;
            }
            options.ramps.push_back(std::move(r));
        } else if (arg == "--block") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            const std::string_view text(v);
            unsigned n = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > 16384) {
                error = std::string("--block expects a frame count from 1 to 16384, got \"") + v + "\"";
                return std::nullopt;
            }
            options.block = n;
        } else if (arg == "--preset" || arg == "--save-preset") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            (arg == "--preset" ? options.preset : options.save_preset) = v;
        } else if (arg == "--plugin") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            options.plugin = v;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + std::string(arg) + " (see --help)";
            return std::nullopt;
        } else if (!options.input) {
            options.input = std::string(arg);
        } else {
            error = "more than one input file given (see --help)";
            return std::nullopt;
        }
    }
    if (!have_output || options.output.empty()) {
        error = "no output file given: use -o OUTPUT (see --help)";
        return std::nullopt;
    }
    return options;
}

}  // namespace render
