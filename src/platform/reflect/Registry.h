#pragma once
// The type registry: every component type, and every static registry of
// shared state, declares its fields and named operations once. Scene
// loading, the writer, delayed calls by name, button bindings, named
// messages, scripts and dumps all read these tables.
//
//     void EnemyAI::describe(Describe<EnemyAI>& d) {
//         d.field("currentHealth", &EnemyAI::currentHealth)
//          .op("Damage", &EnemyAI::Damage);
//     }
//     registry.add<EnemyAI>("EnemyAI");
#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Routine.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/TypeOf.h"

#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace fl {

struct FieldInfo {
    // The pointer is kept without copying the text, so the name must outlive the table; a string
    // literal does.
    const char* name = "";
    // Component fields get the component; static fields get nullptr.
    std::function<Json(const Component*, WriteContext&)> get;
    // Returns false with the error text set when the JSON does not fit, and then leaves the field
    // as it was.
    std::function<bool(Component*, const Json&, LoadContext&, std::string&)> set;
};

struct OpInfo {
    const char* name = "";
    std::size_t arity = 0;
    // Converts the arguments; false (with `error`) when they do not fit.
    std::function<bool(Component&, std::span<const Json>, std::string&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create; // empty: not creatable by name
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    HookMask hooks = 0;
    bool isBehaviour = false;
    // Met before its registration and named after its C++ type until then.
    bool namedForNow = false;

    const FieldInfo* findField(std::string_view n) const;
    const OpInfo* findOp(std::string_view n) const;
};

struct StaticInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* findField(std::string_view n) const;
};

namespace detail {

template <class A>
bool argFromJson(const Json& j, A& out, std::string& e) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        if (j.is_number()) { out = j.get<double>() != 0; return true; }
        e = "expected true or false";
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_floating_point_v<D>) {
        if (!j.is_number()) { e = "expected a number"; return false; }
        const double d = j.get<double>();
        // Beyond the type's range the cast would be undefined.
        const double low = double(std::numeric_limits<D>::lowest());
        bool inRange = d >= low && d <= double(std::numeric_limits<D>::max());
        if constexpr (std::is_integral_v<D>) inRange = d >= low && d < double(std::numeric_limits<D>::max() / 2 + 1) * 2.0;
        if (!inRange) {
            e = "a number out of range";
            return false;
        }
        out = static_cast<D>(d);
        return true;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (!j.is_string()) { e = "expected a text"; return false; }
        out = j.get<std::string>();
        return true;
    } else {
        static_assert(sizeof(D) == 0, "operation arguments are bool, numbers or std::string");
    }
}

// Converts every argument before calling, so the operation does not run when one of them is bad.
// The caller must have checked that args holds as many entries as A, since args[I] has no check of
// its own.
template <class C, class R, class... A, std::size_t... I>
bool callWithJson(C& self, R (C::*fn)(A...), [[maybe_unused]] std::span<const Json> args, std::string& e,
                  std::index_sequence<I...>) {
    // Decayed copies give parameters such as const std::string& a real object to bind to during
    // the call.
    std::tuple<std::decay_t<A>...> values;
    // Once ok is false the remaining conversions are skipped, so the error tells of the first bad
    // argument, counted from 1: a number given for a string in second place yields "argument 2:
    // expected a text".
    bool ok = true;
    ((ok = ok && (argFromJson(args[I], std::get<I>(values), e) || (e = "argument " + std::to_string(I + 1) + ": " + e, false))), ...);
    if (!ok) return false;
    // A returned Routine is handed to the component to run, which requires C to derive from
    // Behaviour. Any other return value is dropped.
    if constexpr (std::is_same_v<R, Routine>) {
        Routine r = (self.*fn)(std::get<I>(values)...);
        static_cast<Behaviour&>(self).startRoutine(std::move(r));
    } else {
        (self.*fn)(std::get<I>(values)...);
    }
    return true;
}

// Compile-time test whether T overrides a Behaviour hook: &T::hook names a
// member of Behaviour itself exactly when T does not override it.
template <class Sig> using BehaviourMember = Sig Behaviour::*;
// An override in a class between Behaviour and T counts too, because the member pointer then names
// that class and not Behaviour.
#define FL_HOOK_OVERRIDDEN(T, fn, Sig) (!std::is_same_v<decltype(&T::fn), BehaviourMember<Sig>>)

