#include <loomcanvas/plugin/copy_through.hpp>

#include <algorithm>
#include <cstring>

namespace loomcanvas::plugin {

void copy_through(const float* in, float* out, std::uint32_t frames) noexcept {
    if (!in) {
        std::fill_n(out, frames, 0.0f);
    } else if (in != out) {
        // Buffers a host hands over may overlap; memmove never reads what it already wrote.
        std::memmove(out, in, sizeof(float) * frames);
    }
}

}  // namespace loomcanvas::plugin
