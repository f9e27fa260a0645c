#pragma once
// Template members of GameObject and Component.
#include "platform/reflect/TypeOf.h"

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace fl {

namespace detail {
// `dynamic_cast<T*>(c)`, with its answer remembered for each component type.
// A cast that fails walks the type's bases comparing their names, and
// soldiers look up parts of their fellows every physics step, so the
// look-ups of a battle were a tenth of its cost. The answer depends only on
// the component's type, so it can be kept for the program's life. Objects
// live on the main thread only, so one table per type serves.
template <class T> T* componentAs(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);
    } else {
        static std::unordered_map<const std::type_info*, bool> isA;
        const std::type_info* type = &typeid(*c);
        if (const auto known = isA.find(type); known != isA.end()) return known->second ? static_cast<T*>(c) : nullptr;
        T* cast = dynamic_cast<T*>(c);
        isA.emplace(type, cast != nullptr);
        return cast;
    }
}
} // namespace detail

template <class T> T* GameObject::getComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        for (const auto& c : components_)
            if (auto* t = detail::componentAs<T>(c.get())) return t;
        return nullptr;
    }
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (auto* t = detail::componentAs<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // The object itself is searched even when inactive if asked directly on
    // an inactive root with includeInactive.
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from fl::Component");
    static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), typeInfoOf<T>());
    return ref;
}

template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }
template <class T> T* Component::getComponentInParent() const { return gameObject_->getComponentInParent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}

} // namespace fl
