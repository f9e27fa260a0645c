/*
 * Changes the active scene, either from a name requested with loadScene or from a background load
 * begun by loadSceneAsync. Both only record work; applyPendingChange does the switch at the end of
 * a frame, by building a PreparedScene and passing it to activate. Building comes before clearing,
 * so a scene that fails to build leaves the current one in place. Activation also ends the other
 * loads in progress, and the shared AsyncOperation tells their callers.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Subsystem.h"
#include "platform/scene/SceneReader.h"

#include <filesystem>

namespace fl {

SceneManager::SceneManager(Engine& engine) : engine_(engine), prefabs_(engine.options().prefabsDir) {}
SceneManager::~SceneManager() = default;

int SceneManager::buildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::scenePath(const std::string& name) const {
    return engine_.options().scenesDir + "/" + name + ".scene.json";
}

namespace {
bool validSceneName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
}
} // namespace

// Returns false with the error set when the name, the file or the content is bad. The roots are
// filled only once the whole scene has been built.
bool SceneManager::prepare(const std::string& name, PreparedScene& out, std::string& error) {
    if (!validSceneName(name) || !std::filesystem::is_regular_file(scenePath(name))) {
        error = "no scene named '" + name + "' in " + engine_.options().scenesDir;
        return false;
    }
    Json doc;
    if (!SceneReader::readFile(scenePath(name), doc, error)) return false;
    SceneReader reader(engine_.world(), prefabs_);
    out.name = name;
    if (!reader.buildScene(doc, scenePath(name), out.roots, error)) return false;
    out.settings = doc.value("settings", Json::object());
    return true;
}

void SceneManager::activate(PreparedScene scene) {
    World& world = engine_.world();
    world.clearScene();
    // A scene left in slow motion does not hand its short physics step on.
    Clock& clock = engine_.clock();
    clock.fixedDeltaTime = clock.normalFixedDeltaTime;
    dropOtherLoads();
    activeName_ = scene.name;
    activeSettings_ = scene.settings;
    // Name and settings are set before the objects enter the world, so code run by their arrival
    // already sees the new scene as active. Subsystems hear of it last, when the objects are in
    // place.
    world.adopt(std::move(scene.roots));
    log::info("scene ", activeName_, " is active");
    Trace::write("scene", Json{{"name", activeName_}});
    for (Subsystem* s : engine_.subsystems()) s->sceneLoaded(activeSettings_);
}

void SceneManager::dropOtherLoads() {
    // Loads begun by the scene that goes are its own: none of them may
    // activate over the new one, and a held one would wait for ever.
    for (const auto& load : async_) {
        // A finished operation keeps the result it already has.
        if (load->op->isDone) continue;
        log::info("scene load '", load->op->sceneName, "' dropped by the change to '", activeName_, "'");
        load->op->failed = true;
        load->op->isDone = true;
    }
    // The task's callbacks hold their own pointers, so a parse that ends later still writes to a
    // live load; with the list entry gone, nothing activates it.
    async_.clear();
}

// Only remembers the name. A second request before the end of the frame replaces the first.
void SceneManager::loadScene(const std::string& name) { pendingName_ = name; }

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList_.size()) {
        log::error("no scene with build index ", buildIndex);
        return;
    }
    loadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->op = std::make_shared<AsyncOperation>();
    load->op->sceneName = name;
    load->doc = std::make_shared<Json>();
    load->error = std::make_shared<std::string>();
    const std::string path = scenePath(name);
    const bool exists = validSceneName(name) && std::filesystem::is_regular_file(path);
    auto doc = load->doc;
    auto err = load->error;
    const std::string dir = engine_.options().scenesDir;
    engine_.tasks().submit(
        [doc, err, path, exists, name, dir] {
            if (!exists) {
                *err = "no scene named '" + name + "' in " + dir;
                return;
            }
            SceneReader::readFile(path, *doc, *err);
        },
        [load, this] {
            load->parsed = true;
            // Remembered so that activation waits for a later frame: a parse finished in frame 10
            // can activate from frame 11 on.
            load->readyFrame = engine_.clock().frameCount;
            if (!load->error->empty()) {
                log::error("cannot load scene '", load->op->sceneName, "': ", *load->error);
                load->op->failed = true;
                load->op->isDone = true;
                load->op->progress = 1.0f;
                return;
            }
            load->op->progress = 0.9f;
        },
        engine_.clock().frameCount, 2);
    async_.push_back(load);
    return load->op;
}

void SceneManager::applyPendingChange() {
    // An asynchronous load that may activate does so at the end of a frame
    // after the one its parse finished on.
    for (auto it = async_.begin(); it != async_.end();) {
        auto load = *it; // keep it alive past the erase below
        if (load->op->isDone) { it = async_.erase(it); continue; }
        if (!load->parsed || !load->op->allowSceneActivation || load->readyFrame >= engine_.clock().frameCount) {
            ++it;
            continue;
        }
        PreparedScene scene;
        scene.name = load->op->sceneName;
        std::string error;
        SceneReader reader(engine_.world(), prefabs_);
        auto op = load->op;
        // The load leaves the list before activate runs, because activate marks every unfinished
        // load still listed as failed and then clears the list.
        it = async_.erase(it);
        if (!reader.buildScene(*load->doc, scenePath(scene.name), scene.roots, error)) {
            log::error("cannot load scene '", scene.name, "': ", error);
            op->failed = true;
        } else {
            scene.settings = load->doc->value("settings", Json::object());
            activate(std::move(scene));
        }
        op->progress = 1.0f;
        op->isDone = true;
        // After an activation the list has been cleared and the iterator is no longer valid, so
        // the loop has to stop here. At most one background load is built per call.
        break;
    }
    if (pendingName_.empty()) return;
    // Emptied before the work starts: a name that fails is not tried again every frame, and a
    // loadScene call made during activation stays for the next pass. Since this runs after the
    // loop, a requested scene replaces a background one activated in the same call.
    const std::string name = std::exchange(pendingName_, {});
    PreparedScene scene;
    std::string error;
    if (!prepare(name, scene, error)) {
        log::error("cannot load scene '", name, "': ", error);
        return;
    }
    activate(std::move(scene));
}

} // namespace fl
