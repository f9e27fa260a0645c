// One frame of the gameplay scene, headless, with mission 7 set up and
// twenty enemy rifles firing (across the field, so the player survives and
// the mission stays in play).
#include "app/Modules.h"
#include "app/Options.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"
#include "platform/settings/Settings.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace fl;

// Adds `count` shooters to the game's own scene and writes the result to a temporary directory,
// which it returns for use as scenesDir. The copy keeps its file name, so preparing "GamePlay"
// picks it up while prefabs and data still come from the source tree.
std::string sceneWithShooters(int count) {
    Json scene;
    std::string error;
    SceneReader::readFile(std::string(FRONTLINE_SOURCE_DIR) + "/scenes/GamePlay.scene.json", scene, error);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // Ten shooters to a row, 3 apart from x = -15 to 12, with rows 4 apart from z = 10.
        // Shooter 13 stands at x = 3 * 3 - 15 = -6, z = 14.
        const float x = static_cast<float>(i % 10) * 3.0f - 15.0f;
        const float z = 10.0f + static_cast<float>(i / 10) * 4.0f;
        // Each shooter refers to its own two children by id, so the number is part of the id:
        // shooter 3 uses @flash3 and @aim3. The aim child is turned 90 degrees about y, away from
        // the way its shooter faces.
        scene["objects"].push_back(Json{
            {"name", "Shooter" + n},
            {"transform", {{"position", {x, 1.9, z}}}},
            {"components", {{{"type", "MuzzleFire"}, {"shouldShow", true}, {"muzzleFire", "@flash" + n},
                             {"fpsCam", "@aim" + n}, {"fireRate", 0.25}}}},
            {"children", {{{"id", "flash" + n}, {"name", "Flash"}, {"active", false}},
                          {{"id", "aim" + n}, {"name", "Aim"}, {"transform", {{"rotation", {0, 90, 0}}}}}}}});
    }
    const auto dir = std::filesystem::temp_directory_path() / "frontline-bench-mission";
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "GamePlay.scene.json") << scene.dump();
    return (dir / "scenes").string();
}

void BM_MissionFrame(benchmark::State& state) {
    log::setConsoleEnabled(false);
    app::registerLibraries();
    EngineOptions eo;
    eo.dataDir = FRONTLINE_SOURCE_DIR;
    eo.scenesDir = sceneWithShooters(20);
    eo.prefabsDir = std::string(FRONTLINE_SOURCE_DIR) + "/prefabs";
    Engine engine(eo);
    Settings settings;
    std::string error;
    const auto store = std::filesystem::temp_directory_path() / "frontline-bench-mission" / "settings.db";
    // The benchmark library may call this function more than once, so a store left by an earlier
    // call is deleted and each call begins with empty settings.
    std::filesystem::remove(store);
    if (!settings.open(store.string(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Settings::setCurrent(&settings);
    // Stored before the modules are installed and the scene is activated, so whatever reads it
    // while starting finds 7.
    settings.setInt("unlockedLevels", 7);
    app::Options options;
    options.headless = true;
    if (app::installModules(engine, options, error) != app::InstallResult::Ok) {
        state.SkipWithError(error.c_str());
        return;
    }
    PreparedScene scene;
    if (!engine.scenes().prepare("GamePlay", scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.scenes().activate(std::move(scene));
    // Half a second of play outside the timing, which keeps the cost of starting the scene out of
    // the result. It also comes before timeLeft is written, so nothing done at start can replace
    // that value.
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);
    // A countdown long enough that the mission never runs out of time here.
    struct NoRefs : LoadContext {
        // The value set below is a plain number with no object or prefab reference in it, so both
        // lookups can simply answer that nothing was found.
        GameObject* resolveObject(const std::string&, std::string&) override { return nullptr; }
        bool checkPrefab(const std::string&, std::string&) override { return false; }
    } noRefs;
    // Timer is looked up by its registered name and written through its reflected field, so this
    // benchmark needs no header of the class.
    const TypeInfo* timer = Registry::global().find("Timer");
    for (Component* c : engine.world().componentsOfType(*timer, true))
        timer->findField("timeLeft")->set(c, Json(1e9), noRefs, error);
    for (auto _ : state) engine.frame(1.0 / 60.0);
    // Shut down while `settings` is still open and current. It is declared after `engine`, so it
    // would otherwise be destroyed first, with the engine still running.
    engine.shutdown();
    Settings::setCurrent(nullptr);
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

} // namespace
