/*
 * Moves objects and behaviours through their lifecycle: linked into the hierarchy, marked active,
 * awoken, made live, started and finally destroyed. Activity changes end in refreshLive, which
 * compares a behaviour's flags with live_ and runs the enable or disable side. A behaviour that
 * becomes live waits in pendingStart_ until runPendingStarts calls start and puts it in the hook
 * lists that dispatch walks. Leaving a list only nulls the slot, and compactLists closes the gaps
 * later. Destroys asked for through destroy wait in a queue until flushDestroys.
 */
#include "platform/core/World.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <limits>

namespace fl {

World::World() = default;

World::~World() { clearAll(); }

GameObject& World::create(std::string name, Transform* parent) {
    auto o = makeDetached(std::move(name));
    GameObject& ref = *o;
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(o));
    adopt(std::move(one), parent);
    return ref;
}

std::unique_ptr<GameObject> World::makeDetached(std::string name) {
    return std::make_unique<GameObject>(*this, std::move(name));
}

void World::adopt(std::vector<std::unique_ptr<GameObject>> roots, Transform* parent) {
    std::vector<GameObject*> added;
    for (auto& r : roots) {
        GameObject* o = r.get();
        added.push_back(o);
        // Covers the subtree before any hook can run, because onAttached, onEnabledChanged and
        // onActiveChanged ignore objects without inWorld_.
        std::function<void(GameObject&)> mark = [&](GameObject& g) {
            g.inWorld_ = true;
            for (const auto& c : g.children_) mark(*c);
        };
        mark(*o);
        if (parent) {
            o->setParentLink(&parent->gameObject());
            parent->gameObject().children_.push_back(std::move(r));
        } else {
            o->setParentLink(nullptr);
            roots_.push_back(std::move(r));
        }
        o->transform().invalidate();
    }
    // Awake (and onEnable) for the whole batch happens here; every start
    // waits for the next pending-start pass, so all awakes come first. The
    // whole batch is switched on before the first awake, so an awake that
    // looks up another object of the batch by name finds it.
    std::vector<GameObject*> woken;
    for (GameObject* o : added) {
        // Under an inactive parent the object is only linked; it wakes when activateTree reaches
        // it from above.
        const bool parentActive = !o->parent_ || o->parent_->activeInHierarchy_;
        if (o->activeSelf_ && parentActive && !o->activeInHierarchy_ && !o->destroying_) {
            markActive(*o);
            woken.push_back(o);
        }
    }
    for (GameObject* o : woken) wakeTree(*o);
}


// An exception outside the std::exception family passes through to the caller. Flags set before a
// hook stay set, so an awake or start that throws is not run again.
void World::guarded(const Component& c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const MissingReference& e) {
        log::error(c.gameObject().path(), " (", c.typeName(), ".", hook, "): ", e.what());
    } catch (const std::exception& e) {
        log::error(c.gameObject().path(), " (", c.typeName(), ".", hook, "): ", e.what());
    }
}

// Gives a component added to an active object the steps wakeTree would have given it. On an
// inactive object nothing runs yet, since wakeTree visits its components later.
void World::onAttached(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b || !c.gameObject().inWorld_ || !c.gameObject().activeInHierarchy_) return;
    if (!b->awoken_) {
        // Set before the call, so that an activation triggered from inside awake cannot run awake
        // twice.
        b->awoken_ = true;
        if (b->overrides(Hook::Awake)) guarded(*b, "awake", [b] { b->awake(); });
    }
    refreshLive(*b);
}

void World::onEnabledChanged(Behaviour& b) {
    if (b.gameObject().inWorld_) refreshLive(b);
}

// Acts only on a difference between wanted and current state. Switching on an object whose parent
// is inactive gives shouldBe false against activeInHierarchy_ false, so nothing runs until the
// parent wakes.
void World::onActiveChanged(GameObject& o) {
    if (!o.inWorld_) return;
    const bool parentActive = !o.parent_ || o.parent_->activeInHierarchy_;
    const bool shouldBe = o.activeSelf_ && parentActive;
    if (shouldBe && !o.activeInHierarchy_) activateTree(o);
    else if (!shouldBe && o.activeInHierarchy_) deactivateTree(o);
}

