#include "platform/core/Heap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <pthread.h>
#include <sys/mman.h>
#endif

namespace fl::heap {
namespace {

constexpr std::size_t kSmallGranule = 16;
constexpr std::size_t kSmallLargest = 1024;
constexpr std::size_t kMediumGranule = 256;
constexpr std::size_t kSmallClasses = kSmallLargest / kSmallGranule;
constexpr std::size_t kClasses = kSmallClasses + (kLargestSmall - kSmallLargest) / kMediumGranule;
constexpr std::size_t kRunBytes = 64 * 1024;
constexpr std::size_t kRegionBytes = 2 * 1024 * 1024;
constexpr std::size_t kRunsPerRegion = kRegionBytes / kRunBytes;
constexpr std::size_t kMaxRegions = 16384; // 32 GB: more than any level needs
constexpr std::uint8_t kNoClass = 0xff;
static_assert(kClasses < kNoClass);

std::size_t classOf(std::size_t size) {
    if (size <= kSmallLargest) return (size - 1) / kSmallGranule;
    return kSmallClasses + (size - kSmallLargest - 1) / kMediumGranule;
}

std::size_t slotSizeOf(std::size_t index) {
    if (index < kSmallClasses) return (index + 1) * kSmallGranule;
    return kSmallLargest + (index - kSmallClasses + 1) * kMediumGranule;
}

struct FreeSlot {
    FreeSlot* next;
};

// A freed object above the largest class, kept for an object of the same
// size. Its link is at the start and its size 16 bytes in, so the bytes
// where the object kept its id (Object.h) are left as they are.
constexpr std::size_t kKeptSizeOffset = 16;

struct Region {
    std::uintptr_t base;
    std::uint8_t runClass[kRunsPerRegion];
};

// Nothing in here allocates: it serves operator new itself.
struct Heap {
    std::mutex mutex;
    FreeSlot* free[kClasses] = {};
    Region regions[kMaxRegions]; // sorted by base
    std::size_t regionCount = 0;
    Region* carving = nullptr; // the region new runs come from, and its next run
    std::size_t nextRun = kRunsPerRegion;
    void* kept = nullptr; // freed large objects

    static char* mapRegion() {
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
        return nullptr;
#else
        return static_cast<char*>(std::aligned_alloc(kRegionBytes, kRegionBytes));
#endif
    }

    bool newRegion() {
        if (regionCount == kMaxRegions) return false;
        char* memory = mapRegion();
        if (!memory) return false;
        const auto base = reinterpret_cast<std::uintptr_t>(memory);
        Region* at = std::upper_bound(regions, regions + regionCount, base,
                                      [](std::uintptr_t b, const Region& r) { return b < r.base; });
        std::move_backward(at, regions + regionCount, regions + regionCount + 1);
        at->base = base;
        std::fill(std::begin(at->runClass), std::end(at->runClass), kNoClass);
        ++regionCount;
        carving = at;
        nextRun = 0;
        return true;
    }

    const Region* regionOf(const void* p) const {
        const auto base = reinterpret_cast<std::uintptr_t>(p) & ~(kRegionBytes - 1);
        const Region* at = std::lower_bound(regions, regions + regionCount, base,
                                            [](const Region& r, std::uintptr_t b) { return r.base < b; });
        return at != regions + regionCount && at->base == base ? at : nullptr;
    }

    // A new run for class `index`, its slots threaded onto the list in
    // address order so consecutive allocations are neighbours.
    bool newRun(std::size_t index) {
        if (nextRun == kRunsPerRegion && !newRegion()) return false;
        char* run = reinterpret_cast<char*>(carving->base) + nextRun * kRunBytes;
        carving->runClass[nextRun++] = static_cast<std::uint8_t>(index);
        const std::size_t slotSize = slotSizeOf(index);
        for (std::size_t i = kRunBytes / slotSize; i-- > 0;) {
            auto* slot = reinterpret_cast<FreeSlot*>(run + i * slotSize);
            slot->next = free[index];
            free[index] = slot;
        }
        return true;
    }

