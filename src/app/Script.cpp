/*
 * Loads a JSON list of timed actions and plays it against a running engine. Loading checks each
 * action against the type registry and stores it, so the registry must be filled first, as run()
 * does with registerLibraries. During play, runDue is called from the frame start hook, picks the
 * actions whose time has come and hands them to run, which resolves the target and either acts on
 * it directly, forwards to ScriptInput, or lets runDevice build platform events. Failures at that
 * stage are logged and counted rather than stopping the script, and the count feeds the exit
 * status.
 */
#include "app/Script.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ScriptInput.h"
#include "platform/input/InputSubsystem.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSubsystem.h"

#include <map>
#include <set>

namespace app {
using namespace fl;

namespace {

// Must list the same kinds as the table in keysOf. loadJson tests a kind here first and then looks
// it up there with at(), which throws std::out_of_range for a kind that is missing from the table.
const std::set<std::string> kKinds = {"button", "axis", "key", "click", "call", "set", "activate", "move", "dump", "quit",
                                      "pointer", "keyboard", "pad", "touch"};
// Accepted on any kind of action, even where the kind makes no use of them; the keys special to a
// kind are in keysOf.
const std::set<std::string> kCommon = {"at", "clock", "do", "object", "component", "index", "static"};

// Turns the references inside the value of a "set" action into objects, using the same selectors
// that scripts use for targets. A reference that finds nothing makes the field's setter report an
// error instead of storing a null quietly.
struct NoRefs : LoadContext {
    GameObject* resolveObject(const std::string& ref, std::string& error) override {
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
        // The prefab name counts as valid when the scene manager's prefab store can deliver it;
        // otherwise the store's own error text is passed on.
        return Engine::current().scenes().prefabs().get(name, error) != nullptr;
    }
};

// Writes object references in dumps. An object with a file id becomes "@id", the form
// findObjectForScript accepts as a selector; one without an id, such as an object with no scene
// file entry, is given by its path.
struct PlainWriter : WriteContext {
    std::string refOf(const GameObject& o) override { return o.fileId().empty() ? o.path() : "@" + o.fileId(); }
};

// Keys each kind may carry besides the common ones, and those it needs.
struct KindKeys {
    std::set<std::string> allowed;
    // Each of these must appear in `allowed` too, because loadJson rejects unknown keys before it
    // looks for missing ones.
    std::set<std::string> required;
};

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. The kind must already have passed kKinds. Kinds whose needs depend on other keys, such as
// pointer and pad, require nothing here and are checked in checkDeviceAction.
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
        {"pointer", {{"position", "delta", "press", "button", "wheel"}, {}}},
        {"keyboard", {{"key", "state"}, {"key", "state"}}},
        {"pad", {{"button", "state", "axis", "value"}, {}}},
        {"touch", {{"finger", "position", "state"}, {"state"}}},
    };
    return table.at(kind);
}


// The size test comes before the element reads, so short arrays are never indexed past their end.
bool isPair(const Json& p) { return p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number(); }

bool oneOf(const Json& v, std::initializer_list<const char*> names) {
    if (!v.is_string()) return false;
    for (const char* n : names)
        if (v == n) return true;
    return false;
}

