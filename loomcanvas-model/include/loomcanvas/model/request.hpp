#pragma once

#include <cstdint>

namespace loomcanvas::model {

// Something a binding asks the editor to do beyond editing parameters (open a
// menu, show a page, step presets). The editor gives `kind` and the payload
// their meaning; the model only queues them in order.
struct Request {
    std::uint8_t kind = 0;
    std::uint16_t control = 0;
    std::uint32_t param = 0;
    std::uint32_t word = 0;  // integer payload
    float value = 0.0f;      // real payload

    friend bool operator==(const Request&, const Request&) = default;
};

}  // namespace loomcanvas::model
