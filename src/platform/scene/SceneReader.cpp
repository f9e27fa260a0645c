/*
 * Turns scene and prefab JSON into detached object trees, reporting the first error with its file
 * and a path into the document. A Builder does one load in two passes: object creates the objects,
 * components and ids recursively and queues the field values, then assignFields sets them. The
 * split lets a field refer to an object that appears later in the file. Queued entries point into
 * the JSON, so every document used must stay alive and unchanged until the second pass ends.
 */
#include "platform/scene/SceneReader.h"

#include "platform/core/World.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Prefab.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

namespace fl {

bool SceneReader::readFile(const std::string& path, Json& out, std::string& error) {
    // Looked at before it is opened: a folder would read as an empty text,
    // and opening a pipe would wait for a writer that may never come.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = printable(path) + ": cannot read the file: it does not exist";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = printable(path) + ": cannot read the file: it is not a regular file";
        return false;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // When the size cannot be had, the check is skipped and opening the file decides. The shift
    // turns bytes into MiB for the message: 8388608 >> 20 is 8.
    if (!ec && size > kMaxFileBytes) {
        error = printable(path) + ": cannot read the file: larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = printable(path) + ": cannot read the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string reason;
    if (!parseJson(text.str(), out, reason)) {
        error = printable(path) + ":" + reason;
        return false;
    }
    return true;
}

namespace {

// Shortens the label used in messages: "scenes/Main.scene.json" becomes "Main.scene.json", and a
// path without a slash stays as it is.
std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The ids that can see each other: those of one scene file, or of one prefab instance. The
// pointers do not own; the objects belong to the tree under construction.
struct Scope {
    std::unordered_map<std::string, GameObject*> ids;
};

// One component's field values, waiting for the second pass. The spec points into the source
// document, the label names the file for error messages, and the scope decides where an "@id" in
// these values is looked up.
struct PendingFields {
    Component* component;
    const Json* spec;
    std::string pointer;
    std::string label;
    Scope* scope;
};

const std::set<std::string> kObjectKeys = {"id", "name", "tag", "layer", "active", "transform", "components",
                                           "children", "prefab", "overrides"};
// In an override body these keys change the object itself; any other key is taken as the type name
// of a component.
const std::set<std::string> kOverrideObjectKeys = {"name", "tag", "layer", "active", "transform"};

// State for a single load. After object or assignFields fails, the reason is in error and the load
// is given up as a whole.
class Builder : public LoadContext {
public:
    Builder(World& world, PrefabLibrary& prefabs, std::string label)
        : world_(world), prefabs_(prefabs), label_(std::move(label)) {}

    std::string error;

    // Builds one object with everything below it, or returns null with error set. Unknown keys are
    // errors, so a misspelt one cannot pass unnoticed.
    std::unique_ptr<GameObject> object(const Json& spec, const std::string& ptr, Scope& scope) {
        if (!spec.is_object()) return fail(ptr, "an object must be a JSON object");
        // Prefabs that include each other several times multiply: the
        // budget ends such a load before it eats the machine.
        if (++objects_ > SceneReader::kMaxObjectsPerLoad)
            return fail(ptr, "more than " + std::to_string(SceneReader::kMaxObjectsPerLoad) +
                                 " objects in one load (prefabs that include each other too often?)");
        for (auto& [key, value] : spec.items()) {
            (void)value;
            if (!kObjectKeys.count(key)) return fail(ptr, "unknown key '" + key + "'");
        }
        std::unique_ptr<GameObject> o;
        if (spec.contains("prefab")) {
            o = prefabInstance(spec, ptr, scope);
        } else {
            if (spec.contains("overrides")) return fail(ptr + "/overrides", "overrides belong to a prefab instance");
            std::string name;
            if (!text(spec, "name", ptr, name, "GameObject")) return nullptr;
            o = world_.makeDetached(name);
        }
        if (!o) return nullptr;
        // For a prefab instance this runs after its overrides, so a name or layer written beside
        // "prefab" wins over the same key overridden at the empty path.
        if (!objectProps(spec, ptr, *o)) return nullptr;
        if (spec.contains("id")) {
            const Json& id = spec["id"];
            if (!id.is_string() || id.get<std::string>().empty()) return fail(ptr + "/id", "an id is a non-empty text");
            const std::string s = id.get<std::string>();
            if (scope.ids.count(s)) return fail(ptr + "/id", "duplicate id '" + s + "'");
            // The id goes into the scope of the file that holds this entry. An instance's root can
            // thus be known by one id inside its prefab and by another outside it.
            scope.ids[s] = o.get();
            o->setFileId(s);
        }
        // On an instance, components listed here are added to those the prefab brought.
        if (!components(spec, ptr, *o, scope)) return nullptr;
        if (spec.contains("children")) {
            const Json& children = spec["children"];
            if (!children.is_array()) return fail(ptr + "/children", "expected an array");
            for (std::size_t i = 0; i < children.size(); ++i) {
                // Children share their parent's scope, so an id must be unique in the whole file
                // and not only among siblings.
                auto child = object(children[i], ptr + "/children/" + std::to_string(i), scope);
                if (!child) return nullptr;
                o->adoptChild(std::move(child));
            }
        }
        return o;
    }

    // The second pass, to be run once all objects exist. Entries are set in the order they were
    // queued: a prefab's own values come before the overrides of its instance, so the override is
    // the value that remains.
    bool assignFields() {
        for (auto& p : pending_) {
            // Set before any field, because the field code gets this builder as its context and
            // resolveObject searches the current scope.
            current_ = p.scope;
            const TypeInfo& type = p.component->type();
            for (auto& [key, value] : p.spec->items()) {
                // These two were used up in the first pass, to pick the component and to switch it
                // on or off.
                if (key == "type" || key == "enabled") continue;
                const FieldInfo* f = type.findField(key);
                const std::string where = p.label + ": " + p.pointer + "/" + key;
                if (!f) {
                    error = printable(p.label + ": " + p.pointer + ": unknown field '" + key + "' of " + type.name);
                    return false;
                }
                std::string reason;
                if (!f->set(p.component, value, *this, reason)) {
                    error = printable(where + ": " + reason);
                    return false;
                }
            }
        }
        return true;
    }

    // Finds the object a field refers to: "@door" is looked up among the ids of the current scope,
    // "#42" among the instances of the world. A lone "@" or "#" falls through to the last error.
    // Null comes with the reason in e.
    GameObject* resolveObject(const std::string& ref, std::string& e) override {
        if (ref.size() > 1 && ref[0] == '@') {
            auto it = current_->ids.find(ref.substr(1));
            if (it != current_->ids.end()) return it->second;
            e = "reference to a missing id '" + ref.substr(1) + "'";
            return nullptr;
        }
        if (ref.size() > 1 && ref[0] == '#') {
            std::uint64_t id = 0;
            try {
                // Throws when there are no leading digits or the number is too large; both become
                // an ordinary load error.
                id = std::stoull(ref.substr(1));
            } catch (const std::exception&) {
                e = "bad instance reference '" + ref + "'";
                return nullptr;
            }
            if (GameObject* o = world_.findByInstanceId(id)) return o;
            e = "the object " + ref + " no longer exists";
            return nullptr;
        }
        e = "a reference is \"@id\" or null, not '" + ref + "'";
        return nullptr;
    }

    // Asking the library parses the file too, so a field that names a missing or unreadable prefab
    // fails the load and not a later spawn.
    bool checkPrefab(const std::string& name, std::string& e) override { return prefabs_.get(name, e) != nullptr; }

    // Each scope has its own allocation, as queued fields keep pointers to scopes while this
    // vector grows.
    Scope& newScope() {
        scopes_.push_back(std::make_unique<Scope>());
        return *scopes_.back();
    }

private:
    // Returning nullptr lets functions that give a unique_ptr write "return fail(...)"; those that
    // give a bool return false themselves. An empty pointer is shown as "/", the root of the
    // document.
    std::nullptr_t fail(const std::string& ptr, const std::string& why) {
        error = printable(label_ + ": " + (ptr.empty() ? "/" : ptr) + ": " + why);
        return nullptr;
    }

    // The default stands in only for a missing key; a value of the wrong type is an error.
    bool text(const Json& spec, const char* key, const std::string& ptr, std::string& out, const char* def) {
        if (!spec.contains(key)) { out = def; return true; }
        if (!spec[key].is_string()) { fail(ptr + "/" + key, "expected a text"); return false; }
        out = spec[key].get<std::string>();
        return true;
    }

    // Touches only the keys that are present, which is why plain objects, prefab instances and
    // override bodies can all use it.
    bool objectProps(const Json& spec, const std::string& ptr, GameObject& o) {
        if (spec.contains("name")) {
            if (!spec["name"].is_string()) { fail(ptr + "/name", "expected a text"); return false; }
            o.setName(spec["name"].get<std::string>());
        }
        if (spec.contains("tag")) {
            if (!spec["tag"].is_string()) { fail(ptr + "/tag", "expected a text"); return false; }
            o.setTag(spec["tag"].get<std::string>());
        }
        if (spec.contains("layer")) {
            const Json& l = spec["layer"];
            // Accepts 0 and 31 and refuses -1, 32 and 3.0, the last because it is parsed as a
            // floating-point number. The range is checked in 64 bits, before the value is narrowed
            // to int.
            if (!l.is_number_integer() || l.get<std::int64_t>() < 0 || l.get<std::int64_t>() > 31 ||
                (l.is_number_unsigned() && l.get<std::uint64_t>() > 31)) {
                fail(ptr + "/layer", "a layer is a whole number 0..31");
                return false;
            }
            o.setLayer(l.get<int>());
        }
        if (spec.contains("active")) {
            if (!spec["active"].is_boolean()) { fail(ptr + "/active", "expected true or false"); return false; }
            o.setActive(spec["active"].get<bool>());
        }
        if (spec.contains("transform") && !transform(spec["transform"], ptr + "/transform", o.transform())) return false;
        return true;
    }

    // Values are local to the parent, with rotation given as Euler angles. A part that is left out
    // keeps its value, so an override of the position alone leaves the prefab's rotation and
    // scale.
    bool transform(const Json& t, const std::string& ptr, Transform& tr) {
        if (!t.is_object()) { fail(ptr, "expected an object"); return false; }
        std::string reason;
        for (auto& [key, value] : t.items()) {
            Vec3 v;
            if (key != "position" && key != "rotation" && key != "scale") {
                fail(ptr, "unknown key '" + key + "'");
                return false;
            }
            if (!FieldCodec<Vec3>::read(value, v, *this, reason)) {
                fail(ptr + "/" + key, reason);
                return false;
            }
            if (key == "position") tr.setLocalPosition(v);
            else if (key == "rotation") tr.setLocalEulerAngles(v);
            else tr.setLocalScale(v);
        }
        return true;
    }

    // Creates the components in file order and queues their fields. Nothing but the enabled flag
    // is set here, since the other values may refer to objects not yet built.
    bool components(const Json& spec, const std::string& ptr, GameObject& o, Scope& scope) {
        if (!spec.contains("components")) return true;
        const Json& list = spec["components"];
        if (!list.is_array()) { fail(ptr + "/components", "expected an array"); return false; }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string cptr = ptr + "/components/" + std::to_string(i);
            const Json& c = list[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                fail(cptr, "a component is an object with a \"type\"");
                return false;
            }
            const std::string typeName = c["type"].get<std::string>();
            if (typeName == "Transform") {
                fail(cptr, "the transform is set under \"transform\", not as a component");
                return false;
            }
            const TypeInfo* type = Registry::global().find(typeName);
            if (!type) { fail(cptr, "unknown component type '" + typeName + "'"); return false; }
            if (!type->create) { fail(cptr, "component type '" + typeName + "' cannot be created from a file"); return false; }
            Component& comp = o.addComponent(*type);
            if (c.contains("enabled")) {
                // Only a Behaviour has the flag. The cast gives null for other components, which
                // also picks the message below.
                auto* b = dynamic_cast<Behaviour*>(&comp);
                if (!c["enabled"].is_boolean() || !b) {
                    fail(cptr + "/enabled", b ? "expected true or false" : typeName + " has no enabled flag");
                    return false;
                }
                b->setEnabled(c["enabled"].get<bool>());
            }
            // The label is copied because label_ changes while a nested prefab is built.
            pending_.push_back({&comp, &c, cptr, label_, &scope});
        }
        return true;
    }

    // Builds the prefab's object in a new scope, then applies the instance's overrides. Two
    // instances of one prefab can therefore use the same ids without a clash.
    std::unique_ptr<GameObject> prefabInstance(const Json& spec, const std::string& ptr, Scope& outer) {
        if (!spec["prefab"].is_string()) return fail(ptr + "/prefab", "expected a prefab name");
        const std::string name = spec["prefab"].get<std::string>();
        // The set holds the prefabs being built around this point. A within B within A is refused,
        // while two A side by side pass, because the name is removed once its object is done.
        if (stack_.count(name)) return fail(ptr + "/prefab", "prefab '" + name + "' contains itself");
        std::string why;
        const Json* doc = prefabs_.get(name, why);
        if (!doc) return fail(ptr + "/prefab", why);
        if (!doc->is_object() || !doc->contains("object")) return fail(ptr + "/prefab", name + ".prefab.json has no \"object\"");
        // The prefab's own ids live in a scope of their own.
        Scope& inner = newScope();
        const std::string outerLabel = label_;
        // Errors inside the prefab name its own file and count from "/object"; the outer label
        // returns before the overrides, which belong to the outer file.
        label_ = name + ".prefab.json";
        stack_.insert(name);
        auto root = object((*doc)["object"], "/object", inner);
        stack_.erase(name);
        label_ = outerLabel;
        if (!root) return nullptr;
        if (spec.contains("overrides") && !overrides(spec["overrides"], ptr + "/overrides", *root, name, outer))
            return nullptr;
        return root;
    }

    // Each key is a path from the instance's root, the empty one meaning the root itself. Object
    // keys are gathered into props and applied together, while component values join the queue
    // behind the prefab's own.
    bool overrides(const Json& ov, const std::string& ptr, GameObject& root, const std::string& prefab, Scope& outer) {
        if (!ov.is_object()) { fail(ptr, "expected an object of path -> overrides"); return false; }
        for (auto& [path, body] : ov.items()) {
            const std::string optr = ptr + "/" + path;
            GameObject* target = &root;
            if (!path.empty()) {
                Transform* t = root.transform().find(path);
                if (!t) { fail(optr, "no object '" + path + "' in prefab " + prefab); return false; }
                target = &t->gameObject();
            }
            if (!body.is_object()) { fail(optr, "expected an object"); return false; }
            Json props = Json::object();
            for (auto& [key, value] : body.items()) {
                if (kOverrideObjectKeys.count(key)) { props[key] = value; continue; }
                const TypeInfo* type = Registry::global().find(key);
                Component* comp = nullptr;
                if (type)
                    for (const auto& c : target->components())
                        if (&c->type() == type) { comp = c.get(); break; }
                if (!comp) { fail(optr + "/" + key, "object '" + target->name() + "' of prefab " + prefab + " has no " + key); return false; }
                if (!value.is_object()) { fail(optr + "/" + key, "expected an object of field values"); return false; }
                if (value.contains("enabled")) {
                    auto* b = dynamic_cast<Behaviour*>(comp);
                    if (!b || !value["enabled"].is_boolean()) { fail(optr + "/" + key + "/enabled", "expected true or false"); return false; }
                    b->setEnabled(value["enabled"].get<bool>());
                }
                // Queued with the outer scope, so an "@id" in an override names an object of the
                // file holding the instance and not one inside the prefab.
                pending_.push_back({comp, &value, optr + "/" + key, label_, &outer});
            }
            if (!objectProps(props, optr, *target)) return false;
        }
        return true;
    }

    World& world_;
    PrefabLibrary& prefabs_;
    std::string label_;
    std::vector<PendingFields> pending_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    // Names of the prefabs now being expanded, used to detect a prefab that contains itself.
    std::set<std::string> stack_;
    // Null until assignFields picks a scope; references can be resolved only during that pass.
    Scope* current_ = nullptr;
    std::size_t objects_ = 0;
};

} // namespace

// Checks the top level strictly, then builds all the roots. On failure the objects made so far are
// destroyed with the local list, and the caller's roots stay as they were.
bool SceneReader::buildScene(const Json& doc, const std::string& label, std::vector<std::unique_ptr<GameObject>>& roots,
                             std::string& error) {
    const std::string file = baseName(label);
    if (!doc.is_object()) {
        error = file + ": /: a scene is a JSON object";
        return false;
    }
    for (auto& [key, value] : doc.items()) {
        (void)value;
        if (key != "objects" && key != "name" && key != "settings") {
            error = printable(file + ": /" + key + ": unknown key '" + key + "'");
            return false;
        }
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        error = file + ": /objects: a scene needs an \"objects\" array";
        return false;
    }
    if (doc.contains("settings") && !doc["settings"].is_object()) {
        error = file + ": /settings: expected an object";
        return false;
    }
    Builder b(world_, prefabs_, file);
    // One scope serves all the roots, so fields may refer from one root's tree to another's.
    Scope& scope = b.newScope();
    std::vector<std::unique_ptr<GameObject>> built;
    const Json& objects = doc["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto o = b.object(objects[i], "/objects/" + std::to_string(i), scope);
        if (!o) {
            error = b.error;
            return false;
        }
        built.push_back(std::move(o));
    }
    if (!b.assignFields()) {
        error = b.error;
        return false;
    }
    roots = std::move(built);
    return true;
}

// Wraps the name as {"prefab": name}, so a spawned prefab passes the same checks as an instance
// inside a scene. The local document is enough, because the fields are set before buildObject
// returns.
std::unique_ptr<GameObject> SceneReader::buildPrefab(const std::string& name, std::string& error) {
    Json spec = Json::object();
    spec["prefab"] = name;
    return buildObject(spec, name, error);
}

// Each call has its own Builder, and so a fresh object budget and fresh ids. The starting path is
// empty, which makes errors read like "/components/0". A tree whose fields cannot be set is
// destroyed here and never reaches the caller.
std::unique_ptr<GameObject> SceneReader::buildObject(const Json& object, const std::string& label, std::string& error) {
    Builder b(world_, prefabs_, label);
    Scope& scope = b.newScope();
    auto o = b.object(object, "", scope);
    if (!o || !b.assignFields()) {
        error = b.error;
        return nullptr;
    }
    return o;
}

} // namespace fl
