#pragma once
// Base of everything a weak reference can point at (game objects and
// components). Its anchor is shared with every Ref; destroying the object
// clears the anchor, so references read empty afterwards.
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

    const std::shared_ptr<Anchor>& anchor() const;

private:
    std::uint64_t id_;
    mutable std::shared_ptr<Anchor> anchor_;
};

} // namespace fl