template <class T>
HookMask hookMaskOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using V = void();
        // A hook added to Behaviour needs its own line here, with its exact signature; without one
        // its bit stays clear even for types that override it.
        HookMask m = 0;
        if (FL_HOOK_OVERRIDDEN(T, awake, V)) m |= hookBit(Hook::Awake);
        if (FL_HOOK_OVERRIDDEN(T, onEnable, V)) m |= hookBit(Hook::OnEnable);
        if (FL_HOOK_OVERRIDDEN(T, start, V)) m |= hookBit(Hook::Start);
        if (FL_HOOK_OVERRIDDEN(T, update, V)) m |= hookBit(Hook::Update);
        if (FL_HOOK_OVERRIDDEN(T, fixedUpdate, V)) m |= hookBit(Hook::FixedUpdate);
        if (FL_HOOK_OVERRIDDEN(T, lateUpdate, V)) m |= hookBit(Hook::LateUpdate);
        if (FL_HOOK_OVERRIDDEN(T, onGUI, V)) m |= hookBit(Hook::OnGUI);
        if (FL_HOOK_OVERRIDDEN(T, onTriggerEnter, void(Collider&))) m |= hookBit(Hook::OnTriggerEnter);
        if (FL_HOOK_OVERRIDDEN(T, onTriggerExit, void(Collider&))) m |= hookBit(Hook::OnTriggerExit);
        if (FL_HOOK_OVERRIDDEN(T, onJointBreak, void(float))) m |= hookBit(Hook::OnJointBreak);
        if (FL_HOOK_OVERRIDDEN(T, onAnimatorIK, void(int))) m |= hookBit(Hook::OnAnimatorIK);
        if (FL_HOOK_OVERRIDDEN(T, onApplicationQuit, V)) m |= hookBit(Hook::OnApplicationQuit);
        if (FL_HOOK_OVERRIDDEN(T, onDisable, V)) m |= hookBit(Hook::OnDisable);
        if (FL_HOOK_OVERRIDDEN(T, onDestroy, V)) m |= hookBit(Hook::OnDestroy);
        return m;
    }
}
#undef FL_HOOK_OVERRIDDEN

template <class T, class = void> struct HasDescribe : std::false_type {};

} // namespace detail

// Fills one TypeInfo through chained calls. It holds only a reference, so the TypeInfo must
// outlive it; the closures it adds capture no part of it.
template <class T>
class Describe {
public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class V, class C>
    Describe& field(const char* name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        // A pointer to a base class member converts to one of T, so the closures need only the
        // cast to T.
        V T::*m = member;
        info_.fields.push_back(FieldInfo{
            name,
            [m](const Component* c, WriteContext& w) { return FieldCodec<V>::write(static_cast<const T*>(c)->*m, w); },
            [m, name](Component* c, const Json& j, LoadContext& l, std::string& e) {
                // Set before reading so that the codec for references can label the Ref with this
                // field.
                l.field = name;
                // Read into a temporary first, so bad input leaves the component's own value
                // untouched.
                V value{};
                if (!FieldCodec<V>::read(j, value, l, e)) return false;
                static_cast<T*>(c)->*m = std::move(value);
                return true;
            }});
        return *this;
    }

    // A field read and written through accessors (for values whose setter
    // must do work, such as an enabled flag).
    template <class V>
    Describe& property(const char* name, std::function<V(const T&)> getter, std::function<void(T&, V)> setter) {
        info_.fields.push_back(FieldInfo{
            name,
            [getter](const Component* c, WriteContext& w) { return FieldCodec<V>::write(getter(*static_cast<const T*>(c)), w); },
            [setter, name](Component* c, const Json& j, LoadContext& l, std::string& e) {
                // As in field(), the label comes first and the setter runs only after the value
                // has been read in full.
                l.field = name;
                V value{};
                if (!FieldCodec<V>::read(j, value, l, e)) return false;
                setter(*static_cast<T*>(c), std::move(value));
                return true;
            }});
        return *this;
    }

    template <class C, class R, class... A>
    Describe& op(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        info_.ops.push_back(OpInfo{name, sizeof...(A), [fn](Component& c, std::span<const Json> args, std::string& e) {
            // callWithJson indexes args without a check, so the count must match exactly; defaults
            // of C++ parameters do not apply.
            if (args.size() != sizeof...(A)) {
                e = "takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
                return false;
            }
            // Goes down to T first and then up to C, since C may be a base of T that is not itself
            // a Component.
            C& self = static_cast<T&>(c);
            return detail::callWithJson(self, fn, args, e, std::index_sequence_for<A...>{});
        }});
        return *this;
    }

    // Takes the fields and operations of a registered base type.
    template <class B>
    Describe& inherit();

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

class StaticDescribe {
public:
    explicit StaticDescribe(StaticInfo& info) : info_(info) {}
    // The address is captured, so the storage must live as long as the registry entry, as a static
    // variable does.
    template <class V>
    StaticDescribe& field(const char* name, V* storage) {
        info_.fields.push_back(FieldInfo{
            name, [storage](const Component*, WriteContext& w) { return FieldCodec<V>::write(*storage, w); },
            [storage, name](Component*, const Json& j, LoadContext& l, std::string& e) {
                l.field = name;
                V value{};
                if (!FieldCodec<V>::read(j, value, l, e)) return false;
                *storage = std::move(value);
                return true;
            }});
        return *this;
    }

private:
    StaticInfo& info_;
};

class Registry {
public:
    static Registry& global();

