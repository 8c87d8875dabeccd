#pragma once
#include <cstddef>

namespace rg {

// Size-class free lists for coroutine frames, so that starting and ending
// routines in steady state does not touch the heap. Blocks are kept for reuse
// for the life of the process; frames larger than the biggest class go to the heap.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
    // Blocks handed out and not yet returned (for tests and benchmarks).
    static std::size_t LiveBlocks();
};

} // namespace rg
