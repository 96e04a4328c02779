#pragma once

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <loomcanvas/model/atomic_file.hpp>

namespace tool_kit {

// A one-line reason a tool stops; printed after the tool's name.
struct Failure {
    std::string text;
};

// One "NAME=TEXT" parameter setting from the command line.
struct Setting {
    std::string name;
    std::string text;
};

// Splits at the first `separator`; false when it is missing or leads the text.
bool split(std::string_view text, char separator, std::string& left, std::string& right);
// A --set argument, or the error text.
std::optional<Setting> parse_setting(std::string_view argument, std::string& error);
// The plain value of `text` for the parameter at `index` of the table, read as
// the editor reads typed text, except that a number outside the parameter's
// range is refused rather than clamped (the message gives the range) and a
// word that is no choice is refused with the choices listed. `name` is the
// parameter as the user wrote it. Throws Failure.
float setting_value(std::size_t index, std::string_view name, std::string_view text);
// The labels of a stepped parameter as "A, B or C".
std::string choices_text(std::size_t index);

// Walks a command line; a flag's value is the argument after it.
class Args {
public:
    Args(int argc, char** argv) : m_argc(argc), m_argv(argv) {}
    bool next() { return ++m_at < m_argc; }
    [[nodiscard]] std::string_view current() const { return m_argv[m_at]; }
    // The value after the current flag, or null with `error` set.
    const char* value(std::string& error);

private:
    int m_argc;
    char** m_argv;
    int m_at = 0;
};

enum class Taken { No, Yes, Failed };

// What a tool prints instead of doing its work.
enum class Listing { None, Help, Params, Presets };

// The options every tool shares: --help, --list-params, --list-presets,
// -o/--output, --set and --preset.
template <class Options>
Taken take_common(Args& args, Options& options, std::string& error) {
    const std::string_view arg = args.current();
    if (arg == "-h" || arg == "--help") {
        options.listing = Listing::Help;
        return Taken::Yes;
    }
    if (arg == "--list-params" || arg == "--list-presets") {
        options.listing = arg == "--list-params" ? Listing::Params : Listing::Presets;
        return Taken::Yes;
    }
    const bool output = arg == "-o" || arg == "--output";
    if (!output && arg != "--set" && arg != "--preset") return Taken::No;
    const char* v = args.value(error);
    if (!v) return Taken::Failed;
    if (output) {
        options.output = v;
    } else if (arg == "--preset") {
        options.preset = v;
    } else {
        auto setting = parse_setting(v, error);
        if (!setting) return Taken::Failed;
        options.settings.push_back(std::move(*setting));
    }
    return Taken::Yes;
}

// Walks the whole command line: the common options first, then `own(arg)` for
// the rest, which returns false once it has set `error`. Stops early when a
// listing was asked for. False on any error.
template <class Options, class Own>
bool take_all(Args& args, Options& options, std::string& error, Own&& own) {
    while (args.next()) {
        const Taken taken = take_common(args, options, error);
        if (taken == Taken::Failed) return false;
        if (options.listing != Listing::None) return true;
        if (taken == Taken::No && !own(args.current())) return false;
    }
    return true;
}

// A whole number from `low` to `high` with nothing after it.
std::optional<unsigned> read_count(std::string_view text, unsigned low, unsigned high);

// A preset file's whole text: a regular file (links followed) of at most
// 64 MiB, read without ever blocking on a FIFO; throws Failure otherwise.
std::string read_text(const std::filesystem::path& path);
// A preset that `--preset` names: its values of every parameter, in table
// order, and the category and comment it carries.
struct ChosenPreset {
    std::vector<float> values;
    std::optional<std::string> category;
    std::optional<std::string> comment;
};
// Reads what `--preset` names: a preset file, a factory preset as
// "Category/Name" (ASCII case ignored), or else a user preset as "Folder/Name"
// or "Name" from the user's preset folder. A name ending in ".preset" or
// naming an existing file is always a file. A file must pass Tarvik's version
// gate. Throws Failure otherwise.
ChosenPreset choose_preset(const std::string& preset);
// The values alone of `choose_preset`.
std::vector<float> preset_values(const std::string& preset);
// The index of the parameter named as hosts show it, ASCII case ignored;
// throws Failure otherwise.
std::size_t param_named(std::string_view name);
// Whether two names are equal but for ASCII case.
bool same_name(std::string_view a, std::string_view b);

// Every parameter, one a line: name, range, default and choices in display text.
std::string param_list();
// The factory bank, one preset a line as "Category/Name" with its comment.
std::string preset_list();

// A file a tool writes, built in a temporary file beside its target and put in
// place by `commit`: a tool that fails leaves every output as it was. An
// output that exists must be a regular file or a symbolic link to one, which
// is then written through (the link stays, its target is replaced); a FIFO,
// a device, a folder or a dangling link is refused before anything is written.
class Output {
public:
    // Throws Failure, naming `path`, when it may not or cannot be written.
    explicit Output(const std::filesystem::path& path);

    // Open until `commit`; a writer given it must not close it.
    [[nodiscard]] int fd() const { return m_file->fd(); }
    void write(std::string_view bytes);
    // Replaces the target in one step; throws Failure when that fails.
    void commit();

private:
    [[noreturn]] void fail(const loomcanvas::model::FileStatus& status) const;

    std::filesystem::path m_path;  // as the user gave it, for messages
    std::optional<loomcanvas::model::TempFile> m_file;
};

// Writes the whole of `bytes` as one Output.
void write_atomically(const std::filesystem::path& path, std::string_view bytes);

// The frame of every tool's main: parse, --help, run, and one-line errors with exit code 1.
template <class Options, class Parse, class Run>
int run_main(const char* tool, int argc, char** argv, Parse parse, const char* usage, Run run) {
    std::string error;
    const std::optional<Options> options = parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
        return 1;
    }
    switch (options->listing) {
        case Listing::None: break;
        case Listing::Help: std::fputs(usage, stdout); return 0;
        case Listing::Params: std::fputs(param_list().c_str(), stdout); return 0;
        case Listing::Presets: std::fputs(preset_list().c_str(), stdout); return 0;
    }
    try {
        return run(*options);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s: %s\n", tool, failure.text.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", tool, e.what());
    }
    return 1;
}

}  // namespace tool_kit
