// frontline_navmeshes FOLDER: makes the navigation meshes of the shipped
// missions into FOLDER when the game is built, so that no player waits at
// a mission's start for one to be built (a tenth of a second in a single
// frame). Each mission is set up exactly as the game sets it up (the
// gameplay scene loaded with that mission picked, its first frames run),
// and the mesh it builds is kept under the hash of the geometry it was
// built from: a mesh whose level has changed since is simply not found,
// and the game builds that one itself.
#include "app/Modules.h"
#include "app/Options.h"
#include "game/state/GameConstants.h"
#include "game/mission/MissionRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::cerr << "usage: frontline_navmeshes FOLDER\n";
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    fs::remove_all(out, ec); // meshes of levels since changed go with the rest
    fs::remove_all(out.string() + ".work", ec);
    const fs::path work = out.string() + ".work"; // the stored settings of the runs
    fs::create_directories(work, ec);
    fl::log::setConsoleLevel(fl::LogLevel::Error); // the product settings it has no use for are missing
    app::registerLibraries();
    int status = 0;
    for (int mission = 1; mission <= game::rules::kMissionCount && status == 0; ++mission) {
        fl::EngineOptions eo;
        eo.headless = true;
        eo.deterministic = true;
        eo.offline = true;
        eo.dataDir = FRONTLINE_DATA_DIR;
        eo.scenesDir = eo.dataDir + "/scenes";
        eo.prefabsDir = eo.dataDir + "/prefabs";
        fl::Engine engine(eo);
        const std::string store = (work / ("settings-" + std::to_string(mission) + ".db")).string();
        fl::Settings settings;
        std::string error;
        app::Options options;
        options.headless = true;
        options.offline = true;
        options.settingsFile = store;
        fl::PreparedScene scene;
        if (app::installModules(engine, options, error) != app::InstallResult::Ok || !settings.open(store, error) ||
            !engine.scenes().prepare("GamePlay", scene, error)) {
            std::cerr << "frontline_navmeshes: " << error << "\n";
            status = 1;
            break;
        }
        fl::Settings::setCurrent(&settings);
        settings.setInt(game::GameConstants::unlockedLevels, mission);
        fl::NavWorld::current()->setCacheDirectory(out.string());
        game::GameConstants::levelPicked = false;
        engine.scenes().activate(std::move(scene));
        for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60.0);
        if (fl::NavWorld::current()->mesh().empty()) {
            std::cerr << "frontline_navmeshes: mission " << mission << " has no navigation mesh\n";
            status = 1;
        }
        engine.shutdown();
        fl::Settings::setCurrent(nullptr);
    }
    fs::remove_all(work, ec);
    return status;
}
