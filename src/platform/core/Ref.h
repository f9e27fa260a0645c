#pragma once
// Weak handles between objects. A Ref reads empty once its target is
// destroyed (it keeps the target's address and id: see Object.h).
// Dereferencing an empty Ref throws MissingReference, which the engine
// catches around each call into a component: it logs the error and goes
// on with the next call, so the rest of that reaction does not run.
#include "platform/core/Object.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace fl {

class MissingReference : public std::runtime_error {
public:
    MissingReference(const std::string& typeName, const char* field);
    const std::string& typeName() const { return type_; }
    const std::string& field() const { return field_; }

private:
    std::string type_;
    std::string field_;
};

std::string demangledTypeName(const std::type_info& info);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : object_(other.object_), id_(other.id_), label_(other.label_) {
        // A Ref<Derived> to Ref<Base>: same object, and we keep the address
        // of its Object base, which no cast changes.
    }

    void reset(T* target = nullptr) {
        object_ = target;
        id_ = target ? object_->instanceId() : 0;
    }

    // Null when empty or destroyed; never throws.
    T* get() const {
        if (!Object::alive(object_, id_)) return nullptr;
        return static_cast<T*>(const_cast<Object*>(object_));
    }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }

    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    T& require() const {
        T* p = get();
        if (!p) throw MissingReference(demangledTypeName(typeid(T)), label_);
        return *p;
    }

    // Which object this refers to, dead or alive, without looking at it:
    // for telling whether it still names what it named before, never for
    // reaching the object.
    const void* identity() const { return object_; }

    // The field name this handle was loaded into, reported on a miss.
    void setLabel(const char* label) { label_ = label; }
    const char* label() const { return label_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U> friend class Ref;
    const Object* object_ = nullptr;
    std::uint64_t id_ = 0;
    const char* label_ = nullptr;
};

} // namespace fl