// The device actions' own fields; `at` gets the key at fault.
bool checkDeviceAction(const std::string& kind, const Json& a, std::string& at, std::string& why) {
    auto fault = [&](const std::string& key, const std::string& text) {
        // An empty key leaves `at` empty, so the message points at the whole action. A fault in
        // "press" of the fourth action gives "/press", which loadJson joins to "/actions/3/press".
        at = key.empty() ? "" : "/" + key;
        why = text;
        return false;
    };
    if (kind == "pointer") {
        if (a.contains("position") && !isPair(a["position"])) return fault("position", "expected [x, y] pixels from the top left");
        if (a.contains("delta") && !isPair(a["delta"])) return fault("delta", "expected [dx, dy] pixels");
        if (a.contains("position") && a.contains("object")) return fault("position", "aim at a position or an object, not both");
        if (a.contains("press") && !oneOf(a["press"], {"down", "up", "click"})) return fault("press", "expected \"down\", \"up\" or \"click\"");
        if (a.contains("button") && !oneOf(a["button"], {"left", "right", "middle"})) return fault("button", "expected \"left\", \"right\" or \"middle\"");
        if (a.contains("wheel") && !a["wheel"].is_number()) return fault("wheel", "expected notches");
        if (!a.contains("position") && !a.contains("object") && !a.contains("delta") && !a.contains("press") && !a.contains("wheel"))
            return fault("", "pointer needs \"position\", \"object\", \"delta\", \"press\" or \"wheel\"");
    }
    if (kind == "keyboard") {
        if (!a["key"].is_string() || a["key"].get<std::string>().empty()) return fault("key", "expected a key name");
        if (!oneOf(a["state"], {"down", "up", "tap"})) return fault("state", "expected \"down\", \"up\" or \"tap\"");
    }
    if (kind == "pad") {
        // The two sides are equal when both keys are there and when neither is, so this one test
        // demands exactly one of them. The touch check on position and object below works the same
        // way.
        if (a.contains("button") == a.contains("axis")) return fault("", "pad needs \"button\" or \"axis\"");
        if (a.contains("button")) {
            if (!a["button"].is_string()) return fault("button", "expected a pad button name");
            if (!a.contains("state") || !oneOf(a["state"], {"down", "up", "tap"})) return fault("state", "expected \"down\", \"up\" or \"tap\"");
        } else {
            if (!a["axis"].is_string()) return fault("axis", "expected a pad axis name");
            if (!a.contains("value") || !a["value"].is_number()) return fault("value", "expected -1..1");
        }
    }
    if (kind == "touch") {
        if (!oneOf(a["state"], {"down", "move", "up", "tap"})) return fault("state", "expected \"down\", \"move\", \"up\" or \"tap\"");
        if (a.contains("finger") && !a["finger"].is_number_integer()) return fault("finger", "expected a whole number");
        if (a.contains("position") && !isPair(a["position"])) return fault("position", "expected [x, y] pixels from the top left");
        if (a.contains("position") == a.contains("object")) return fault("", "touch needs \"position\" or \"object\"");
    }
    return true;
}

} // namespace

