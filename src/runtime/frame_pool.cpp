/*
 * Serves small blocks from per-size free lists and larger ones from the heap. Free works out the
 * list from the size it is given, so callers must pass the size they allocated with.
 */
#include "runtime/frame_pool.hpp"

#include <new>

namespace rg {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64; // up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    FreeBlock* heads[kClasses] = {};
    std::size_t live = 0;
};

Lists& lists() {
    static Lists l;
    return l;
}

// Rounds up to whole granules: 64 gives class 0, 65 gives 1, 4096 gives 63. Zero wraps to a huge
// index and so goes to the heap.
std::size_t classOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

} // namespace

void* FramePool::Allocate(std::size_t size) {
    std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    Lists& l = lists();
    ++l.live;
    if (FreeBlock* b = l.heads[c]) {
        l.heads[c] = b->next;
        return b;
    }
    return ::operator new((c + 1) * kGranule);
}

void FramePool::Free(void* block, std::size_t size) noexcept {
    std::size_t c = classOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    Lists& l = lists();
    --l.live;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = l.heads[c];
    l.heads[c] = b;
}

std::size_t FramePool::LiveBlocks() {
    return lists().live;
}

} // namespace rg
