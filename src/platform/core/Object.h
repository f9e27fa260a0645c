#pragma once
// Base of everything a weak reference can point at (game objects and
// components). Its anchor is shared with every Ref; destroying the object
// clears the anchor, so references read empty afterwards.
//
// Objects stay small (16 bytes) because behaviours are walked every frame:
// the anchor is made on the first Ref and kept in a side table, and
// components come from size-class pools so that those of one type lie
// close together in memory.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace fl {

class Object;

struct Anchor {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the life of the process; never reused.
    std::uint64_t instanceId() const { return id_; }

    // The shared anchor of this object, made on first use.
    std::shared_ptr<Anchor> anchor() const;

private:
    std::uint32_t id_;
    mutable bool anchored_ = false;
};

// Size-class pools for components (main thread and workers alike).
namespace pool {
void* allocate(std::size_t size);
void release(void* p, std::size_t size) noexcept;
} // namespace pool

} // namespace fl