void World::activateTree(GameObject& o) {
    if (o.activeInHierarchy_ || o.destroying_) return;
    markActive(o);
    wakeTree(o);
}

void World::markActive(GameObject& o) {
    o.activeInHierarchy_ = true;
    for (const auto& c : o.children_)
        if (c->activeSelf_ && !c->destroying_) markActive(*c);
}

void World::wakeTree(GameObject& o) {
    // A hook earlier in the batch may have switched this part off again.
    if (!o.activeInHierarchy_) return;
    // Read by index with the size taken anew each time, because a hook may add components and make
    // the vector reallocate.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
        if (!b) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            if (b->overrides(Hook::Awake)) guarded(*b, "awake", [b] { b->awake(); });
        }
        refreshLive(*b);
        if (!o.activeInHierarchy_) return; // a hook switched it off again
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        GameObject& c = *o.children_[i];
        // Marked with the rest, or added below by an awake just now.
        if (c.activeInHierarchy_) wakeTree(c);
        else if (c.activeSelf_) activateTree(c);
        if (!o.activeInHierarchy_) return;
    }
}

void World::deactivateTree(GameObject& o) {
    if (!o.activeInHierarchy_) return;
    // Cleared before refreshLive, which reads it to decide that the behaviours must leave the live
    // state.
    o.activeInHierarchy_ = false;
    Routines* routines = Engine::has() ? &Engine::current().routines() : nullptr;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
        if (!b) continue;
        refreshLive(*b);
        if (routines) routines->stopAll(*b);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) deactivateTree(*o.children_[i]);
}

void World::refreshLive(Behaviour& b) {
    // All four must hold. When the result equals live_ nothing happens, so a repeated call runs no
    // hook twice.
    const bool should = b.awoken_ && b.enabled_ && !b.destroyed_ && b.gameObject().activeInHierarchy_;
    if (should && !b.live_) becomeLive(b);
    else if (!should && b.live_) leaveLive(b);
}

void World::becomeLive(Behaviour& b) {
    // Set first, so that an onEnable which disables its own component goes through leaveLive, and
    // the check below then keeps it out of the queue.
    b.live_ = true;
    if (b.overrides(Hook::OnEnable)) guarded(b, "onEnable", [&b] { b.onEnable(); });
    if (b.live_) pendingStart_.emplace_back(&b);
}

void World::leaveLive(Behaviour& b) {
    b.live_ = false;
    // Done before onDisable: should that hook switch the component on again, nothing after it
    // undoes the new state.
    leaveLists(b);
    if (b.overrides(Hook::OnDisable)) guarded(b, "onDisable", [&b] { b.onDisable(); });
}

void World::joinLists(Behaviour& b) {
    for (std::size_t l = 0; l < lists_.size(); ++l) {
        // The slot test absorbs duplicates. An onEnable that turns its component off and on again
        // queues it twice, once in the nested becomeLive and once in the outer one; the second
        // time through here the slots are already 0 or above and nothing is added.
        if (!b.overrides(hookOf(static_cast<HookList>(l))) || b.listSlot_[l] >= 0) continue;
        b.listSlot_[l] = static_cast<std::int32_t>(lists_[l].size());
        lists_[l].push_back(&b);
    }
}

void World::leaveLists(Behaviour& b) {
    for (std::size_t l = 0; l < lists_.size(); ++l) {
        if (b.listSlot_[l] < 0) continue;
        // Nulled rather than erased: a walk may be under way, and erasing would shift later
        // entries and falsify their listSlot_.
        lists_[l][static_cast<std::size_t>(b.listSlot_[l])] = nullptr;
        b.listSlot_[l] = -1;
        listDirty_[l] = true;
    }
}

void World::compactLists() {
    for (std::size_t l = 0; l < lists_.size(); ++l) {
        if (!listDirty_[l]) continue;
        auto& v = lists_[l];
        // Keeps the call order and renumbers: [A, null, B] becomes [A, B], and B's slot goes from
        // 2 to 1. Without that, leaveLists would null the wrong entry.
        std::erase(v, nullptr);
        for (std::size_t i = 0; i < v.size(); ++i) v[i]->listSlot_[l] = static_cast<std::int32_t>(i);
        listDirty_[l] = false;
    }
}

