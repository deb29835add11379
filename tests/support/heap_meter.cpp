/*
 * Replaces the global operator new and delete so that blocks are counted at the size malloc gave
 * them, in two atomic totals, live and peak, which the functions of heap_meter read.
 */
#include "support/heap_meter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void* allocate(std::size_t size) {
    // malloc(0) may return null, which would pass for a failure.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    const std::size_t now = live += malloc_usable_size(block);
    std::size_t highest = peak.load();
    // A failed exchange reloads `highest`, so the loop ends once another thread has stored a peak
    // at least as high.
    while (now > highest && !peak.compare_exchange_weak(highest, now)) {
    }
    return block;
}

void release(void* block) noexcept {
    if (block == nullptr) return;
    // The size has to be asked for before the block is freed.
    live -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

std::size_t heap_meter::liveBytes() { return live; }
std::size_t heap_meter::peakBytes() { return peak; }
void heap_meter::resetPeak() { peak = live.load(); }

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
