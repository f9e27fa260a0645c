#pragma once
// Owns every live GameObject, runs the lifecycle of their behaviours, keeps
// the per-frame hook lists and the queue of deferred destroys.
//
// Scene order is the hierarchy read depth first: scene roots in file order,
// then the objects that survive scene loads.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hooks.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new active root object (awake and onEnable run as components are added).
    GameObject& create(std::string name, Transform* parent = nullptr);
    // Takes objects built off-line (by the scene reader) and activates them.
    void adopt(std::vector<std::unique_ptr<GameObject>> roots, Transform* parent = nullptr);
    // An object that belongs to no scene yet: inactive in the hierarchy,
    // no hooks run until it is adopted.
    std::unique_ptr<GameObject> makeDetached(std::string name);

    // Deferred to the end of the frame; with a delay, after that many
    // seconds of game time.
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    // Root objects only: the object survives the next scene loads.
    void dontDestroyOnLoad(GameObject& object);
    // Destroys every object that does not survive scene loads, at once.
    void clearScene();
    // Destroys everything at once (engine shutdown).
    void clearAll();

    std::span<const std::unique_ptr<GameObject>> roots() const { return roots_; }
    std::span<const std::unique_ptr<GameObject>> persistentRoots() const { return persistent_; }
    // Changes whenever an object already in the world moves to another
    // parent or place among the roots, so that a cached scene order can
    // tell it is stale. New and destroyed objects leave it alone.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Every object in scene order (optionally only active ones).
    void forEachObject(const std::function<void(GameObject&)>& fn, bool activeOnly = false) const;
    // The first object in scene order for which `match` is true, or null;
    // the walk stops there.
    GameObject* findFirst(const std::function<bool(GameObject&)>& match, bool activeOnly = false) const;

    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject* findByInstanceId(std::uint64_t id) const;
    GameObject* findByFileId(std::string_view id) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    std::vector<Component*> componentsOfType(const TypeInfo& type, bool activeOnly) const;

    // --- driven by the engine's frame ---
    // Runs start for behaviours that became live, then lets them join the lists.
    void runPendingStarts();
    void dispatch(HookList list);
    // Objects and components whose destroy fell due (end of frame).
    void flushDestroys(double gameTime);
    void sendApplicationQuit();
    std::size_t listSize(HookList list) const;

    // Calls `fn` inside the engine's error fence: a MissingReference or
    // other exception is logged with the component and the call goes on.
    static void guarded(const Component& c, const char* hook, const std::function<void()>& fn);

    // --- used by GameObject and Behaviour ---
    void onAttached(Component& c);
    void onEnabledChanged(Behaviour& b);
    void onActiveChanged(GameObject& o);
    // Moves `o` under `parent` (null: to the roots) and updates activation.
    void reparent(GameObject& o, GameObject* parent);

private:
    void activateTree(GameObject& o);
    // Activation in two passes: the tree is switched on first, then its
    // behaviours awake, so each awake can find the whole tree.
    void markActive(GameObject& o);
    void wakeTree(GameObject& o);
    void deactivateTree(GameObject& o);
    void refreshLive(Behaviour& b);
    void becomeLive(Behaviour& b);
    void leaveLive(Behaviour& b);
    void joinLists(Behaviour& b);
    void leaveLists(Behaviour& b);
    void destroyTreeCallbacks(GameObject& o);
    void destroyComponentNow(Component& c);
    void destroyObjectNow(GameObject& o);
    std::unique_ptr<GameObject> detach(GameObject& o);
    void compactLists();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> persistent_;
    std::array<std::vector<Behaviour*>, static_cast<std::size_t>(HookList::Count)> lists_;
    std::array<bool, static_cast<std::size_t>(HookList::Count)> listDirty_{};
    std::vector<Ref<Behaviour>> pendingStart_;

    struct PendingDestroy {
        double due;
        std::uint64_t seq;
        Ref<GameObject> object;
        Ref<Component> component;
    };
    std::vector<PendingDestroy> destroys_;
    std::uint64_t destroySeq_ = 0;
    std::uint64_t hierarchyVersion_ = 0;
};

template <class T> T* World::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    findFirst([&found](GameObject& o) { return (found = o.getComponent<T>()) != nullptr; }, !includeInactive);
    return found;
}

template <class T> std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    forEachObject([&](GameObject& o) {
        for (T* t : o.getComponents<T>()) out.push_back(t);
    }, !includeInactive);
    return out;
}

} // namespace fl
