/*
 * Prints the message to stderr and aborts; the length is passed along, so the view needs no
 * terminator.
 */
#include <loomcanvas/bridge/fatal.hpp>

#include <cstdio>
#include <cstdlib>

namespace loomcanvas::bridge {

void fatal(std::string_view message) noexcept {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace loomcanvas::bridge