    void* takeSmall(std::size_t size) {
        const std::size_t index = classOf(size);
        if (!free[index] && !newRun(index)) return nullptr;
        FreeSlot* slot = free[index];
        free[index] = slot->next;
        return slot;
    }
};

Heap& theHeap();

#if defined(__linux__)
// A fork while another thread holds the lock would leave the child unable
// to allocate.
void lockForFork() { theHeap().mutex.lock(); }
void unlockAfterFork() { theHeap().mutex.unlock(); }
#endif

Heap& theHeap() {
    // Placed in static storage and never destroyed: memory is released
    // during exit, after static destructors have run.
    alignas(Heap) static unsigned char storage[sizeof(Heap)];
    static Heap* heap = [] {
        Heap* h = new (storage) Heap();
#if defined(__linux__)
        ::pthread_atfork(lockForFork, unlockAfterFork, unlockAfterFork);
#endif
        return h;
    }();
    return *heap;
}

} // namespace

void* tryAllocate(std::size_t size) noexcept {
    if (size == 0) size = 1;
    if (size > kLargestSmall) return std::malloc(size);
    Heap& h = theHeap();
    void* p = nullptr;
    {
        std::lock_guard lock(h.mutex);
        p = h.takeSmall(size);
    }
    return p ? p : std::malloc(size); // no region to be had: the system may still have memory
}

void* allocate(std::size_t size) {
    void* p = tryAllocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    Heap& h = theHeap();
    {
        std::lock_guard lock(h.mutex);
        if (const Region* r = h.regionOf(p)) {
            const std::size_t run = (reinterpret_cast<std::uintptr_t>(p) - r->base) / kRunBytes;
            const std::uint8_t index = r->runClass[run];
            if (index == kNoClass) return; // not a block this heap gave out: leave it be
            auto* slot = static_cast<FreeSlot*>(p);
            slot->next = h.free[index];
            h.free[index] = slot;
            return;
        }
    }
    std::free(p);
}

void* allocateKept(std::size_t size) {
    if (size <= kLargestSmall) return allocate(size);
    Heap& h = theHeap();
    {
        std::lock_guard lock(h.mutex);
        for (void** link = &h.kept; *link;) {
            char* block = static_cast<char*>(*link);
            std::size_t blockSize = 0;
            std::memcpy(&blockSize, block + kKeptSizeOffset, sizeof blockSize);
            if (blockSize == size) {
                std::memcpy(link, block, sizeof(void*));
                return block;
            }
            link = reinterpret_cast<void**>(block);
        }
    }
    return allocate(size);
}

void releaseKept(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size <= kLargestSmall) {
        release(p);
        return;
    }
    Heap& h = theHeap();
    std::lock_guard lock(h.mutex);
    char* block = static_cast<char*>(p);
    std::memcpy(block, &h.kept, sizeof(void*));
    std::memcpy(block + kKeptSizeOffset, &size, sizeof size);
    h.kept = block;
}

} // namespace fl::heap

// The program's own operator new and delete. The sanitizers bring theirs,
// which find the errors they are there for; they are left to them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FL_SYSTEM_NEW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define FL_SYSTEM_NEW 1
#endif
#endif

#if !defined(FL_SYSTEM_NEW)
void* operator new(std::size_t size) { return fl::heap::allocate(size); }
void* operator new[](std::size_t size) { return fl::heap::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return fl::heap::tryAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return fl::heap::tryAllocate(size); }
void operator delete(void* p) noexcept { fl::heap::release(p); }
void operator delete[](void* p) noexcept { fl::heap::release(p); }
void operator delete(void* p, std::size_t) noexcept { fl::heap::release(p); }
void operator delete[](void* p, std::size_t) noexcept { fl::heap::release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { fl::heap::release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { fl::heap::release(p); }
#endif
