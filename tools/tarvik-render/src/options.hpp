#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <render/render.hpp>
#include <tool_kit/tool_kit.hpp>

namespace render {

using tool_kit::Setting;

struct Options {
    std::vector<std::string> inputs;
    std::string output;
    std::vector<Setting> settings;
    std::vector<RampSetting> ramps;
    std::uint32_t block = 512;
    std::optional<unsigned> jobs;
    bool recursive = false;
    bool overwrite = false;
    std::optional<std::string> plugin;
    std::optional<std::string> preset;
    std::optional<std::string> save_preset;
    std::optional<std::string> category;  // of the saved preset
    std::optional<std::string> comment;   // of the saved preset
    tool_kit::Listing listing = tool_kit::Listing::None;
};

// Reads the command line; answers the options or a one-line error.
std::optional<Options> parse_options(int argc, char** argv, std::string& error);
extern const char* const USAGE;

}  // namespace render
