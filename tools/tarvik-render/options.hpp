/*
 * Holds the parsed command line that parse_options hands to the rest of the program.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <tool_kit/tool_kit.hpp>

namespace render {

using tool_kit::Setting;

struct Ramp {
    // All three stay as typed; parse_options only splits them.
    std::string name;
    std::string from;
    std::string to;
};

struct Options {
    // Without a value when no input file was named.
    std::optional<std::string> input;
    std::string output;
    std::vector<Setting> settings;
    std::vector<Ramp> ramps;
    // Frames; parse_options accepts 1 to 16384.
    std::uint32_t block = 512;
    std::optional<std::string> plugin;
    std::optional<std::string> preset;
    std::optional<std::string> save_preset;
    bool help = false;
};

// Reads the command line; answers the options or a one-line error.
std::optional<Options> parse_options(int argc, char** argv, std::string& error);
extern const char* const USAGE;

}  // namespace render
