/*
 * Connects a click to a named operation on a component of another object. Reading a binding checks
 * its keys, object, component type, operation and argument count, so mistakes show up at load.
 * invoke then looks everything up again by name on each call, because the object or its component
 * may have gone since. Both find the type in the global registry and the component through
 * findComponent.
 */
#include "platform/ui/ButtonBinding.h"

#include "platform/core/World.h"
#include "platform/reflect/Registry.h"

#include <vector>

namespace fl {
namespace {
// Compares the addresses of type records, not names. When an object has several components of the
// type, the first one is used.
Component* findComponent(const GameObject& o, const TypeInfo& type) {
    for (const auto& c : o.components())
        if (&c->type() == &type) return c.get();
    return nullptr;
}
} // namespace

bool ButtonBinding::invoke(std::string& error) const {
    GameObject* o = object.get();
    if (!o) {
        error = "the object of " + component + "." + op + " no longer exists";
        return false;
    }
    const TypeInfo* type = Registry::global().find(component);
    // An unknown type leaves both pointers null, so the single check below covers a missing type,
    // component or operation.
    Component* target = type ? findComponent(*o, *type) : nullptr;
    const OpInfo* info = type ? type->findOp(op) : nullptr;
    if (!target || !info) {
        error = "object '" + o->name() + "' has no " + component + " with an operation '" + op + "'";
        return false;
    }
    std::vector<Json> args;
    // A binding carries at most one argument; without one the operation receives an empty list.
    if (argument) args.push_back(*argument);
    bool ok = true;
    // The lambda passes the result out through ok and error, and the component and operation names
    // are put in front of the error afterwards.
    World::guarded(*target, info->name, [&] { ok = info->call(*target, args, error); });
    if (!ok) error = component + "." + op + ": " + error;
    return ok;
}

bool FieldCodec<ButtonBinding>::read(const Json& j, ButtonBinding& v, LoadContext& c, std::string& e) {
    // Clears whatever v held, so an argument from an earlier read cannot survive into a binding
    // that has none.
    v = ButtonBinding{};
    if (!j.is_object()) {
        e = "a binding is {\"object\": \"@id\", \"component\": type, \"op\": operation, \"argument\": optional}";
        return false;
    }
    for (auto& [key, value] : j.items()) {
        (void)value;
        // Unknown keys are refused, so a misspelt "argument" is reported by name and not silently
        // dropped.
        if (key != "object" && key != "component" && key != "op" && key != "argument") {
            e = "unknown binding key '" + key + "'";
            return false;
        }
    }
    if (!j.contains("object") || !j["object"].is_string()) { e = "a binding needs \"object\": \"@id\""; return false; }
    if (!j.contains("component") || !j["component"].is_string()) { e = "a binding needs \"component\""; return false; }
    if (!j.contains("op") || !j["op"].is_string()) { e = "a binding needs \"op\""; return false; }
    GameObject* o = c.resolveObject(j["object"].get<std::string>(), e);
    if (!o) return false;
    v.component = j["component"].get<std::string>();
    v.op = j["op"].get<std::string>();
    const TypeInfo* type = Registry::global().find(v.component);
    if (!type) { e = "unknown component type '" + v.component + "'"; return false; }
    if (!findComponent(*o, *type)) { e = "object '" + o->name() + "' has no " + v.component; return false; }
    const OpInfo* info = type->findOp(v.op);
    if (!info) { e = v.component + " has no operation '" + v.op + "'"; return false; }
    if (j.contains("argument")) v.argument = j["argument"];
    const std::size_t given = v.argument ? 1 : 0;
    // The count must match exactly: an operation with arity 0 and a binding with an argument fails
    // with "takes 0 argument(s), the binding gives 1".
    if (info->arity != given) {
        e = v.component + "." + v.op + " takes " + std::to_string(info->arity) + " argument(s), the binding gives " +
            std::to_string(given);
        return false;
    }
    // Set last, so a failed read leaves v without an object even if component and op are already
    // filled in.
    v.object.reset(o);
    return true;
}

Json FieldCodec<ButtonBinding>::write(const ButtonBinding& v, WriteContext& w) {
    Json j = Json::object();
    // An object that no longer exists is written as null.
    j["object"] = v.object.get() ? Json(w.refOf(*v.object.get())) : Json(nullptr);
    j["component"] = v.component;
    j["op"] = v.op;
    if (v.argument) j["argument"] = *v.argument;
    return j;
}

} // namespace fl
