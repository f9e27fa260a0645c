#pragma once
// Writes live objects back out in the scene format. Reading what was
// written gives the same objects, fields and references.
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"

#include <span>

namespace fl {

class World;

// A scene document of every object of the world's current scene.
Json writeScene(const World& world, const std::string& sceneName, const Json& settings = Json::object());
// One object and its children; references to objects outside the tree are
// written as "#instanceId" (live objects), inside it as "@id".
Json writeObject(const GameObject& object);

} // namespace fl