// A selector is "@id" or a path from a root, with an optional leading slash. "/UI/Panel/Ok" looks
// for a root named "UI" and then asks its transform for "Panel/Ok"; "UI" alone returns the root
// itself. Returns null when nothing matches, and callers turn that into their own message.
GameObject* findObjectForScript(Engine& engine, const std::string& selector) {
    World& world = engine.world();
    if (selector.size() > 1 && selector[0] == '@') return world.findByFileId(selector.substr(1));
    std::string_view rest = selector;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    const auto slash = rest.find('/');
    const std::string_view rootName = rest.substr(0, slash);
    auto search = [&](std::span<const std::unique_ptr<GameObject>> roots) -> GameObject* {
        for (const auto& r : roots) {
            if (r->name() != rootName) continue;
            if (slash == std::string_view::npos) return r.get();
            // When the rest of the path is not under this root the loop goes on, so several roots
            // may share a name and the first one that holds the whole path wins.
            if (Transform* t = r->transform().find(rest.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    };
    // The roots of the world are searched before the persistent ones, so an object of the current
    // scene hides a persistent object with the same path.
    if (GameObject* o = search(world.roots())) return o;
    return search(world.persistentRoots());
}

// An empty list means all registered fields, plus "enabled" on behaviours. A JSON null as the
// result means failure with `error` set; success is always an object, even with no values in it,
// so callers can tell the two apart with is_null().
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
            // "enabled" is not looked up as a registered field on a behaviour. On any other
            // component it falls through to findField and is reported as unknown unless the type
            // has a field of that name.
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
    const auto slash = path.find_last_of('/');
    // Messages carry the file name without its folders: "tests/smoke.json" is labelled
    // "smoke.json".
    return loadJson(doc, slash == std::string::npos ? path : path.substr(slash + 1), error);
}

// Stops at the first fault and returns false with one line made of label, JSON pointer and reason,
// for example "smoke.json: /actions/2/at: expected seconds, 0 or more". The order of the checks
// matters: object, kind, unknown keys and required keys come first, and the later type checks read
// required keys without testing for them again.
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
        // Unknown keys are errors here and in the actions below, so a misspelt key is reported
        // instead of being ignored.
        if (k != "actions") return bad("/" + k, "unknown key '" + k + "'");
    }
    const Json& list = doc["actions"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string ptr = "/actions/" + std::to_string(i);
        const Json& a = list[i];
        if (!a.is_object()) return bad(ptr, "an action is an object");
        if (!a.contains("do") || !a["do"].is_string()) return bad(ptr, "an action needs \"do\"");
        const std::string kind = a["do"].get<std::string>();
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
            // Types and static registries are looked up while loading, so a wrong name ends the
            // run before the scene starts. Whether an object exists cannot be known yet; run looks
            // for it when the action is due and fails the action if it is absent.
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
        // Device kinds are left out because they may act without a target; checkDeviceAction has
        // its own rules for what they aim at.
        const bool needsTarget = kind == "call" || kind == "set" || kind == "activate" || kind == "move" ||
                                 kind == "dump" || kind == "click";
        if (needsTarget && !a.contains("object") && !type && !stat) return bad(ptr, kind + " needs \"object\", \"component\" or \"static\"");
        // A static registry passes the test above but has no object to switch, move or click, so
        // these kinds need an object or a component type. run relies on this when it uses `object`
        // without a null check.
        if ((kind == "activate" || kind == "move" || kind == "click") && !a.contains("object") && !type)
            return bad(ptr, kind + " needs an object");
        if (kind == "call") {
            if (!a["op"].is_string()) return bad(ptr + "/op", "expected an operation name");
            if (stat) return bad(ptr + "/static", "static registries have fields, not operations");
            // With just an object given, the type is unknown and the operation cannot be checked
            // here. In that case run finds out from the number of components that answered the
            // message.
            if (type && !type->findOp(a["op"].get<std::string>()))
                return bad(ptr + "/op", type->name + " has no operation '" + a["op"].get<std::string>() + "'");
            if (a.contains("args") && !a["args"].is_array()) return bad(ptr + "/args", "expected an array");
        }
        if (kind == "set") {
            if (!a["field"].is_string()) return bad(ptr + "/field", "expected a field name");
            const std::string f = a["field"].get<std::string>();
            if (stat && !stat->findField(f)) return bad(ptr + "/field", stat->name + " has no field '" + f + "'");
            // "enabled" belongs to Behaviour rather than to the type's field table, so it is let
            // through here and checked against the actual component in run.
            if (type && f != "enabled" && !type->findField(f)) return bad(ptr + "/field", type->name + " has no field '" + f + "'");
            if (!stat && !type) return bad(ptr, "set needs \"component\" or \"static\"");
        }
        if (kind == "dump" && a.contains("fields")) {
            const Json& f = a["fields"];
            if (!f.is_array()) return bad(ptr + "/fields", "expected an array of field names");
            for (const auto& n : f) {
                if (!n.is_string()) return bad(ptr + "/fields", "expected an array of field names");
                const std::string name = n.get<std::string>();
                if (stat && !stat->findField(name)) return bad(ptr + "/fields", stat->name + " has no field '" + name + "'");
                // Two names that are not looked up as registered fields: "enabled", and
                // "screenRect", which run works out for a RectTransform from the UI.
                const bool extra = name == "enabled" || (name == "screenRect" && type && type->name == "RectTransform");
                if (type && !extra && !type->findField(name)) return bad(ptr + "/fields", type->name + " has no field '" + name + "'");
            }
        }
        if (kind == "activate" && !a["active"].is_boolean()) return bad(ptr + "/active", "expected true or false");
        if (std::string why, at; !checkDeviceAction(kind, a, at, why)) return bad(ptr + at, why);
        if (kind == "move") {
            const Json& p = a["position"];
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

// Counts an action as finished once it was started, whether it succeeded or not. A script with no
// actions is finished from the start.
bool Script::finished() const {
    for (const auto& a : actions_)
        if (!a.done) return false;
    return true;
}

void Script::runDue(Engine& engine) {
    const Clock& c = engine.clock();
    // A clock made by adding up frame steps can stop a hair short of a round time: sixty steps of
    // 1/60 s may give slightly less than 1. Without the margin, an action at 1 s would then wait
    // one more frame.
    const double epsilon = 1e-9;
    // Goes through the list in file order and does not sort by time. With "at" values 5 and 2 the
    // second action runs first, since the first is not due yet, but when both fall due in the same
    // frame the one written first goes first.
    for (auto& a : actions_) {
        if (a.done) continue;
        // Each action picks its own clock, so actions on game time and on real time can be mixed
        // in one script.
        const double now = a.gameClock ? c.time : c.realtimeSinceStartup;
        if (now + epsilon < a.at) continue;
        // Set before the action runs, so an action that fails is not tried again on the next
        // frame.
        a.done = true;
        run(engine, a);
        // Actions after a quit stay undone, even those due in the same frame.
        if (engine.quitRequested()) return;
    }
}

// Logs one line such as "smoke.json: /actions/4 (click): no object 'UI/Ok'" and raises the count
// that makes run() in Run.cpp return 1. The script itself carries on. It returns false each time;
// the callers here ignore the value.
bool Script::fail(const ScriptAction& a, const std::string& why) {
    ++failures_;
    const std::string msg = label_ + ": /actions/" + std::to_string(a.index) + " (" + a.kind + "): " + why;
    log::error(msg);
    return false;
}

// Plays one action that loadJson has accepted. Kinds without a target are dealt with first, then
// the target is resolved into `object`, `component` or `stat`, and the remaining kinds use
// whichever of these was set.
void Script::run(Engine& engine, ScriptAction& a) {
    const Json& s = a.spec;
    const std::string kind = a.kind;
    if (kind == "quit") {
        engine.requestQuit();
        return;
    }
    ScriptInput* input = engine.scriptInput();
    if (kind == "button" || kind == "axis" || kind == "key") {
        // A missing input module gives a warning and not a failure, so it does not change the exit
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
            // Compares the address of the type info, so a component matches on its exact type; one
            // of a derived type is passed over. The first match on the object is used.
            for (const auto& c : object->components())
                if (&c->type() == type) { component = c.get(); break; }
            if (!component) { fail(a, "object '" + targetName + "' has no " + type->name); return; }
            targetName += ":" + type->name;
        }
    } else if (type) {
        const int index = s.value("index", 0);
        auto list = engine.world().componentsOfType(*type, true);
        // "index" counts from 0 and defaults to 0. With two components in the list, 0 and 1 are
        // valid and 2 fails with "there are 2".
        if (index >= static_cast<int>(list.size())) {
            fail(a, "no active " + type->name + " number " + std::to_string(index) + " (there are " + std::to_string(list.size()) + ")");
            return;
        }
        component = list[static_cast<std::size_t>(index)];
        // Setting the object as well lets activate, move, click and the device kinds work on a
        // target named by its component type alone.
        object = &component->gameObject();
        targetName = type->name + "[" + std::to_string(index) + "]";
    } else if (stat) {
        targetName = stat->name;
    }

    // Comes after the target is resolved because a pointer or touch action can aim at an object.
    if (kind == "pointer" || kind == "keyboard" || kind == "pad" || kind == "touch") {
        runDevice(a, object);
        return;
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
        // With a component known, that one component gets the call. With an object alone, the
        // message goes out to the object, and an answer count of 0 is the failure. Static
        // registries were refused for this kind while loading, so one of the two is set.
        if (component) {
            const OpInfo* info = component->type().findOp(op);
            if (!info) { fail(a, component->typeName() + " has no operation '" + op + "'"); return; }
            // The operation runs inside World::guarded under the component's name and the
            // operation's name. An error it reports through `error` is counted against this action
            // from within the lambda.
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
            const FieldInfo* f = stat->findField(field);
            // Static fields belong to no instance, hence the null pointer. The field itself was
            // checked while loading, so `f` is not tested here.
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
        if (!f) { fail(a, component->typeName() + " has no field '" + field + "'"); return; }
        if (!f->set(component, s["value"], ctx, error)) fail(a, field + ": " + error);
        return;
    }
    if (kind == "dump") {
        std::vector<std::string> fields;
        // "screenRect" is taken out of the list because dumpComponent would reject it as an
        // unknown field. Leaving out "fields" altogether asks for everything, the rectangle
        // included.
        bool wantRect = !s.contains("fields");
        if (s.contains("fields"))
            for (const auto& f : s["fields"]) {
                if (f == "screenRect") wantRect = true;
                else fields.push_back(f.get<std::string>());
            }
        Json values;
        std::string error;
        if (stat) {
            PlainWriter w;
            values = Json::object();
            if (fields.empty())
                for (const auto& f : stat->fields) values[f.name] = f.get(nullptr, w);
            // One of the two loops does nothing: with no names the loop above writes every field,
            // otherwise this one writes the named fields, all of which were checked while loading.
            for (const auto& name : fields) values[name] = stat->findField(name)->get(nullptr, w);
        } else if (component) {
            // Only "screenRect" asked: no fields beside it.
            values = fields.empty() && s.contains("fields") ? Json::object() : dumpComponent(*component, fields, error);
            // Null is how dumpComponent reports an unknown field; nothing is written to the trace
            // in that case.
            if (values.is_null()) { fail(a, error); return; }
            if (wantRect && dynamic_cast<const RectTransform*>(component)) {
                // Where the element was last drawn: window pixels, origin top left.
                Vec4 r;
                const UiSubsystem* ui = UiSubsystem::current();
                if (ui && ui->elementRect(*component, r)) values["screenRect"] = Json::array({r.x, r.y, r.z, r.w});
                else values["screenRect"] = nullptr;
            }
        } else {
            // An object without a component has no field table to read, so a fixed set of values
            // is written: its own active flag, the flag with its parents taken into account, and
            // its position.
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

// Builds the same kind of events a window produces and delivers them to the input subsystem,
// unlike button, axis, key and click, which go through ScriptInput. `object` may be null; if it is
// given, its centre on screen is the point aimed at, and the action fails when no centre can be
// found.
void Script::runDevice(const ScriptAction& a, GameObject* object) {
    const Json& s = a.spec;
    InputSubsystem* input = InputSubsystem::current();
    if (!input) {
        log::warning("no input module: ", a.kind, " action ignored");
        return;
    }
    using T = PlatformEvent::Type;
    auto send = [&](PlatformEvent e) {
        if (!input->deliver(e)) fail(a, "the window cannot send '" + e.name + "'");
    };
    Vec2 aim{0, 0};
    // Keeps "no aim given" apart from a real aim at the top left corner, since `aim` starts at 0,
    // 0 either way.
    const bool aimed = object || s.contains("position");
    if (std::string error; object && !InputSubsystem::elementCentre(*object, aim, error)) {
        fail(a, error);
        return;
    }
    if (s.contains("position")) aim = {s["position"][0].get<float>(), s["position"][1].get<float>()};
    auto pressOf = [&](const char* key) { return s.value(key, std::string()); };

    if (a.kind == "pointer") {
        const std::string b = s.value("button", std::string("left"));
        const int button = b == "right" ? 1 : b == "middle" ? 2 : 0;
        Vec2 at = input->pointerPosition();
        if (aimed || s.contains("delta")) {
            // An explicit delta is sent as given; otherwise it is the distance from the pointer to
            // the aim. With the pointer at (100, 50), a delta of [10, -5] alone moves it to (110,
            // 45), and a position of [130, 50] alone sends a delta of (30, 0).
            const Vec2 delta = s.contains("delta") ? Vec2(s["delta"][0].get<float>(), s["delta"][1].get<float>()) : aim - at;
            PlatformEvent move;
            move.type = T::MouseMove;
            move.position = aimed ? aim : at + delta;
            move.delta = delta;
            send(move);
            // The press below must happen where the move ended, so the order is move, wheel,
            // press.
            at = move.position;
        }
        if (s.contains("wheel")) {
            PlatformEvent wheel;
            wheel.type = T::MouseWheel;
            wheel.value = s["wheel"].get<float>();
            send(wheel);
        }
        const std::string press = pressOf("press");
        for (T type : {T::MouseDown, T::MouseUp}) {
            // "click" passes both rounds and sends down and then up in one call; "down" or "up"
            // passes one round. Without "press" neither round matches and no button event is sent.
            if (press != "click" && press != (type == T::MouseDown ? "down" : "up")) continue;
            PlatformEvent e;
            e.type = type;
            e.button = button;
            e.position = at;
            send(e);
        }
        return;
    }
    const std::string state = pressOf("state");
    // Shared by keyboard keys, pad buttons and touches: "tap" sends both events, down first, while
    // "down" and "up" send one. `fill` adds what differs, such as the name or the finger, before
    // each event goes out.
    auto downUp = [&](T down, T up, auto fill) {
        for (T type : {down, up}) {
            if (state != "tap" && state != (type == down ? "down" : "up")) continue;
            PlatformEvent e;
            e.type = type;
            fill(e);
            send(e);
        }
    };
    if (a.kind == "keyboard") {
        downUp(T::KeyDown, T::KeyUp, [&](PlatformEvent& e) { e.name = s["key"].get<std::string>(); });
    } else if (a.kind == "pad" && s.contains("button")) {
        downUp(T::PadButtonDown, T::PadButtonUp, [&](PlatformEvent& e) { e.name = s["button"].get<std::string>(); });
    } else if (a.kind == "pad") {
        PlatformEvent e;
        e.type = T::PadAxis;
        e.name = s["axis"].get<std::string>();
        e.value = s["value"].get<float>();
        send(e);
    } else if (a.kind == "touch") {
        const std::int64_t finger = s.value("finger", 0);
        // A touch move is a single event of its own type, and downUp would send nothing for the
        // state "move", so it is handled before that call.
        if (state == "move") {
            PlatformEvent e;
            e.type = T::TouchMove;
            e.finger = finger;
            e.position = aim;
            send(e);
            return;
        }
        downUp(T::TouchDown, T::TouchUp, [&](PlatformEvent& e) {
            e.finger = finger;
            e.position = aim;
        });
    }
}

} // namespace app
