#pragma once

#include <atomic>

namespace render {

// Raised by SIGINT and SIGTERM once `catch_interrupts` ran: renders watch it
// and stop, so that their temporary files are removed on the way out.
const std::atomic<bool>& stop_requested();
void catch_interrupts();

}  // namespace render
