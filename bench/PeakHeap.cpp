// The allocator's own functions stand behind these: this program's definitions come first for
// every library, so each block is counted once on its way out and once on its way back.
#include "PeakHeap.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

extern "C" {
// glibc's internal names for its allocator; calling plain malloc from the definitions below would
// re-enter them without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<long long> held{0};
std::atomic<long long> most{0};

// Counts the usable size, not the size asked for, because a release has only the pointer to go by
// and must subtract the same number.
void taken(void* block) {
    if (!block)
        return;
    const long long now = held += static_cast<long long>(malloc_usable_size(block));
    long long peak = most.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one as high.
    while (now > peak && !most.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void given(void* block) {
    if (block)
        held -= static_cast<long long>(malloc_usable_size(block));
}

} // namespace

namespace peakheap {

long long inUse() {
    return held.load();
}

void restart() {
    most.store(held.load());
}

long long peak() {
    return most.load();
}

} // namespace peakheap

extern "C" {

void* malloc(std::size_t size) {
    void* block = __libc_malloc(size);
    taken(block);
    return block;
}

void* calloc(std::size_t count, std::size_t size) {
    void* block = __libc_calloc(count, size);
    taken(block);
    return block;
}

void* realloc(void* block, std::size_t size) {
    // Read before the call, which may free the old block.
    given(block);
    void* moved = __libc_realloc(block, size);
    // A null result for size 0 leaves the block uncounted, since glibc has freed it.
    if (moved)
        taken(moved);
    else if (block && size > 0)
        taken(block); // refused: the old block stays
    return moved;
}

void free(void* block) {
    // Must precede the release: the size can't be read from a freed block.
    given(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
    void* block = __libc_memalign(alignment, size);
    taken(block);
    return block;
}

// Counted inside memalign, so counting here too would double it.
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* block = memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *out = block;
    return 0;
}

void* valloc(std::size_t size) {
    return memalign(4096, size);
}

void* pvalloc(std::size_t size) {
    // Rounds up to whole 4096-byte pages: 5000 + 4095 = 9095, masked to 8192, while 4096 stays
    // 4096.
    return memalign(4096, (size + 4095) & ~std::size_t(4095));
}

} // extern "C"