void World::runPendingStarts() {
    // Repeats until the queue is empty, so a behaviour brought to life by a start in this batch
    // gets its own start in the same pass.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.get();
            // It may have gone or been disabled since it was queued; becoming live again queues it
            // anew.
            if (!b || !b->live_) continue;
            if (!b->started_) {
                b->started_ = true;
                if (b->overrides(Hook::Start)) guarded(*b, "start", [b] { b->start(); });
                if (!b->live_) continue;
            }
            joinLists(*b);
        }
    }
}

namespace {

// The hot loop: no exception handling inside, so the index stays in a
// register; `cursor` tells the caller where a throw happened.
template <class F>
void runFrom(const std::vector<Behaviour*>& v, std::size_t n, std::size_t& cursor, F& call) {
    for (std::size_t i = cursor; i < n; ++i) {
        // Stored before the call, so after a throw it names the entry that threw.
        cursor = i;
        if (Behaviour* b = v[i]) call(*b);
    }
    cursor = n;
}

// Behaviours only join the lists in the pending-start pass, so a list does
// not grow while it is walked; entries that leave read null.
template <class F>
void runList(const std::vector<Behaviour*>& v, const char* hook, F&& call) {
    const std::size_t n = v.size();
    std::size_t cursor = 0;
    while (cursor < n) {
        try {
            runFrom(v, n, cursor, call);
        } catch (const std::exception& e) {
            // Null when the behaviour left its list before it threw; the error is then not logged.
            if (Behaviour* b = v[cursor])
                log::error(b->gameObject().path(), " (", b->typeName(), ".", hook, "): ", e.what());
            // Steps past the thrower: with five entries and a throw at index 2, the walk resumes
            // at 3 and still reaches 4.
            ++cursor;
        }
    }
}

} // namespace

void World::dispatch(HookList list) {
    auto& v = lists_[static_cast<std::size_t>(list)];
    switch (list) {
    case HookList::Update: runList(v, "update", [](Behaviour& b) { b.update(); }); break;
    case HookList::FixedUpdate: runList(v, "fixedUpdate", [](Behaviour& b) { b.fixedUpdate(); }); break;
    case HookList::LateUpdate: runList(v, "lateUpdate", [](Behaviour& b) { b.lateUpdate(); }); break;
    case HookList::OnGUI: runList(v, "onGUI", [](Behaviour& b) { b.onGUI(); }); break;
    case HookList::Count: break;
    }
}

std::size_t World::listSize(HookList list) const {
    std::size_t n = 0;
    for (auto* b : lists_[static_cast<std::size_t>(list)]) n += b != nullptr;
    return n;
}

void World::sendApplicationQuit() {
    forEachObject([](GameObject& o) {
        for (const auto& c : o.components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->live_ && b->overrides(Hook::OnApplicationQuit))
                guarded(*b, "onApplicationQuit", [b] { b->onApplicationQuit(); });
        }
    }, true);
}

void World::destroy(GameObject& object, float delay) {
    // At game time 10 a delay of 2 falls due at 12. Without a delay or an engine, minus infinity
    // makes it due at the next flush, whatever the game time.
    const double due = delay > 0 && Engine::has() ? Engine::current().clock().time + delay
                                                  : -std::numeric_limits<double>::infinity();
    destroys_.push_back({due, destroySeq_++, Ref<GameObject>(&object), {}});
}

void World::destroy(Component& component, float delay) {
    if (dynamic_cast<Transform*>(&component)) {
        log::error("a Transform cannot be destroyed; destroy its object (", component.gameObject().path(), ")");
        return;
    }
    const double due = delay > 0 && Engine::has() ? Engine::current().clock().time + delay
                                                  : -std::numeric_limits<double>::infinity();
    destroys_.push_back({due, destroySeq_++, {}, Ref<Component>(&component)});
}

