/*
 * Turns the command line into an Options value, or into one line of error text, and holds the help
 * text. The callback given to take_all covers the options particular to this tool and collects the
 * inputs, while shared ones such as -o, --set and --preset have no branch in it. Rules that span
 * several options are checked after the whole line is read, so the order of options does not
 * matter to them. Parameter names and ramp values stay text here, because they are converted with
 * the plug-in's help in resolve.
 */
#include "options.hpp"

#include <string_view>

namespace render {

// Repeats facts kept in code: the block range and default, the extensions output_format accepts
// and the exit codes. Change them together.
const char* const USAGE =
    "Usage: tarvik-render [INPUT] -o OUTPUT [options]\n"
    "       tarvik-render INPUT... -o FOLDER/ [--recursive] [--jobs N] [options]\n"
    "\n"
    "Renders audio files through the Tarvik CLAP plug-in, loaded exactly as a host\n"
    "loads it. Without INPUT it renders a built-in 8-second demo (drums and a chord).\n"
    "Inputs may be WAV, FLAC or AIFF, mono or stereo; a mono input is fed to both\n"
    "channels, as hosts feed a mono track to a stereo effect. The output is stereo\n"
    "at the input's rate; its extension picks its format:\n"
    "  .wav writes 32-bit float WAV, .flac 24-bit FLAC,\n"
    "  .aif, .aiff or .aifc 32-bit float AIFF-C. FLAC cannot hold samples beyond\n"
    "  full scale: they are clipped, with a warning; the float formats keep them.\n"
    "\n"
    "Batch: with several inputs, a folder, or an OUTPUT that ends in /, every file\n"
    "is rendered into that folder (made if missing) under its own name and\n"
    "format; a folder's audio files (--recursive) keep their subfolders. A file\n"
    "that fails is reported and the batch goes on; one progress bar and a summary.\n"
    "\n"
    "Options:\n"
    "  -o, --output PATH        the file to write, or the folder (ending in /) of a batch\n"
    "  --set \"NAME=TEXT\"        set a parameter by name (any case) and display text\n"
    "                           before rendering, e.g. --set \"Low Bit Depth=3.5\" or\n"
    "                           --set \"Stereo=Separate\"; may be repeated; a value\n"
    "                           outside the parameter's range is refused\n"
    "  --ramp \"NAME=FROM:TO\"    move a parameter from FROM to TO over each whole file\n"
    "                           as sample-accurate automation, e.g. --ramp \"Mix=0:100\"\n"
    "  --block N                host block size in frames, 1 to 16384 (default 512)\n"
    "  --preset PRESET          start from a preset file (.preset), a factory preset\n"
    "                           given as \"Category/Name\" (any case), or one of your own\n"
    "                           as \"Folder/Name\" or \"Name\"; --set applies after it\n"
    "  --save-preset FILE       also write the parameters used as a preset file, with\n"
    "                           the category and comment of the --preset it started from\n"
    "  --category TEXT          the saved preset's category instead\n"
    "  --comment TEXT           the saved preset's comment instead\n"
    "  --recursive              render the audio files (.wav, .flac, .aif, .aiff, .aifc)\n"
    "                           in folders given as inputs, and in their subfolders\n"
    "  --jobs N                 render N files at once (default: every core)\n"
    "  --overwrite              replace outputs of a batch that exist (otherwise kept)\n"
    "  --plugin PATH            the plug-in to load (default: the one built beside this\n"
    "                           program, else ~/.clap/Tarvik.clap); a bare name is a\n"
    "                           file in the current folder\n"
    "  --list-params            print every parameter with its range, default and choices\n"
    "  --list-presets           print the factory presets as \"Category/Name\"\n"
    "  -h, --help               show this help\n"
    "\n"
    "Your own presets live in $XDG_DATA_HOME/Tarvik/presets, else\n"
    "~/.local/share/Tarvik/presets; --preset takes them by name or by file.\n"
    "\n"
    "A single render prints the peak and RMS level of every input and output\n"
    "channel and the speed as a multiple of real time. Errors (an unreadable,\n"
    "damaged or cut-off input, an unknown parameter or value, an output that is\n"
    "not a regular file, -o and --save-preset naming the same file) are one line\n"
    "on standard error with exit code 1, and then nothing is written. Outputs are\n"
    "written to a temporary file beside them and renamed into place when complete;\n"
    "Ctrl-C stops and leaves nothing partial behind (exit code 130). A batch in\n"
    "which any file failed exits with code 1.\n";

// An empty result comes with the reason in error, apart from what take_all decides by itself. The
// two final checks set it before they return.
std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
    Options options;
    tool_kit::Args args(argc, argv);
    // The callback answers true to go on and false to stop the reading, with error saying why.
    const bool read = tool_kit::take_all(args, options, error, [&](std::string_view arg) {
        if (arg == "--ramp") {
            // The value reader is handed error, so a null result returns at once and adds no
            // message here.
            const char* v = args.value(error);
            if (!v) return false;
            RampSetting r;
            std::string range;
            // Splits at "=" and then at ":", so "Mix=0:100" gives the name "Mix", from "0" and to
            // "100". The two ends are not read as numbers yet, since a parameter may take a
            // display text instead.
            if (!tool_kit::split(v, '=', r.name, range) || !tool_kit::split(range, ':', r.from, r.to) || r.to.empty()) {
                error = std::string("--ramp expects \"NAME=FROM:TO\", got \"") + v + "\"";
                return false;
            }
            options.ramps.push_back(std::move(r));
        } else if (arg == "--block") {
            const char* v = args.value(error);
            if (!v) return false;
            // The lower bound matters to render_one: with a block of 0 its loop would take no
            // frames in a round and never end.
            const auto n = tool_kit::read_count(v, 1, 16384);
            if (!n) {
                error = std::string("--block expects a frame count from 1 to 16384, got \"") + v + "\"";
                return false;
            }
            options.block = *n;
        } else if (arg == "--save-preset") {
            const char* v = args.value(error);
            if (!v) return false;
            // A repeated option that holds one value keeps the last one given, while ramps and
            // inputs add up.
            options.save_preset = v;
        } else if (arg == "--category" || arg == "--comment") {
            // Both options take one text. The conditional below yields the field itself, not a
            // copy, so the assignment reaches the one that was picked.
            const char* v = args.value(error);
            if (!v) return false;
            (arg == "--category" ? options.category : options.comment) = v;
        } else if (arg == "--jobs") {
            const char* v = args.value(error);
            if (!v) return false;
            const auto n = tool_kit::read_count(v, 1, 1024);
            if (!n) {
                error = std::string("--jobs expects a number of files at once from 1 to 1024, got \"") + v + "\"";
                return false;
            }
            // Left unset without --jobs, so that render_batch can fall back to the number of
            // available cores.
            options.jobs = *n;
        } else if (arg == "--recursive") {
            options.recursive = true;
        } else if (arg == "--overwrite") {
            options.overwrite = true;
        } else if (arg == "--plugin") {
            const char* v = args.value(error);
            if (!v) return false;
            options.plugin = v;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // Reached only by what no branch above took, so a mistyped option is not mistaken for
            // a file name. A lone "-" is too short for this test and counts as an input.
            error = "unknown option " + std::string(arg) + " (see --help)";
            return false;
        } else {
            options.inputs.emplace_back(arg);
        }
        return true;
    });
    if (!read) return std::nullopt;
    // A listing needs neither an input nor an output, so it leaves before the checks that ask for
    // them.
    if (options.listing != tool_kit::Listing::None) return options;
    // Without this check the labels would be dropped unnoticed, since they are used only when a
    // preset is saved.
    if ((options.category || options.comment) && !options.save_preset) {
        error = "--category and --comment label the preset --save-preset writes: give it too";
        return std::nullopt;
    }
    if (options.output.empty()) {
        error = "no output file given: use -o OUTPUT (see --help)";
        return std::nullopt;
    }
    // The inputs may still be empty here: a single render then plays the demo, and a batch refuses
    // it.
    return options;
}

}  // namespace render
