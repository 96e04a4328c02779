#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvik_bank {

struct Checked {
    std::string category;
    std::string name;
    std::string text;
};

// Reads the bank list and every preset it names below `root`; the first
// problem is the error, one line naming the file.
struct Outcome {
    std::vector<Checked> presets;
    std::string error;
};
Outcome check_bank(const std::filesystem::path& root);

}  // namespace tarvik_bank
