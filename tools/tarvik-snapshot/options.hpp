#pragma once

#include <optional>
#include <string>
#include <vector>

#include <tool_kit/tool_kit.hpp>

namespace snapshot {

using tool_kit::Setting;

struct Options {
    std::string output;
    double zoom = 1.0;
    std::vector<Setting> settings;
    std::optional<std::string> preset;
    std::optional<std::string> open;  // a panel drawn open over the faceplate
    bool contact_sheet = false;       // every factory preset in one picture
    std::optional<std::string> category;  // the contact sheet's one category
    std::optional<std::string> spectra;   // the folder of tarvik-kit's spectra
    tool_kit::Listing listing = tool_kit::Listing::None;
};

// Reads the command line; answers the options or a one-line error.
std::optional<Options> parse_options(int argc, char** argv, std::string& error);
extern const char* const USAGE;

}  // namespace snapshot
