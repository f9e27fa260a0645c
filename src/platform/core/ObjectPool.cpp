// Size-class pools for game objects and components.
//
// A frame visits every soldier's objects in several passes, so what
// matters is how few cache lines and memory pages they span. The pools take
// memory from the system in 2 MB regions, asked for as large pages where
// the system has them (one page-table entry covers a whole region), and
// give each size class 64 KB runs of neighbouring slots from them. Freed
// slots go back on their class's list and are reused first; nothing is
// given back to the system, which is what lets a Ref read a destroyed
// object's id (Object.h).
#include "platform/core/Object.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace fl::pool {
namespace {

constexpr std::size_t kSmallGranule = 16;
constexpr std::size_t kSmallLargest = 1024;
constexpr std::size_t kMediumGranule = 256;
constexpr std::size_t kMediumLargest = 8192;
constexpr std::size_t kSmallClasses = kSmallLargest / kSmallGranule;
constexpr std::size_t kClasses = kSmallClasses + (kMediumLargest - kSmallLargest) / kMediumGranule;
constexpr std::size_t kRunBytes = 64 * 1024;
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

std::size_t classOf(std::size_t size) {
    if (size <= kSmallLargest) return (size - 1) / kSmallGranule;
    return kSmallClasses + (size - kSmallLargest - 1) / kMediumGranule;
}

std::size_t slotSizeOf(std::size_t index) {
    if (index < kSmallClasses) return (index + 1) * kSmallGranule;
    return kSmallLargest + (index - kSmallClasses + 1) * kMediumGranule;
}

struct Pools {
    std::mutex mutex;
    FreeSlot* free[kClasses] = {};
    char* region = nullptr; // the region runs are cut from, and how far
    std::size_t regionUsed = kRegionBytes;
    std::map<std::size_t, std::vector<void*>> large; // above the largest class, by exact size

    char* newRegion() {
#if defined(__linux__)
        // Twice the size, so an aligned region fits inside; the rest goes back.
        void* raw = ::mmap(nullptr, 2 * kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw != MAP_FAILED) {
            auto* start = static_cast<char*>(raw);
            const auto addr = reinterpret_cast<std::uintptr_t>(start);
            char* aligned = start + ((kRegionBytes - addr % kRegionBytes) % kRegionBytes);
            if (aligned > start) ::munmap(start, static_cast<std::size_t>(aligned - start));
            char* end = aligned + kRegionBytes;
            if (end < start + 2 * kRegionBytes) ::munmap(end, static_cast<std::size_t>(start + 2 * kRegionBytes - end));
            ::madvise(aligned, kRegionBytes, MADV_HUGEPAGE); // a hint: without large pages it is plain memory
            return aligned;
        }
#endif
        return static_cast<char*>(::operator new(kRegionBytes, std::align_val_t{kRunBytes}));
    }

    char* newRun() {
        if (regionUsed == kRegionBytes) {
            region = newRegion();
            regionUsed = 0;
        }
        char* run = region + regionUsed;
        regionUsed += kRunBytes;
        return run;
    }
};

Pools& pools() {
    static auto* p = new Pools(); // never freed: objects may die at exit
    return *p;
}

} // namespace

void* allocate(std::size_t size) {
    if (size == 0) size = 1;
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    if (size > kMediumLargest) {
        auto& kept = p.large[size];
        if (kept.empty()) return ::operator new(size);
        void* slot = kept.back();
        kept.pop_back();
        return slot;
    }
    const std::size_t index = classOf(size);
    FreeSlot*& free = p.free[index];
    if (!free) {
        // A new run, its slots threaded onto the list in address order so
        // consecutive allocations are neighbours.
        const std::size_t slotSize = slotSizeOf(index);
        char* run = p.newRun();
        for (std::size_t i = kRunBytes / slotSize; i-- > 0;) {
            auto* slot = reinterpret_cast<FreeSlot*>(run + i * slotSize);
            slot->next = free;
            free = slot;
        }
    }
    FreeSlot* slot = free;
    free = slot->next;
    return slot;
}

void release(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (size == 0) size = 1;
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    if (size > kMediumLargest) {
        try {
            p.large[size].push_back(ptr);
        } catch (...) {
            // No room to remember it: leave it allocated rather than hand
            // back memory a Ref may still read.
        }
        return;
    }
    auto* slot = static_cast<FreeSlot*>(ptr);
    slot->next = p.free[classOf(size)];
    p.free[classOf(size)] = slot;
}

} // namespace fl::pool
