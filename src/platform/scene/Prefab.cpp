/*
 * Spawns live objects from prefab files or from existing objects, and converts prefab fields to
 * and from JSON. Each instantiate overload first gets a detached tree from a SceneReader, by way
 * of build or cloneOf, then hands it to place, which poses it and gives it to the current world.
 * The prefab library behind this belongs to the engine's scene manager; it parses a file at the
 * first request and answers later ones from its cache.
 */
#include "platform/scene/Prefab.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/SceneWriter.h"

namespace fl {

bool FieldCodec<PrefabRef>::read(const Json& j, PrefabRef& v, LoadContext& c, std::string& e) {
    if (j.is_null()) { v = {}; return true; }
    if (!j.is_string()) { e = "expected a prefab name"; return false; }
    std::string name = j.get<std::string>();
    // The prefix is optional: "prefab:Door" and "Door" both end up as "Door", and a bare "prefab:"
    // counts as unset.
    if (name.rfind("prefab:", 0) == 0) name = name.substr(7);
    if (name.empty()) { v = {}; return true; }
    if (!c.checkPrefab(name, e)) return false;
    v.name = std::move(name);
    return true;
}

Json FieldCodec<PrefabRef>::write(const PrefabRef& v, WriteContext&) {
    if (v.empty()) return nullptr;
    return "prefab:" + v.name;
}

const Json* PrefabLibrary::get(const std::string& name, std::string& error) {
    // A failed read is not stored, so a later call tries the file again.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second.get();
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        error = "bad prefab name '" + name + "'";
        return nullptr;
    }
    auto doc = std::make_shared<Json>();
    if (!SceneReader::readFile(dir_ + "/" + name + ".prefab.json", *doc, error)) {
        error = "unknown prefab '" + name + "' (" + error + ")";
        return nullptr;
    }
    cache_[name] = doc;
    return doc.get();
}

namespace {

GameObject* place(std::unique_ptr<GameObject> o, const Vec3* position, const Quat* rotation, Transform* parent) {
    if (!o) return nullptr;
    // Moving the unique_ptr leaves the object where it is, so this reference outlives the moves
    // below.
    GameObject& ref = *o;
    World& world = Engine::current().world();
    // Pose first, so awake and onEnable see where the object stands.
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(o));
    if (position) {
        // World pose relative to the parent it will have.
        const Quat pr = parent ? parent->rotation() : Quat(1, 0, 0, 0);
        const Vec3 local = parent ? parent->inverseTransformPoint(*position) : *position;
        ref.transform().setLocalPosition(local);
        // World rotation is parent times local, hence the inverse: under a parent turned 90
        // degrees about Y, a wanted world turn of the same 90 degrees gives a local rotation of
        // identity.
        ref.transform().setLocalRotation(parent ? glm::inverse(pr) * *rotation : *rotation);
    }
    world.adopt(std::move(one), parent);
    return &ref;
}

// The prefab built in the current world, or null (logged).
std::unique_ptr<GameObject> build(const PrefabRef& prefab) {
    Engine& e = Engine::current();
    SceneReader reader(e.world(), e.scenes().prefabs());
    std::string error;
    auto o = reader.buildPrefab(prefab.name, error);
    if (!o) log::error("cannot instantiate prefab '", prefab.name, "': ", error);
    return o;
}

// A copy of `original` built in the current world, or null (logged).
std::unique_ptr<GameObject> cloneOf(const GameObject& original) {
    Engine& e = Engine::current();
    SceneReader reader(e.world(), e.scenes().prefabs());
    std::string error;
    // The copy is a round trip through JSON. The temporary document lives until the call returns,
    // which the reader needs because its queued fields point into it.
    auto o = reader.buildObject(writeObject(original), original.name(), error);
    if (!o) log::error("cannot copy ", original.path(), ": ", error);
    return o;
}

} // namespace

GameObject* instantiate(const PrefabRef& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    return place(build(prefab), &position, &rotation, parent);
}

GameObject* instantiate(const PrefabRef& prefab, Transform* parent) {
    return place(build(prefab), nullptr, nullptr, parent);
}

GameObject* instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    return place(cloneOf(original), &position, &rotation, parent);
}

GameObject* instantiate(const GameObject& original, Transform* parent) {
    return place(cloneOf(original), nullptr, nullptr, parent);
}

} // namespace fl
