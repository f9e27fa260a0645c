/*
 * Writes live objects as scene JSON in two passes over the same trees. The first gives every
 * object an id, the second builds the JSON and looks those ids up. They are separate because a
 * field may refer to an object that comes later in the tree, whose id must be known by then. Each
 * entry point makes a fresh Writer, so ids are unique only within one document.
 */
#include "platform/scene/SceneWriter.h"

#include "platform/core/World.h"
#include "platform/reflect/Registry.h"

#include <set>
#include <unordered_map>

namespace fl {
namespace {

class Writer : public WriteContext {
public:
    // Gives every object of the written trees an id, keeping file ids where
    // they are unique.
    void name(const GameObject& o) {
        std::string id = o.fileId();
        // With two objects of file id "door", the second one, say with instance id 57, becomes
        // "o57".
        if (id.empty() || used_.count(id)) id = "o" + std::to_string(o.instanceId());
        used_.insert(id);
        ids_[&o] = id;
        for (const auto& c : o.children()) name(*c);
    }

    std::string refOf(const GameObject& o) override {
        auto it = ids_.find(&o);
        if (it != ids_.end()) return "@" + it->second;
        return "#" + std::to_string(o.instanceId());
    }

    Json object(const GameObject& o) {
        Json j = Json::object();
        // at() throws for an object name() has not visited, so the whole tree must be named first.
        j["id"] = ids_.at(&o);
        j["name"] = o.name();
        // Defaults are left out: an active "Untagged" object on layer 0 gets none of these three
        // keys.
        if (o.tag() != "Untagged") j["tag"] = o.tag();
        if (o.layer() != 0) j["layer"] = o.layer();
        if (!o.activeSelf()) j["active"] = false;
        const Transform& t = o.transform();
        Json tr = Json::object();
        tr["position"] = FieldCodec<Vec3>::write(t.localPosition(), *this);
        tr["rotation"] = FieldCodec<Vec3>::write(t.localEulerAngles(), *this);
        tr["scale"] = FieldCodec<Vec3>::write(t.localScale(), *this);
        j["transform"] = tr;
        Json comps = Json::array();
        for (const auto& c : o.components()) {
            if (!c->type().create) continue; // the Transform
            Json cj = Json::object();
            cj["type"] = c->type().name;
            if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) cj["enabled"] = false;
            // Fields share this JSON object with "type" and "enabled", so no field may use those
            // names.
            for (const auto& f : c->type().fields) cj[f.name] = f.get(c.get(), *this);
            comps.push_back(std::move(cj));
        }
        if (!comps.empty()) j["components"] = std::move(comps);
        Json children = Json::array();
        for (const auto& c : o.children()) children.push_back(object(*c));
        if (!children.empty()) j["children"] = std::move(children);
        return j;
    }

private:
    std::unordered_map<const GameObject*, std::string> ids_;
    std::set<std::string> used_;
};

} // namespace

Json writeScene(const World& world, const std::string& sceneName, const Json& settings) {
    Writer w;
    for (const auto& r : world.roots()) w.name(*r);
    Json doc = Json::object();
    doc["name"] = sceneName;
    if (!settings.empty()) doc["settings"] = settings;
    Json objects = Json::array();
    for (const auto& r : world.roots()) objects.push_back(w.object(*r));
    doc["objects"] = std::move(objects);
    return doc;
}

Json writeObject(const GameObject& object) {
    Writer w;
    w.name(object);
    return w.object(object);
}

} // namespace fl
