/*
 * Turns SIGINT and SIGTERM into one process-wide flag that the handler only sets, so that a render
 * can poll it and stop between two blocks.
 */
#include <render/interrupt.hpp>

#include <signal.h>

namespace render {
namespace {

std::atomic<bool> STOP{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void on_signal(int) { STOP.store(true, std::memory_order_relaxed); }

}  // namespace

const std::atomic<bool>& stop_requested() { return STOP; }

void catch_interrupts() {
    struct sigaction action {};
    action.sa_handler = &on_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace render