void World::flushDestroys(double gameTime) {
    // Destroy callbacks may queue more destroys; those due now run in the
    // same pass, in the order they were asked for.
    for (int round = 0; round < 64 && !destroys_.empty(); ++round) {
        // After 64 rounds leftovers stay in destroys_ for the next call, so callbacks that keep
        // queueing destroys cannot hold the frame forever.
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        // The split keeps the order of requests in both halves. The epsilon takes in a due time
        // that rounding left just above gameTime.
        for (auto& d : destroys_) (d.due <= gameTime + Clock::kEpsilon ? due : later).push_back(std::move(d));
        destroys_ = std::move(later);
        if (due.empty()) break;
        for (auto& d : due) {
            if (GameObject* o = d.object.get()) destroyObjectNow(*o);
            else if (Component* c = d.component.get()) destroyComponentNow(*c);
        }
    }
    compactLists();
}

void World::destroyTreeCallbacks(GameObject& o) {
    // From here on activateTree and markActive refuse the object, so a hook cannot wake it again.
    o.destroying_ = true;
    Routines* routines = Engine::has() ? &Engine::current().routines() : nullptr;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
        if (!b || b->destroyed_) continue;
        // Makes refreshLive take a live behaviour out of its lists, so onDisable runs before
        // onDestroy.
        b->destroyed_ = true;
        refreshLive(*b);
        if (routines) routines->stopAll(*b);
        // A behaviour whose object was never active has not awoken and gets no onDestroy.
        if (b->awoken_ && b->overrides(Hook::OnDestroy)) guarded(*b, "onDestroy", [b] { b->onDestroy(); });
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) destroyTreeCallbacks(*o.children_[i]);
}

std::unique_ptr<GameObject> World::detach(GameObject& o) {
    // The flag picks between the two root lists, so it must match the list the object is in. An
    // object in neither, such as one fresh from makeDetached, gives null.
    auto& owner = o.parent_ ? o.parent_->children_ : (o.persistent_ ? persistent_ : roots_);
    for (auto it = owner.begin(); it != owner.end(); ++it) {
        if (it->get() == &o) {
            auto p = std::move(*it);
            owner.erase(it);
            o.setParentLink(nullptr);
            return p;
        }
    }
    return nullptr;
}

void World::destroyObjectNow(GameObject& o) {
    // Hooks run while the tree is still linked and in memory; only then is it detached and freed,
    // children included.
    destroyTreeCallbacks(o);
    if (o.activeInHierarchy_) {
        std::function<void(GameObject&)> off = [&](GameObject& g) {
            g.activeInHierarchy_ = false;
            for (const auto& c : g.children_) off(*c);
        };
        off(o);
    }
    auto owned = detach(o);
    owned.reset();
    compactLists();
}

void World::destroyComponentNow(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (b && !b->destroyed_) {
        b->destroyed_ = true;
        refreshLive(*b);
        if (Engine::has()) Engine::current().routines().stopAll(*b);
        if (b->awoken_ && b->overrides(Hook::OnDestroy)) guarded(*b, "onDestroy", [b] { b->onDestroy(); });
    }
    GameObject& owner = c.gameObject();
    auto& comps = owner.components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == &c) {
            auto p = std::move(*it);
            comps.erase(it);
            p.reset();
            break;
        }
    }
    // Rebuilt from what is left instead of clearing the removed type's bits, since another
    // component may share a hook.
    owner.componentHooks_ = 0;
    for (const auto& left : comps) owner.componentHooks_ |= left->type().hooks;
    compactLists();
}

void World::reparent(GameObject& o, GameObject* parent) {
    std::unique_ptr<GameObject> owned;
    if (o.parent_ || o.inWorld_) owned = detach(o);
    if (!owned) {
        log::error("cannot re-parent ", o.path(), ": it belongs to no world yet");
        return;
    }
    ++hierarchyVersion_;
    if (parent) {
        o.setParentLink(parent);
        // Without this reset, moving the object back to the top later would file it among the
        // persistent roots.
        o.persistent_ = false;
        parent->children_.push_back(std::move(owned));
    } else {
        o.setParentLink(nullptr);
        (o.persistent_ ? persistent_ : roots_).push_back(std::move(owned));
    }
    o.transform().invalidate();
    // Moving an active object under an inactive parent deactivates it here, and the reverse wakes
    // it.
    if (o.inWorld_) onActiveChanged(o);
}

