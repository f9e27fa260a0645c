#pragma once
// Builds objects from scene and prefab documents (docs/scene-format.md).
// Building is all or nothing: on the first problem the partly built objects
// are thrown away (no hook of theirs has run) and the error names the file,
// the JSON pointer and the reason:
//   "GamePlay.scene.json: /objects/12/components/0: unknown field 'soliderr' of EnemyAI"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fl {

class PrefabLibrary;
class World;

class SceneReader {
public:
    SceneReader(World& world, PrefabLibrary& prefabs) : world_(world), prefabs_(prefabs) {}

    // Largest file read (bytes), and most objects one scene, prefab or copy
    // may build, prefabs included. Both are far above anything the game
    // ships; they stop a bad file before it takes the machine's memory.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(16) << 20;
    static constexpr std::size_t kMaxObjectsPerLoad = 100000;

    // Reads and parses a file; errors are "FILE:LINE:COLUMN: malformed JSON: ..."
    // or "FILE: cannot read the file: ...". Folders, pipes and files over
    // kMaxFileBytes are refused without being read.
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
