/*
 * Replaces the C allocation functions with versions that raise a per-thread counter while armed,
 * then forward to glibc's __libc_ entry points. A test calls arm, runs the code in question, then
 * reads the count from disarm. Under a sanitizer the replacements are left out and available
 * returns false.
 */
#include "alloc_counter.hpp"

#include <cstdlib>

// Sanitizer runtimes own malloc themselves; there the counter stands aside.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
#define ALLOC_COUNTER_OFF 1
#endif

namespace {
thread_local bool t_armed = false;
thread_local std::size_t t_count = 0;
// Nothing calls this when the replacements are compiled out, hence maybe_unused.
[[maybe_unused]] inline void note() {
    if (t_armed) ++t_count;
}
}  // namespace

namespace alloc_counter {
bool available() {
#ifdef ALLOC_COUNTER_OFF
    return false;
#else
    return true;
#endif
}
void arm() {
    t_count = 0;
    t_armed = true;
}
std::size_t disarm() {
    t_armed = false;
    return t_count;
}
}  // namespace alloc_counter

#ifndef ALLOC_COUNTER_OFF
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
    note();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    note();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    note();
    return __libc_realloc(p, n);
}
void* memalign(std::size_t alignment, std::size_t n) {
    note();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
    note();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    note();
    void* p = __libc_memalign(alignment, n);
    // Failure is reported by the return value, and *out stays untouched.
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
// Releases are not counted, but memory from the __libc_ allocators must go back to the same heap.
void free(void* p) { __libc_free(p); }
}
#endif
