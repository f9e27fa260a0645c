#include "platform/core/Object.h"

#include "platform/core/Heap.h"

#include <atomic>
#include <cassert>
#include <cstddef>

namespace fl {
namespace {
// Scenes are built on worker threads too.
std::atomic<std::uint64_t> nextObjectId{1};
} // namespace

Object::Object() : id_(nextObjectId.fetch_add(1, std::memory_order_relaxed)) {
    assert(reinterpret_cast<const unsigned char*>(&id_) - reinterpret_cast<const unsigned char*>(this) ==
           static_cast<std::ptrdiff_t>(kIdOffset));
}

Object::~Object() {
    // Through volatile: a store to an object that is ending is otherwise
    // dropped by the optimiser, and Refs would go on seeing it alive.
    *static_cast<volatile std::uint64_t*>(&id_) = 0;
}

void* Object::operator new(std::size_t size) { return heap::allocateKept(size); }
void Object::operator delete(void* p, std::size_t size) noexcept { heap::releaseKept(p, size); }

} // namespace fl
