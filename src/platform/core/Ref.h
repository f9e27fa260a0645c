#pragma once
// Weak handles between objects. A Ref keeps its target's id and reads
// empty once the target is destroyed (Object.h). Dereferencing an empty
// Ref throws MissingReference, which the engine catches around each call
// into a component: it logs the error and goes on with the next call, so
// the rest of that reaction does not run.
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
    Ref(const Ref<U>& other) : id_(other.id_), label_(other.label_) {}

    void reset(T* target = nullptr) { id_ = target ? static_cast<const Object*>(target)->instanceId() : 0; }

    // Null when empty or destroyed; never throws.
    T* get() const { return static_cast<T*>(Object::find(id_)); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }

    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    T& require() const {
        T* p = get();
        if (!p) throw MissingReference(demangledTypeName(typeid(T)), label_);
        return *p;
    }

    // The field name this handle was loaded into, reported on a miss.
    void setLabel(const char* label) { label_ = label; }
    const char* label() const { return label_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U> friend class Ref;
    std::uint64_t id_ = 0;
    const char* label_ = nullptr;
};

} // namespace fl
