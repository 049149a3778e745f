/*
 * Keeps the live blocks of a watched size in a fixed table. Once Watch sets a nonzero threshold,
 * operator new records a block that reaches it and operator delete takes it out again, while
 * MostHeld reads the peak. Table and counters change under one mutex.
 */
#include "tests/render/large_allocations.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// Without a constructor that could run after the first allocation.
std::mutex watching;
std::atomic<std::size_t> threshold{0};
// Of fixed size, because bookkeeping that allocated would re-enter operator new with the mutex
// held.
std::array<void*, 256> held{};
int heldCount = 0;
int mostHeld = 0;

void Note(void* block)
{
    const std::lock_guard lock(watching);
    for (void*& slot : held) {
        if (slot == nullptr) {
            slot = block;
            mostHeld = std::max(mostHeld, ++heldCount);
            return;
        }
    }
}

// A block that is not in the table, such as a small one, leaves the count alone.
void Forget(void* block)
{
    const std::lock_guard lock(watching);
    for (void*& slot : held) {
        if (slot == block) {
            slot = nullptr;
            --heldCount;
            return;
        }
    }
}

} // namespace

void LargeAllocations::Watch(std::size_t bytes)
{
    const std::lock_guard lock(watching);
    held.fill(nullptr);
    heldCount = 0;
    mostHeld = 0;
    threshold = bytes;
}

int LargeAllocations::MostHeld()
{
    const std::lock_guard lock(watching);
    return mostHeld;
}

void* operator new(std::size_t bytes)
{
    // malloc(0) may return null, which would pass for a failed allocation.
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (!block)
        throw std::bad_alloc();
    const std::size_t watched = threshold;
    if (watched > 0 && bytes >= watched)
        Note(block);
    return block;
}

void operator delete(void* block) noexcept
{
    if (block && threshold > 0)
        Forget(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}
