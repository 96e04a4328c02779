#pragma once

#include <string>

namespace loomcanvas::model {

// One (key, value) text pair of the editor's part of the plug-in state: the
// editor writes and reads them, every binding stores them as they are.
struct UiPair {
    std::string key;
    std::string value;
    friend bool operator==(const UiPair&, const UiPair&) = default;
};

}  // namespace loomcanvas::model