void World::dontDestroyOnLoad(GameObject& o) {
    if (o.parent_) {
        log::warning("only root objects survive scene loads (", o.path(), ")");
        return;
    }
    if (o.persistent_) return;
    auto owned = detach(o);
    if (!owned) return;
    ++hierarchyVersion_;
    // Set only after detach, which reads it to choose the list to search.
    o.persistent_ = true;
    persistent_.push_back(std::move(owned));
}

// Takes the front anew each time, because destroy hooks may add or remove roots; new scene roots
// they create are destroyed as well.
void World::clearScene() {
    while (!roots_.empty()) destroyObjectNow(*roots_.front());
}

void World::clearAll() {
    clearScene();
    while (!persistent_.empty()) destroyObjectNow(*persistent_.front());
    destroys_.clear();
    pendingStart_.clear();
}

void World::forEachObject(const std::function<void(GameObject&)>& fn, bool activeOnly) const {
    findFirst([&fn](GameObject& o) {
        fn(o);
        return false;
    }, activeOnly);
}

GameObject* World::findFirst(const std::function<bool(GameObject&)>& match, bool activeOnly) const {
    // Depth first in scene order, without recursion: a child may be added
    // to the object being visited, so children are read by index.
    struct Step {
        const std::vector<std::unique_ptr<GameObject>>* list;
        std::size_t next;
    };
    // The top of the stack is walked first, so scene roots come before persistent ones.
    std::vector<Step> stack{{&persistent_, 0}, {&roots_, 0}};
    while (!stack.empty()) {
        Step& top = stack.back();
        if (top.next >= top.list->size()) {
            stack.pop_back();
            continue;
        }
        // Advanced before match and push_back: growing the stack may reallocate it and leave top
        // dangling.
        GameObject& o = *(*top.list)[top.next++];
        if (activeOnly && !o.activeInHierarchy_) continue;
        if (match(o)) return &o;
        stack.push_back({&o.children_, 0});
    }
    return nullptr;
}

GameObject* World::find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        // A path from a root: "Root/Child/Grandchild".
        std::string_view rest = nameOrPath;
        if (rest.front() == '/') rest.remove_prefix(1);
        const auto slash = rest.find('/');
        const std::string_view rootName = rest.substr(0, slash);
        // For "Root/Child/Grandchild" the root name is "Root" and Transform::find gets
        // "Child/Grandchild". If that fails, the next root of the same name is tried.
        auto tryRoots = [&](const auto& list) -> GameObject* {
            for (const auto& r : list) {
                if (r->name() != rootName || !r->activeInHierarchy_) continue;
                if (slash == std::string_view::npos) return r.get();
                Transform* t = r->transform().find(rest.substr(slash + 1));
                if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
            }
            return nullptr;
        };
        if (auto* o = tryRoots(roots_)) return o;
        return tryRoots(persistent_);
    }
    return findFirst([nameOrPath](GameObject& o) { return o.name() == nameOrPath; }, true);
}

GameObject* World::findWithTag(std::string_view tag) const {
    return findFirst([tag](GameObject& o) { return o.tag() == tag; }, true);
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.tag() == tag) out.push_back(&o);
    }, true);
    return out;
}

GameObject* World::findByInstanceId(std::uint64_t id) const {
    auto* o = dynamic_cast<GameObject*>(Object::find(id));
    // The id lookup takes no world, so an object of another one must be ruled out here.
    return o && &o->world() == this ? o : nullptr;
}

GameObject* World::findByFileId(std::string_view id) const {
    return findFirst([id](GameObject& o) { return o.fileId() == id; }, false);
}

std::vector<Component*> World::componentsOfType(const TypeInfo& type, bool activeOnly) const {
    std::vector<Component*> out;
    forEachObject([&](GameObject& o) {
        for (const auto& c : o.components_) {
            // Exact type only: components of a derived type do not match.
            if (&c->type() != &type) continue;
            if (activeOnly) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (b && !b->enabled()) continue;
            }
            out.push_back(c.get());
        }
    }, activeOnly);
    return out;
}

} // namespace fl
