#include "platform/core/Object.h"

#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace fl {
namespace {

std::uint32_t nextObjectId = 1;

struct AnchorTable {
    std::mutex mutex;
    std::unordered_map<const Object*, std::shared_ptr<Anchor>> anchors;
};

AnchorTable& anchorTable() {
    static auto* table = new AnchorTable(); // outlives every static object
    return *table;
}

} // namespace

Object::Object() : id_(nextObjectId++) {}

Object::~Object() {
    if (!anchored_) return;
    AnchorTable& t = anchorTable();
    std::lock_guard lock(t.mutex);
    auto it = t.anchors.find(this);
    if (it == t.anchors.end()) return;
    it->second->target = nullptr;
    t.anchors.erase(it);
}

std::shared_ptr<Anchor> Object::anchor() const {
    AnchorTable& t = anchorTable();
    std::lock_guard lock(t.mutex);
    auto& slot = t.anchors[this];
    if (!slot) slot = std::make_shared<Anchor>(Anchor{const_cast<Object*>(this)});
    anchored_ = true;
    return slot;
}

namespace pool {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    std::vector<void*> chunks;
};

struct Pools {
    std::mutex mutex;
    SizeClass classes[kLargest / kGranule];
};

Pools& pools() {
    static auto* p = new Pools(); // never freed: components may die at exit
    return *p;
}

} // namespace

void* allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kLargest) return ::operator new(size);
    const std::size_t index = (size - 1) / kGranule;
    const std::size_t slotSize = (index + 1) * kGranule;
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[index];
    if (!c.free) {
        // A new chunk, its slots threaded onto the free list in address
        // order so consecutive allocations are neighbours.
        char* chunk = static_cast<char*>(::operator new(kChunkBytes));
        c.chunks.push_back(chunk);
        const std::size_t count = kChunkBytes / slotSize;
        for (std::size_t i = count; i-- > 0;) {
            auto* slot = reinterpret_cast<FreeSlot*>(chunk + i * slotSize);
            slot->next = c.free;
            c.free = slot;
        }
    }
    FreeSlot* slot = c.free;
    c.free = slot->next;
    return slot;
}

void release(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (size == 0) size = 1;
    if (size > kLargest) {
        ::operator delete(ptr);
        return;
    }
    Pools& p = pools();
    std::lock_guard lock(p.mutex);
    SizeClass& c = p.classes[(size - 1) / kGranule];
    auto* slot = static_cast<FreeSlot*>(ptr);
    slot->next = c.free;
    c.free = slot;
}

} // namespace pool
} // namespace fl
