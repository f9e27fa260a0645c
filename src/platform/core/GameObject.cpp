/*
 * Keeps an object's components, parent links and children consistent, and hands the world what
 * concerns live objects: changes of the active flag, attached components, adopted children and
 * destruction. A component is linked to its object and stored before the world hears of it.
 * Messages are looked up by name in each component's registered type. The static lookups go
 * through the current engine rather than a stored world.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/reflect/Registry.h"

namespace fl {

// The transform is wired by hand instead of through attach(), so the world gets no onAttached for
// it and its hooks are not added to componentHooks_.
GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->transform_ = t.get();
    t->type_ = &typeInfoOf<Transform>();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

void GameObject::setLayer(int layer) {
    // A refused layer leaves the old one in place: 31 is accepted, 32 is logged and dropped.
    if (layer < 0 || layer > 31) {
        log::error("layer ", layer, " of ", path(), " is outside 0..31");
        return;
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->onActiveChanged(*this);
}

void GameObject::setParentLink(GameObject* parent) {
    parent_ = parent;
    transform_->parent_ = parent ? parent->transform_ : nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& GameObject::attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    Component& ref = *c;
    c->gameObject_ = this;
    c->transform_ = transform_;
    c->type_ = &type;
    // Bits are only added here, so attach() never narrows the mask.
    componentHooks_ |= type.hooks;
    components_.push_back(std::move(c));
    world_->onAttached(ref);
    return ref;
}

Component& GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) throw std::logic_error("component type " + type.name + " cannot be created by name");
    return attach(type.create(), type);
}

GameObject& GameObject::adoptChild(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    // In the world, World::adopt does the linking; otherwise the link is made here and the child's
    // transform invalidated, since its parent changed.
    if (inWorld_) {
        std::vector<std::unique_ptr<GameObject>> one;
        one.push_back(std::move(child));
        world_->adopt(std::move(one), transform_);
    } else {
        child->setParentLink(this);
        children_.push_back(std::move(child));
        ref.transform().invalidate();
    }
    return ref;
}

void GameObject::destroyComponent(Component& c) { world_->destroy(c); }

int GameObject::sendMessage(std::string_view op, std::span<const Json> args) {
    int called = 0;
    // Copy: a receiver may add components.
    std::vector<Component*> targets;
    // A component added by a receiver is not called in this pass.
    for (const auto& c : components_) targets.push_back(c.get());
    for (Component* c : targets) {
        const OpInfo* info = c->type().findOp(op);
        if (!info) continue;
        // Counted before the call, so failures count too: two matching components, one reporting
        // an error, still return 2.
        ++called;
        World::guarded(*c, info->name, [&] {
            std::string error;
            if (!info->call(*c, args, error))
                log::error(path(), " (", c->typeName(), ".", info->name, "): ", error);
        });
    }
    return called;
}

int GameObject::sendMessage(std::string_view op, int value) {
    const Json arg = value;
    return sendMessage(op, std::span<const Json>(&arg, 1));
}

// Throws std::logic_error through Engine::current() when no engine exists.
GameObject* GameObject::find(std::string_view nameOrPath) { return Engine::current().world().find(nameOrPath); }
GameObject* GameObject::findWithTag(std::string_view tag) { return Engine::current().world().findWithTag(tag); }
std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    return Engine::current().world().findAllWithTag(tag);
}

} // namespace fl
