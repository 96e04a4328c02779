#pragma once

#include <cstddef>
#include <string_view>

// The factory presets checked and embedded by tarvik-bank at build time, in
// the order of the bank's list.
namespace tarvik::factory_bank {

struct Entry {
    std::string_view category;
    std::string_view name;
    std::string_view text;
};

extern const Entry ENTRIES[];
extern const std::size_t COUNT;

}  // namespace tarvik::factory_bank
