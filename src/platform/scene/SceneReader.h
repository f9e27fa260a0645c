#pragma once
// Builds objects from scene and prefab documents (docs/scene-format.md).
// Building is all or nothing: on the first problem the partly built objects
// are thrown away (no hook of theirs has run) and the error names the file,
// the JSON pointer and the reason:
//   "GamePlay.scene.json: /objects/12/components/0: unknown field 'soliderr' of EnemyAI"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace fl {

class PrefabLibrary;
class World;

class SceneReader {
public:
    SceneReader(World& world, PrefabLibrary& prefabs) : world_(world), prefabs_(prefabs) {}

    // Reads and parses a file; errors are "FILE:LINE:COLUMN: malformed JSON: ..."
    // or "FILE: cannot read: ...".
    static bool readFile(const std::string& path, Json& out, std::string& error);

    // Builds the objects of a scene document ({"objects": [...]}) as
    // detached roots. `label` names the file in errors.
    bool buildScene(const Json& doc, const std::string& label, std::vector<std::unique_ptr<GameObject>>& roots,
                    std::string& error);
    // Builds one prefab as a detached root.
    std::unique_ptr<GameObject> buildPrefab(const std::string& name, std::string& error);
    // Builds one object description (as the writer writes it) as a detached
    // root; "#n" references reach live objects.
    std::unique_ptr<GameObject> buildObject(const Json& object, const std::string& label, std::string& error);

private:
    World& world_;
    PrefabLibrary& prefabs_;
};

} // namespace fl
