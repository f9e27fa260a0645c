#pragma once
// Loads scenes by exact name from the scenes directory
// (scenes/NAME.scene.json), now (applied at the end of the frame) or in the
// background. The build list (config/scenes.json) gives each scene its
// build index.
//
// An asynchronous load parses on the worker thread, reports progress up to
// exactly 0.9 and holds there until allowSceneActivation is true; the scene
// is then built on the main thread and becomes active at the end of a later
// frame, and isDone turns true.
// A scene that is missing or broken is reported as an error and the current
// scene stays. A scene change ends every other load still under way: its
// operation turns done and failed, and it never activates.
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/scene/Prefab.h"

#include <memory>
#include <string>
#include <vector>

namespace fl {

class Engine;

struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
    std::string sceneName;
};

// A scene read and built but not yet active: nothing of it has run.
struct PreparedScene {
    std::string name;
    Json settings = Json::object();
    std::vector<std::unique_ptr<GameObject>> roots;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    int buildIndexOf(const std::string& name) const;

    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneBuildIndex() const { return buildIndexOf(activeName_); }
    const Json& activeSceneSettings() const { return activeSettings_; }

    // Reads and builds a scene without activating it.
    bool prepare(const std::string& name, PreparedScene& out, std::string& error);
    // Replaces the current scene with a prepared one, at once.
    void activate(PreparedScene scene);
    std::string scenePath(const std::string& name) const;

    PrefabLibrary& prefabs() { return prefabs_; }

    // Driven by the engine's frame (end of frame): activates a finished
    // asynchronous load that may activate, or a requested scene.
    void applyPendingChange();

private:
    void dropOtherLoads();

    struct AsyncLoad {
        std::shared_ptr<AsyncOperation> op;
        std::shared_ptr<Json> doc;
        std::shared_ptr<std::string> error;
        bool parsed = false;
        std::uint64_t readyFrame = 0;
    };

    Engine& engine_;
    PrefabLibrary prefabs_;
    std::vector<std::string> buildList_;
    std::string activeName_;
    Json activeSettings_ = Json::object();
    std::string pendingName_;
    std::vector<std::shared_ptr<AsyncLoad>> async_;
};

} // namespace fl
