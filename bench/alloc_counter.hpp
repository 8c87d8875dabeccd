#pragma once
// Counts the heap allocations of a whole benchmark binary: malloc, calloc and realloc are
// replaced by counting versions over glibc's own, so that allocations made inside SDL,
// SDL_ttf or Box2D count as much as the C++ ones (operator new calls malloc). Include
// from exactly one file of a benchmark executable (through steady_state.hpp).
#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
}

namespace bench {
inline std::atomic<long long> g_allocations{0};
inline long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
} // namespace bench

extern "C" {
void* malloc(size_t n) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, n);
}
void* realloc(void* p, size_t n) {
    if (n) bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
void free(void* p) {
    __libc_free(p);
}
}
