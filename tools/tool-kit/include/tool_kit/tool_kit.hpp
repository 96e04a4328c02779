#pragma once

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The options every tool shares: --help, -o/--output, --set and --preset.
template <class Options>
Taken take_common(Args& args, Options& options, std::string& error) {
    const std::string_view arg = args.current();
    if (arg == "-h" || arg == "--help") {
        options.help = true;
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

// The whole file; throws Failure when it cannot be read.
std::string read_text(const std::filesystem::path& path);
// A preset file's value for every parameter, once Tarvik's version gate lets it in.
std::vector<float> preset_values(const std::filesystem::path& path);
// The index of the parameter named as hosts show it; throws Failure otherwise.
std::size_t param_named(std::string_view name);
// Writes through a temporary file and a rename, so a failure leaves nothing behind.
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
    if (options->help) {
        std::fputs(usage, stdout);
        return 0;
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
