#pragma once
// Base of everything a weak reference can point at (game objects and
// components).
//
// Every object gets an id that no other object of the process ever has,
// and the memory objects live in is never handed back. So a Ref keeps the
// object's address and id and checks the id where the object is: the
// destructor clears it, and a later object in the same memory has another.
// A Ref that is followed costs a look at memory the caller is about to
// use anyway, not a trip to a shared record somewhere else.
//
// Objects come from the engine heap's size classes (Heap.h), so those of
// one kind and size lie close together in memory.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fl {

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // Unique for the life of the process; never reused. Zero once the
    // object is destroyed.
    std::uint64_t instanceId() const { return id_; }

    // Whether the object that had `id` still lives at `o`. `o` may point
    // at pooled memory whose object is gone.
    static bool alive(const Object* o, std::uint64_t id) {
        if (!o || id == 0) return false;
        // Read as bytes: once the object is gone there is no Object there
        // to read a member of, only the memory it had.
        std::uint64_t stored = 0;
        std::memcpy(&stored, reinterpret_cast<const unsigned char*>(o) + kIdOffset, sizeof stored);
        return stored == id;
    }

private:
    // Where the id lies: after the table pointer (checked when an object is made).
    static constexpr std::size_t kIdOffset = sizeof(void*);
    std::uint64_t id_;
};

} // namespace fl
