#pragma once
// A named object in a scene: tag, layer, active flag, its place in the
// hierarchy, and an ordered list of components (the Transform first).
// An object owns its children and its components.
#include "platform/core/Component.h"
#include "platform/core/Hooks.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fl {

class World;
struct TypeInfo;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    std::span<const std::unique_ptr<GameObject>> children() const { return children_; }
    // Names from the root down, "GamePlay/Player/Camera".
    std::string path() const;

    // The id this object had in its scene or prefab file ("" for objects
    // made at run time).
    const std::string& fileId() const { return fileId_; }
    void setFileId(std::string id) { fileId_ = std::move(id); }

    World& world() const { return *world_; }
    // Part of the world's scene (not an object still being built for it).
    bool inWorld() const { return inWorld_; }
    // True once destroy() was called on it or an ancestor.
    bool destroying() const { return destroying_; }

    std::span<const std::unique_ptr<Component>> components() const { return components_; }
    // The hooks some component of this object answers, so a pass over one
    // kind of hook (the animator's IK pass) can pass over objects that have
    // none without looking at each component.
    HookMask componentHooks() const { return componentHooks_; }

    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // Self first, then each ancestor.
    template <class T> T* getComponentInParent() const;
    // Self first, then children depth first; inactive objects are skipped
    // unless asked for.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // Makes `child` the last child of this object (used when building
    // objects; in a live world the child is activated as usual).
    GameObject& adoptChild(std::unique_ptr<GameObject> child);

    template <class T, class... Args> T& addComponent(Args&&... args);
    Component& addComponent(const TypeInfo& type);
    // Removed at the end of the frame.
    void destroyComponent(Component& c);

    // Calls the registered operation `op` on every component of this object
    // that has one, with the given arguments. Returns how many were called.
    int sendMessage(std::string_view op, std::span<const Json> args = {});
    int sendMessage(std::string_view op, int value);

    // Looks up objects in the current world (active ones only).
    static GameObject* find(std::string_view nameOrPath);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    Component& attach(std::unique_ptr<Component> c, const TypeInfo& type);
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    // Sets the parent here and on the transform, which keeps its own link
    // so that world poses are worked out without visiting the objects.
    void setParentLink(GameObject* parent);

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool persistent_ = false;
    bool inWorld_ = false;
    int layer_ = 0;
    HookMask componentHooks_ = 0;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string fileId_;
};

} // namespace fl

#include "platform/core/GameObject.inl"
