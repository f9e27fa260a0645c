#pragma once
// Base of everything a weak reference can point at (game objects and
// components).
//
// Every live object has a slot in one table of the process, and its id
// names that slot and the slot's generation: the index in the low 32 bits,
// the generation in the high ones. Destroying an object moves its slot to
// the next generation, so every id it had reads as gone, whatever later
// lives in its memory; a slot whose generations run out is never used
// again, so no id is ever given out twice.
//
// Objects are made, found and destroyed on the main thread only: scenes
// are parsed in the background but built on the main thread.
#include <cstddef>
#include <cstdint>

namespace fl {

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0; // the free list
};
inline constexpr std::size_t kSlotsPerChunk = 4096;
inline constexpr std::size_t kSlotChunks = 4096; // 16 million objects at once
// Chunks are made as the table grows and never move or go.
extern ObjectSlot* objectSlots[kSlotChunks];
} // namespace detail

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the life of the process; never reused.
    std::uint64_t instanceId() const { return id_; }

    // The live object with that id, or null once it is destroyed (or for 0).
    static Object* find(std::uint64_t id) {
        const auto index = static_cast<std::uint32_t>(id);
        const auto generation = static_cast<std::uint32_t>(id >> 32);
        // Ids also come from files ("#id" references): one beyond the table names nothing.
        if (index / detail::kSlotsPerChunk >= detail::kSlotChunks) return nullptr;
        const detail::ObjectSlot* chunk = detail::objectSlots[index / detail::kSlotsPerChunk];
        if (!chunk) return nullptr;
        const detail::ObjectSlot& slot = chunk[index % detail::kSlotsPerChunk];
        return slot.generation == generation ? slot.object : nullptr;
    }

private:
    std::uint64_t id_;
};

} // namespace fl