    // Registers T under `name`, with T::describe(Describe<T>&) when present.
    template <class T>
    TypeInfo& add(std::string name);
    // Registers T under `name` with its table filled by `describe` (for
    // types whose table is written outside the class); filled once.
    template <class T>
    TypeInfo& add(std::string name, void (*describe)(Describe<T>&));
    // The TypeInfo of T. A type met before it is registered goes under its
    // C++ name until add<T> gives it its own, so the name a type is found
    // by never depends on which came first.
    template <class T>
    const TypeInfo& typeOf();

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<const TypeInfo*> types() const;

    StaticInfo& addStatic(std::string name, const std::function<void(StaticDescribe&)>& describe);
    const StaticInfo* findStatic(std::string_view name) const;

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    void rename(TypeInfo& info, std::string name);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<std::unique_ptr<StaticInfo>> statics_;
};

// True when T::describe accepts a Describe<T>&. A describe inherited from a base takes
// Describe<Base>& and does not count, so a derived type needs its own, which can call inherit.
template <class T, class = void> struct HasDescribeFn : std::false_type {};
template <class T>
struct HasDescribeFn<T, std::void_t<decltype(T::describe(std::declval<Describe<T>&>()))>> : std::true_type {};

template <class T>
TypeInfo& Registry::add(std::string name) {
    if (auto it = byType_.find(typeid(T)); it != byType_.end()) {
        if (it->second->namedForNow) rename(*it->second, std::move(name));
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cppType = typeid(T);
    // Every object has its Transform from birth; files set it under "transform".
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T> && !std::is_same_v<T, Transform>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->hooks = detail::hookMaskOf<T>();
    info->isBehaviour = std::is_base_of_v<Behaviour, T>;
    TypeInfo& ref = insert(std::move(info));
    if constexpr (HasDescribeFn<T>::value) {
        Describe<T> d(ref);
        T::describe(d);
    }
    return ref;
}

template <class T>
TypeInfo& Registry::add(std::string name, void (*describe)(Describe<T>&)) {
    TypeInfo& info = add<T>(std::move(name));
    // An empty table is the sign that it has not been filled yet. If T::describe already added
    // something, the outside function is not called.
    if (info.fields.empty() && info.ops.empty()) {
        Describe<T> d(info);
        describe(d);
    }
    return info;
}

template <class T>
const TypeInfo& Registry::typeOf() {
    if (auto it = byType_.find(typeid(T)); it != byType_.end()) return *it->second;
    TypeInfo& info = add<T>(demangledTypeName(typeid(T)));
    info.namedForNow = true;
    return info;
}

template <class T>
const TypeInfo& typeInfoOf() {
    return Registry::global().typeOf<T>();
}

template <class T>
template <class B>
Describe<T>& Describe<T>::inherit() {
    static_assert(std::is_base_of_v<B, T>);
    // Looks in the global registry and registers B there if needed, whichever registry T is being
    // added to.
    const TypeInfo& base = Registry::global().typeOf<B>();
    // Base accessors cast Component* to B*, which is right for a T as well.
    for (const auto& f : base.fields) info_.fields.push_back(f);
    // Base entries are copied at the point of the call. findField and findOp return the first
    // match, so after inherit a base entry wins over a later one of the same name.
    for (const auto& o : base.ops) info_.ops.push_back(o);
    return *this;
}

template <class T>
bool FieldCodec<Ref<T>>::read(const Json& j, Ref<T>& v, LoadContext& c, std::string& e) {
    // Null is valid input and clears the reference, but the label is still set so that the empty
    // Ref knows its field.
    if (j.is_null()) { v.reset(); v.setLabel(c.field); return true; }
    if (!j.is_string()) { e = "expected a reference \"@id\" or null"; return false; }
    // On failure the resolver supplies the error text, and v keeps its old target.
    GameObject* o = c.resolveObject(j.get<std::string>(), e);
    if (!o) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
        v.reset(o);
    } else {
        T* t = o->getComponent<T>();
        if (!t) {
            // Naming the type here registers it if it was not yet known.
            e = "object '" + o->name() + "' has no " + typeInfoOf<T>().name;
            return false;
        }
        v.reset(t);
    }
    v.setLabel(c.field);
    return true;
}

template <class T>
Json FieldCodec<Ref<T>>::write(const Ref<T>& v, WriteContext& c) {
    T* t = v.get();
    // An empty reference is written as JSON null, which read turns back into an empty one.
    if (!t) return nullptr;
    // A component is written as the reference of its object; read finds the component again by its
    // type.
    if constexpr (std::is_same_v<T, GameObject>) return c.refOf(*t);
    else return c.refOf(t->gameObject());
}

} // namespace fl
