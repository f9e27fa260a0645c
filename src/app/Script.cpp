/*
 * Runs timed test actions against a live engine. loadJson checks the whole document against the
 * type registry and keeps each action with its JSON; runDue, called once at the start of a frame,
 * passes those that are due to run, which finds the target and acts on it. What can be known
 * without a world is refused at load, and run reads the JSON relying on those checks. What depends
 * on the world, such as a missing object, goes through fail, which counts it and lets the script
 * continue. Values are read and written through the registered field codecs.
 */
#include "app/Script.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ScriptInput.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"

#include <map>
#include <set>

namespace app {
using namespace fl;

namespace {

// A kind has to appear here, in the table of keysOf and as a branch in Script::run. One that is
// listed here but missing in the table would make keysOf throw.
const std::set<std::string> kKinds = {"button", "axis", "key", "click", "call", "set",
                                      "activate", "move", "dump", "quit"};
// Accepted on actions of each kind, even where the kind makes no use of them: "index" on a quit
// passes the key check.
const std::set<std::string> kCommon = {"at", "clock", "do", "object", "component", "index", "static"};

// Context for "set" values that refer to objects or prefabs. Object texts are resolved with the
// same selectors as action targets, and a reference that finds nothing sets error and returns
// null.
struct NoRefs : LoadContext {
    GameObject* resolveObject(const std::string& ref, std::string& error) override {
        // Without a running engine there is no world to search, so the reference ends in the error
        // below.
        if (Engine::has()) {
            if (ref.size() > 1 && ref[0] == '@') {
                if (GameObject* o = findObjectForScript(Engine::current(), ref)) return o;
            } else if (GameObject* o = findObjectForScript(Engine::current(), ref)) {
                return o;
            }
        }
        error = "no object '" + ref + "'";
        return nullptr;
    }
    bool checkPrefab(const std::string& name, std::string& error) override {
        return Engine::current().scenes().prefabs().get(name, error) != nullptr;
    }
};

// Writes object references in dumps. An object with file id 17 becomes @17, a form that
// findObjectForScript takes back; one without an id is written as its path.
struct PlainWriter : WriteContext {
    std::string refOf(const GameObject& o) override { return o.fileId().empty() ? o.path() : "@" + o.fileId(); }
};

// Keys each kind may carry besides the common ones, and those it needs.
struct KindKeys {
    std::set<std::string> allowed;
    std::set<std::string> required;
};

// Call it only with a kind found in kKinds, since at() throws for others. Each required key is
// also listed as allowed, because loadJson tests the two sets separately and would otherwise call
// a required key unknown.
const KindKeys& keysOf(const std::string& kind) {
    static const std::map<std::string, KindKeys> table = {
        {"button", {{"name", "state"}, {"name", "state"}}},
        {"axis", {{"name", "value"}, {"name", "value"}}},
        {"key", {{"key", "state"}, {"key", "state"}}},
        {"click", {{}, {}}},
        {"call", {{"op", "args"}, {"op"}}},
        {"set", {{"field", "value"}, {"field", "value"}}},
        {"activate", {{"active"}, {"active"}}},
        {"move", {{"position"}, {"position"}}},
        {"dump", {{"fields"}, {}}},
        {"quit", {{}, {}}},
    };
    return table.at(kind);
}

} // namespace

// Finds an object by "@id" or by path, or returns null. For /Level/Door/Handle the leading slash
// is dropped, Level is matched against the root names, and Door/Handle is looked up below that
// root.
GameObject* findObjectForScript(Engine& engine, const std::string& selector) {
    World& world = engine.world();
    // A lone "@" has no id after it and is treated as an ordinary name.
    if (selector.size() > 1 && selector[0] == '@') return world.findByFileId(selector.substr(1));
    std::string_view rest = selector;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    const auto slash = rest.find('/');
    const std::string_view rootName = rest.substr(0, slash);
    auto search = [&](std::span<const std::unique_ptr<GameObject>> roots) -> GameObject* {
        for (const auto& r : roots) {
            // Several roots may share a name. If the child path is not found under one of them,
            // the search goes on to the next instead of giving up.
            if (r->name() != rootName) continue;
            if (slash == std::string_view::npos) return r.get();
            if (Transform* t = r->transform().find(rest.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    };
    // The world's own roots win over persistent ones with the same path.
    if (GameObject* o = search(world.roots())) return o;
    return search(world.persistentRoots());
}

// Reads the named fields, or all registered ones when the list is empty. A null result marks
// failure with the reason in error; success is an object, possibly empty, so the caller can tell
// the two apart with is_null().
Json dumpComponent(const Component& c, const std::vector<std::string>& fields, std::string& error) {
    PlainWriter w;
    Json values = Json::object();
    const TypeInfo& type = c.type();
    if (fields.empty()) {
        for (const auto& f : type.fields) values[f.name] = f.get(&c, w);
        if (auto* b = dynamic_cast<const Behaviour*>(&c)) values["enabled"] = b->enabled();
        return values;
    }
    for (const auto& name : fields) {
        if (name == "enabled") {
            // On a component that is not a behaviour this falls through to the ordinary lookup,
            // which either finds a registered field of that name or reports the error.
            if (auto* b = dynamic_cast<const Behaviour*>(&c)) { values["enabled"] = b->enabled(); continue; }
        }
        const FieldInfo* f = type.findField(name);
        if (!f) {
            error = type.name + " has no field '" + name + "'";
            return nullptr;
        }
        values[name] = f->get(&c, w);
    }
    return values;
}

bool Script::load(const std::string& path, std::string& error) {
    Json doc;
    if (!SceneReader::readFile(path, doc, error)) return false;
    // Messages carry just the file name: tests/door.json is labelled door.json, and a path without
    // a slash is kept whole.
    const auto slash = path.find_last_of('/');
    return loadJson(doc, slash == std::string::npos ? path : path.substr(slash + 1), error);
}

// Stops at the first problem and names its place, as in "door.json: /actions/2/at: expected
// seconds, 0 or more". Actions are appended as they pass, so after a failure the ones before the
// bad entry are still in actions_ and the script should not be run.
bool Script::loadJson(const Json& doc, const std::string& label, std::string& error) {
    label_ = label;
    auto bad = [&](const std::string& ptr, const std::string& why) {
        error = label + ": " + ptr + ": " + why;
        return false;
    };
    if (!doc.is_object() || !doc.contains("actions") || !doc["actions"].is_array())
        return bad("/", "a script is {\"actions\": [...]}");
    for (auto& [k, v] : doc.items()) {
        (void)v;
        // Unknown keys are errors, here and in each action, so that a misspelt key is not silently
        // ignored.
        if (k != "actions") return bad("/" + k, "unknown key '" + k + "'");
    }
    const Json& list = doc["actions"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string ptr = "/actions/" + std::to_string(i);
        const Json& a = list[i];
        if (!a.is_object()) return bad(ptr, "an action is an object");
        if (!a.contains("do") || !a["do"].is_string()) return bad(ptr, "an action needs \"do\"");
        const std::string kind = a["do"].get<std::string>();
        // Must precede keysOf, which throws for a kind it does not know.
        if (!kKinds.count(kind)) return bad(ptr + "/do", "unknown action kind '" + kind + "'");
        const KindKeys& keys = keysOf(kind);
        for (auto& [k, v] : a.items()) {
            (void)v;
            if (!kCommon.count(k) && !keys.allowed.count(k)) return bad(ptr + "/" + k, "unknown key '" + k + "' for " + kind);
        }
        for (const auto& k : keys.required)
            if (!a.contains(k)) return bad(ptr, kind + " needs \"" + k + "\"");
        ScriptAction action;
        action.index = i;
        action.kind = kind;
        // The whole action is kept, and run reads its values without checking their JSON types
        // again. A key that run starts to read therefore needs its check in this function.
        action.spec = a;
        if (a.contains("at")) {
            if (!a["at"].is_number() || a["at"].get<double>() < 0) return bad(ptr + "/at", "expected seconds, 0 or more");
            action.at = a["at"].get<double>();
        }
        if (a.contains("clock")) {
            const Json& c = a["clock"];
            if (!c.is_string() || (c != "real" && c != "game")) return bad(ptr + "/clock", "expected \"real\" or \"game\"");
            action.gameClock = c == "game";
        }
        // Targets: checked as far as they can be before anything runs.
        const TypeInfo* type = nullptr;
        if (a.contains("component")) {
            if (!a["component"].is_string()) return bad(ptr + "/component", "expected a type name");
            // The type found here serves the checks only; it is not stored, and run looks it up
            // again by name.
            type = Registry::global().find(a["component"].get<std::string>());
            if (!type) return bad(ptr + "/component", "unknown component type '" + a["component"].get<std::string>() + "'");
        }
        const StaticInfo* stat = nullptr;
        if (a.contains("static")) {
            if (!a["static"].is_string()) return bad(ptr + "/static", "expected a registry name");
            stat = Registry::global().findStatic(a["static"].get<std::string>());
            if (!stat) return bad(ptr + "/static", "unknown static registry '" + a["static"].get<std::string>() + "'");
        }
        if (a.contains("object") && !a["object"].is_string()) return bad(ptr + "/object", "expected a path or \"@id\"");
        if (a.contains("index") && (!a["index"].is_number_integer() || a["index"].get<int>() < 0))
            return bad(ptr + "/index", "expected a whole number, 0 or more");
        const bool needsTarget = kind == "call" || kind == "set" || kind == "activate" || kind == "move" ||
                                 kind == "dump" || kind == "click";
        // A dump can do with any of the three targets, while the next check is stricter for kinds
        // that act on an object.
        if (needsTarget && !a.contains("object") && !type && !stat) return bad(ptr, kind + " needs \"object\", \"component\" or \"static\"");
        // A static registry has no object behind it, and run uses the object pointer for these
        // kinds without testing it. A component type is enough, because run takes the object from
        // the component it finds.
        if ((kind == "activate" || kind == "move" || kind == "click") && !a.contains("object") && !type)
            return bad(ptr, kind + " needs an object");
        if (kind == "call") {
            if (!a["op"].is_string()) return bad(ptr + "/op", "expected an operation name");
            if (stat) return bad(ptr + "/static", "static registries have fields, not operations");
            // The operation can be checked only when a type is named. With just an object, its
            // components are unknown until the action runs.
            if (type && !type->findOp(a["op"].get<std::string>()))
                return bad(ptr + "/op", type->name + " has no operation '" + a["op"].get<std::string>() + "'");
            if (a.contains("args") && !a["args"].is_array()) return bad(ptr + "/args", "expected an array");
        }
        if (kind == "set") {
            if (!a["field"].is_string()) return bad(ptr + "/field", "expected a field name");
            const std::string f = a["field"].get<std::string>();
            if (stat && !stat->findField(f)) return bad(ptr + "/field", stat->name + " has no field '" + f + "'");
            // "enabled" is let through for each type because run handles it through
            // Behaviour::setEnabled, not as a registered field; whether the component is a
            // behaviour is tested there.
            if (type && f != "enabled" && !type->findField(f)) return bad(ptr + "/field", type->name + " has no field '" + f + "'");
            // An object alone is not enough, since a field name has no meaning without the type
            // that owns it.
            if (!stat && !type) return bad(ptr, "set needs \"component\" or \"static\"");
        }
        if (kind == "dump" && a.contains("fields")) {
            const Json& f = a["fields"];
            if (!f.is_array()) return bad(ptr + "/fields", "expected an array of field names");
            for (const auto& n : f) {
                if (!n.is_string()) return bad(ptr + "/fields", "expected an array of field names");
                const std::string name = n.get<std::string>();
                // No exception for "enabled" here: a static registry has only its own fields, and
                // run uses the result of findField without a test.
                if (stat && !stat->findField(name)) return bad(ptr + "/fields", stat->name + " has no field '" + name + "'");
                if (type && name != "enabled" && !type->findField(name)) return bad(ptr + "/fields", type->name + " has no field '" + name + "'");
            }
        }
        if (kind == "activate" && !a["active"].is_boolean()) return bad(ptr + "/active", "expected true or false");
        if (kind == "move") {
            const Json& p = a["position"];
            // Exactly three numbers, because run reads elements 0 to 2 directly.
            if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
                return bad(ptr + "/position", "expected [x, y, z]");
        }
        if (kind == "button" || kind == "key") {
            const char* nameKey = kind == "button" ? "name" : "key";
            if (!a[nameKey].is_string()) return bad(ptr + "/" + nameKey, "expected a name");
            if (!a["state"].is_string() || (a["state"] != "down" && a["state"] != "up"))
                return bad(ptr + "/state", "expected \"down\" or \"up\"");
        }
        if (kind == "axis") {
            if (!a["name"].is_string()) return bad(ptr + "/name", "expected an axis name");
            if (!a["value"].is_number()) return bad(ptr + "/value", "expected a number");
        }
        actions_.push_back(std::move(action));
    }
    return true;
}

// True for an empty script. A failed action counts as done too, since runDue marks it before
// running it.
bool Script::finished() const {
    for (const auto& a : actions_)
        if (!a.done) return false;
    return true;
}

// Goes through the actions in file order, not sorted by time. If one at 2 s is listed before one
// at 1 s and both have come due by the same frame, the one at 2 s runs first.
void Script::runDue(Engine& engine) {
    const Clock& c = engine.clock();
    const double epsilon = 1e-9;
    for (auto& a : actions_) {
        if (a.done) continue;
        // Each action is timed by its own clock, so "at" values on the game clock and on the real
        // clock are not comparable with each other.
        const double now = a.gameClock ? c.time : c.realtimeSinceStartup;
        // The margin absorbs rounding in the clock: an action at 1 s runs when the clock reads
        // 0.9999999999 instead of waiting for another frame.
        if (now + epsilon < a.at) continue;
        // Set before the call, so an action runs once and is not tried again after a failure.
        a.done = true;
        run(engine, a);
        // Actions listed after a quit do not run, even if they are due in the same frame.
        if (engine.quitRequested()) return;
    }
}

// Counts the failure and logs it as an error with the action's place in the file. The script goes
// on; app::run turns a count above 0 into exit status 1.
bool Script::fail(const ScriptAction& a, const std::string& why) {
    ++failures_;
    const std::string msg = label_ + ": /actions/" + std::to_string(a.index) + " (" + a.kind + "): " + why;
    log::error(msg);
    return false;
}

void Script::run(Engine& engine, ScriptAction& a) {
    const Json& s = a.spec;
    const std::string kind = a.kind;
    if (kind == "quit") {
        engine.requestQuit();
        return;
    }
    ScriptInput* input = engine.scriptInput();
    if (kind == "button" || kind == "axis" || kind == "key") {
        // A missing input module gives a warning and not a failure, so it does not affect the exit
        // status.
        if (!input) {
            log::warning("no input module: ", kind, " action ignored");
            return;
        }
        if (kind == "button") input->button(s["name"].get<std::string>(), s["state"] == "down");
        else if (kind == "key") input->key(s["key"].get<std::string>(), s["state"] == "down");
        else input->axis(s["name"].get<std::string>(), s["value"].get<float>());
        return;
    }

    // Resolve the target.
    const StaticInfo* stat = s.contains("static") ? Registry::global().findStatic(s["static"].get<std::string>()) : nullptr;
    const TypeInfo* type = s.contains("component") ? Registry::global().find(s["component"].get<std::string>()) : nullptr;
    GameObject* object = nullptr;
    Component* component = nullptr;
    std::string targetName;
    if (s.contains("object")) {
        targetName = s["object"].get<std::string>();
        object = findObjectForScript(engine, targetName);
        if (!object) { fail(a, "no object '" + targetName + "'"); return; }
        if (type) {
            // Type records are compared by address, so only a component of exactly this type
            // matches, and the first one on the object is taken; "index" plays no part here.
            for (const auto& c : object->components())
                if (&c->type() == type) { component = c.get(); break; }
            if (!component) { fail(a, "object '" + targetName + "' has no " + type->name); return; }
            targetName += ":" + type->name;
        }
    } else if (type) {
        const int index = s.value("index", 0);
        auto list = engine.world().componentsOfType(*type, true);
        // Indexes start at 0, so with 2 components in the list an index of 2 already fails.
        if (index >= static_cast<int>(list.size())) {
            fail(a, "no active " + type->name + " number " + std::to_string(index) + " (there are " + std::to_string(list.size()) + ")");
            return;
        }
        component = list[static_cast<std::size_t>(index)];
        // Lets click, activate and move work on a target given only by component type.
        object = &component->gameObject();
        targetName = type->name + "[" + std::to_string(index) + "]";
    } else if (stat) {
        targetName = stat->name;
    }

    if (kind == "click") {
        if (!input) { log::warning("no input module: click action ignored"); return; }
        std::string error;
        if (!input->click(*object, error)) fail(a, error);
        return;
    }
    if (kind == "activate") {
        object->setActive(s["active"].get<bool>());
        return;
    }
    if (kind == "move") {
        const Json& p = s["position"];
        object->transform().setPosition(Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()));
        return;
    }
    if (kind == "call") {
        const std::string op = s["op"].get<std::string>();
        const Json args = s.value("args", Json::array());
        std::vector<Json> argv(args.begin(), args.end());
        // With a component chosen, the operation goes to that one alone. Otherwise the object gets
        // it as a message, and a result of 0 means that no component took it.
        if (component) {
            const OpInfo* info = component->type().findOp(op);
            if (!info) { fail(a, component->typeName() + " has no operation '" + op + "'"); return; }
            World::guarded(*component, info->name, [&] {
                std::string error;
                if (!info->call(*component, argv, error)) fail(a, op + ": " + error);
            });
        } else if (object->sendMessage(op, argv) == 0) {
            fail(a, "no component of '" + targetName + "' has an operation '" + op + "'");
        }
        return;
    }
    if (kind == "set") {
        const std::string field = s["field"].get<std::string>();
        NoRefs ctx;
        std::string error;
        if (stat) {
            // Not tested for null, since loadJson has already found the field in this registry.
            // The null instance passed to set stands for static data, which belongs to no
            // component.
            const FieldInfo* f = stat->findField(field);
            if (!f->set(nullptr, s["value"], ctx, error)) fail(a, field + ": " + error);
            return;
        }
        if (!component) { fail(a, "set needs a component"); return; }
        if (field == "enabled") {
            auto* b = dynamic_cast<Behaviour*>(component);
            if (!b || !s["value"].is_boolean()) { fail(a, "enabled: expected true or false on a behaviour"); return; }
            b->setEnabled(s["value"].get<bool>());
            return;
        }
        const FieldInfo* f = component->type().findField(field);
        // loadJson checked the field when it read the script; the test stays because the lookup
        // now goes through the component's own type.
        if (!f) { fail(a, component->typeName() + " has no field '" + field + "'"); return; }
        if (!f->set(component, s["value"], ctx, error)) fail(a, field + ": " + error);
        return;
    }
    if (kind == "dump") {
        std::vector<std::string> fields;
        if (s.contains("fields"))
            for (const auto& f : s["fields"]) fields.push_back(f.get<std::string>());
        Json values;
        std::string error;
        if (stat) {
            PlainWriter w;
            values = Json::object();
            // With no names given, all fields are written and the loop after this one has nothing
            // to do; with names, only that loop runs.
            if (fields.empty())
                for (const auto& f : stat->fields) values[f.name] = f.get(nullptr, w);
            for (const auto& name : fields) values[name] = stat->findField(name)->get(nullptr, w);
        } else if (component) {
            values = dumpComponent(*component, fields, error);
            // Null is how dumpComponent reports a failure, so nothing is written to the trace in
            // that case.
            if (values.is_null()) { fail(a, error); return; }
        } else {
            values = Json::object();
            values["active"] = object->activeSelf();
            values["activeInHierarchy"] = object->activeInHierarchy();
            PlainWriter w;
            values["position"] = FieldCodec<Vec3>::write(object->transform().position(), w);
        }
        Trace::write("dump", Json{{"target", targetName}, {"values", values}});
        return;
    }
}

} // namespace app
