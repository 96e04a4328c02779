#pragma once

#include <cstddef>

// Counts heap allocations made by the calling thread while armed, at the malloc
// level, so allocations inside a dlopen'ed plug-in count too (the test binary
// must export its symbols: ENABLE_EXPORTS).
namespace alloc_counter {

// False in sanitizer builds, whose runtimes own malloc; tests then skip.
bool available();
void arm();
// Disarms and answers the number of allocations since arm().
std::size_t disarm();

}  // namespace alloc_counter
