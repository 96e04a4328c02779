/*
 * Turns the command line into an Options value in one pass from left to right. Each argument is
 * offered to tool_kit::take_common first, and only what that leaves alone is compared with the
 * options handled here or taken as the input file. The first problem ends the pass with an empty
 * result and its text in `error`. Values are checked here for form only: ramp ends stay text, and
 * no file is opened.
 */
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
    tool_kit::Args args(argc, argv);
    while (args.next()) {
        const tool_kit::Taken taken = tool_kit::take_common(args, options, error);
        if (taken == tool_kit::Taken::Failed) return std::nullopt;
        // Help ends the pass before the check for an output file, so -h alone succeeds. Arguments
        // after it go unread, but a bad one before it still fails.
        if (options.help) return options;
        if (taken == tool_kit::Taken::Yes) continue;
        const std::string_view arg = args.current();
        if (arg == "--ramp") {
            const char* v = args.value(error);
            if (!v) return std::nullopt;
            Ramp r;
            std::string range;
            // "Mix=0:100" splits into name "Mix" and range "0:100", then into from "0" and to
            // "100". The separate test on `to` refuses a ramp with nothing after the colon.
            if (!tool_kit::split(v, '=', r.name, range) || !tool_kit::split(range, ':', r.from, r.to) || r.to.empty()) {
                error = std::string("--ramp expects \"NAME=FROM:TO\", got \"") + v + "\"";
                return std::nullopt;
            }
            options.ramps.push_back(std::move(r));
        } else if (arg == "--block") {
            const char* v = args.value(error);
            if (!v) return std::nullopt;
            const std::string_view text(v);
            unsigned n = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // from_chars stops at the first character it can't use, so comparing `end` refuses
            // "512x". Empty text, a sign and a number too large for `unsigned` arrive as an error
            // code, and 0 falls to the range test.
            if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > 16384) {
                error = std::string("--block expects a frame count from 1 to 16384, got \"") + v + "\"";
                return std::nullopt;
            }
            options.block = n;
        } else if (arg == "--save-preset") {
            const char* v = args.value(error);
            if (!v) return std::nullopt;
            options.save_preset = v;
        } else if (arg == "--plugin") {
            const char* v = args.value(error);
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
    // Checked only after the loop, because the output may be named anywhere on the line.
    if (options.output.empty()) {
        error = "no output file given: use -o OUTPUT (see --help)";
        return std::nullopt;
    }
    return options;
}

}  // namespace render
