#include "platform/core/Object.h"

#include <limits>
#include <new>

namespace fl {

namespace detail {
ObjectSlot* objectSlots[kSlotChunks];
} // namespace detail

namespace {

using detail::ObjectSlot;

// Slot 0 is never handed out, so the id 0 names no object.
constexpr std::uint32_t kNoSlot = 0;

struct SlotTable {
    std::uint32_t free = kNoSlot;   // the most recently freed slot first
    std::uint32_t used = 1;         // slots handed out so far, slot 0 included

    ObjectSlot& at(std::uint32_t index) {
        return detail::objectSlots[index / detail::kSlotsPerChunk][index % detail::kSlotsPerChunk];
    }

    std::uint32_t take() {
        if (free != kNoSlot) {
            const std::uint32_t index = free;
            free = at(index).nextFree;
            return index;
        }
        const std::uint32_t index = used;
        const std::size_t chunk = index / detail::kSlotsPerChunk;
        if (chunk >= detail::kSlotChunks) throw std::bad_alloc();
        if (!detail::objectSlots[chunk]) detail::objectSlots[chunk] = new ObjectSlot[detail::kSlotsPerChunk];
        ++used;
        return index;
    }

    void give(std::uint32_t index) {
        ObjectSlot& slot = at(index);
        slot.object = nullptr;
        const std::uint32_t next = ++slot.generation;
        // A slot whose next generation would wrap round is left out for
        // good rather than give out an id that was used before.
        if (next == std::numeric_limits<std::uint32_t>::max()) return;
        slot.nextFree = free;
        free = index;
    }
};

// Set up before any object is made and never taken down: objects with
// static storage may still be destroyed while the program exits.
constinit SlotTable table;

SlotTable& slots() { return table; }

} // namespace

Object::Object() {
    SlotTable& table = slots();
    const std::uint32_t index = table.take();
    ObjectSlot& slot = table.at(index);
    slot.object = this;
    id_ = static_cast<std::uint64_t>(slot.generation) << 32 | index;
}

Object::~Object() { slots().give(static_cast<std::uint32_t>(id_)); }

} // namespace fl
