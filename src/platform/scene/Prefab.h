#pragma once
// Templates spawned at run time, read from prefabs/NAME.prefab.json, and
// the field type that names one (a scene sets it as "prefab:NAME" or "NAME").
#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"

#include <map>
#include <memory>
#include <string>

namespace fl {

class GameObject;
class Transform;

// A handle naming a prefab; empty when unset.
struct PrefabRef {
    std::string name;
    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
};

template <>
struct FieldCodec<PrefabRef> {
    static bool read(const Json& j, PrefabRef& v, LoadContext& c, std::string& e);
    static Json write(const PrefabRef& v, WriteContext&);
};

// Parsed prefab files, read once and kept for the run.
class PrefabLibrary {
public:
    explicit PrefabLibrary(std::string directory) : dir_(std::move(directory)) {}
    const std::string& directory() const { return dir_; }
    // The parsed document, or null with `error` set.
    const Json* get(const std::string& name, std::string& error);

private:
    std::string dir_;
    std::map<std::string, std::shared_ptr<Json>> cache_;
};

// Makes a live copy of a prefab (at a world position and rotation, under
// `parent` when given). Returns null, with an error logged, when the prefab
// cannot be built.
GameObject* instantiate(const PrefabRef& prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
GameObject* instantiate(const PrefabRef& prefab, Transform* parent = nullptr);
// Makes a live copy of an object and its children. References inside the
// copied tree point at the copies; references outside it stay as they were.
GameObject* instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);

} // namespace fl
