/*
 * Holds the tables of component types and static registries, looked up by name or C++ type.
 * Template code in the header builds each entry and passes it to insert, which takes ownership and
 * indexes it for both find overloads. A type met before registration sits under its demangled name
 * until rename replaces it. Lookups that miss return nullptr.
 */
#include "platform/reflect/Registry.h"

#include <cxxabi.h>

#include <cstdlib>

namespace fl {

MissingReference::MissingReference(const std::string& typeName, const char* field)
    : std::runtime_error("missing reference to " + typeName + (field ? std::string(" in field '") + field + "'" : std::string())),
      type_(typeName), field_(field ? field : "") {}

std::string demangledTypeName(const std::type_info& info) {
    int status = 0;
    // The demangler returns a malloc'd buffer, so the text is copied into name before it is freed.
    // If demangling fails, the raw type name is used.
    char* s = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && s ? s : info.name();
    std::free(s);
    // Engine types read without their namespace.
    if (name.rfind("fl::", 0) == 0) name = name.substr(4);
    return name;
}

GameObject* objectOfComponent(const Component& c) { return &c.gameObject(); }

const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (const auto& f : fields)
        if (n == f.name) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::findOp(std::string_view n) const {
    for (const auto& o : ops)
        if (n == o.name) return &o;
    return nullptr;
}

const FieldInfo* StaticInfo::findField(std::string_view n) const {
    for (const auto& f : fields)
        if (n == f.name) return &f;
    return nullptr;
}

Registry& Registry::global() {
    static Registry r;
    return r;
}

TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> info) {
    // The entry stays on the heap, so this reference and the pointers in both maps survive growth
    // of types_.
    TypeInfo& ref = *info;
    byName_[ref.name] = &ref;
    byType_[ref.cppType] = &ref;
    types_.push_back(std::move(info));
    return ref;
}

void Registry::rename(TypeInfo& info, std::string name) {
    // Erase only if the old name still leads to this entry, since another type may have taken it
    // over. This must come before info.name changes, because that is the lookup key.
    if (auto it = byName_.find(info.name); it != byName_.end() && it->second == &info) byName_.erase(it);
    info.name = std::move(name);
    info.namedForNow = false;
    byName_[info.name] = &info;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::types() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

StaticInfo& Registry::addStatic(std::string name, const std::function<void(StaticDescribe&)>& describe) {
    // A known name returns its existing entry without running describe again, so repeated calls
    // add no duplicate fields.
    for (auto& s : statics_)
        if (s->name == name) return *s;
    auto info = std::make_unique<StaticInfo>();
    info->name = std::move(name);
    StaticDescribe d(*info);
    describe(d);
    statics_.push_back(std::move(info));
    return *statics_.back();
}

const StaticInfo* Registry::findStatic(std::string_view name) const {
    for (const auto& s : statics_)
        if (s->name == name) return s.get();
    return nullptr;
}

} // namespace fl
