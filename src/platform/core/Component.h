#pragma once
// A piece of behaviour or data attached to a GameObject. The object owns
// its components; a component never outlives it.
#include "platform/core/Object.h"

#include <string>

namespace fl {

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    // Every object has one transform for life, so each component keeps it
    // at hand rather than asking its object.
    Transform& transform() const { return *transform_; }
    // The registered type of this component (name, fields, operations).
    const TypeInfo& type() const { return *type_; }
    const std::string& typeName() const;

    // Convenience: the object's name, tag and its lookups.
    const std::string& name() const;
    bool compareTag(const std::string& tag) const;

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInParent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    const TypeInfo* type_ = nullptr;
};

} // namespace fl
