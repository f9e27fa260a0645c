#include "game/mission/LevelManager.h"

#include "game/mission/GamePlayManager.h"
#include "game/mission/MissionRules.h"
#include "game/state/GameConstants.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"
#include "platform/reflect/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"

namespace game {

void LevelManager::describe(fl::Describe<LevelManager>& d) {
    d.field("levelTest", &LevelManager::levelTest)
     .field("level", &LevelManager::level)
     .field("gpm", &LevelManager::gpm)
     .field("levels", &LevelManager::levels)
     .field("startingPoints", &LevelManager::startingPoints)
     .field("enemyCounter", &LevelManager::enemyCounter)
     .field("level1Cutscene", &LevelManager::level1Cutscene)
     .field("level1Friends", &LevelManager::level1Friends)
     .field("level2Friends", &LevelManager::level2Friends)
     .field("level3Friends", &LevelManager::level3Friends)
     .field("level2Wave1", &LevelManager::level2Wave1)
     .field("level3Wave1", &LevelManager::level3Wave1)
     .field("level6Wave1", &LevelManager::level6Wave1)
     .field("level6Wave2", &LevelManager::level6Wave2)
     .field("level4Cutscene", &LevelManager::level4Cutscene)
     .field("level4Enemies", &LevelManager::level4Enemies)
     .field("level8Cutscene", &LevelManager::level8Cutscene)
     .op("loadLevel", &LevelManager::loadLevel)
     .op("fade", &LevelManager::fade);
}

void LevelManager::awake() {
    GameConstants::enemyDeadCount = 0;
    // A mission picked in level selection, or the one a retry, restart,
    // replay or Next asks for, is played as picked; otherwise the highest
    // unlocked one. The pick stays for every reload from within the
    // mission; going back to the menus drops it.
    if (!GameConstants::levelPicked)
        GameConstants::activeLevel = fl::prefs::getInt(GameConstants::unlockedLevels, 1);
}

void LevelManager::start() {
    // Done after awake() so that the test mission replaces whatever was chosen there.
    if (levelTest) GameConstants::activeLevel = level;
    loadLevel();
}

void LevelManager::loadLevel() {
    const int mission = GameConstants::activeLevel;
    if (mission < 1 || mission > rules::kMissionCount) return;
    const auto index = static_cast<std::size_t>(mission - 1);
    GamePlayManager& controller = *gpm;

    levels.at(index)->setActive(true);
    // The ground the soldiers walk is the mission's own: the mesh is built
    // from the sources under the root just switched on (the other roots
    // stay off), or read back from the cache when built before.
    if (fl::NavWorld* nav = fl::NavWorld::current()) {
        std::string error;
        if (!nav->rebuild(error) && error != "no walkable geometry") fl::log::error("navigation mesh: ", error);
    }
    if (auto target = rules::killTarget(mission)) {
        enemyCounter = *target;
        controller.enemyCounter->setText(rules::killCounterText(GameConstants::enemyDeadCount, enemyCounter));
    }
    // The HUD stays hidden under the opening; its hand-over brings it back.
    controller.mainCanvas->setActive(false);
    controller.miniMapCanvas->setActive(false);
    if (mission == 1) {
        level1Cutscene->setActive(true);
        controller.planeSound->volume = 0.01f;
        controller.explosionSound->volume = 0.01f;
    } else {
        if (mission == 4) controller.shooterCanvas->setActive(false);
        controller.followCam->setActive(true);
    }
    fl::log::info("mission ", mission, rules::killTarget(mission) ? " (kill target " + std::to_string(enemyCounter) + ")" : "",
                  " set up");
    fl::Transform& marker = startingPoints.at(index)->transform();
    fl::Transform& rig = controller.player->transform();
    rig.setPosition(marker.position());
    rig.setLocalRotation(marker.localRotation());
}

void LevelManager::fade() { gpm->startRoutine(gpm->fadeOut()); }

// Returns the address of the field itself, so the pointer is valid no longer than this
// LevelManager. The names must match the wave names in rules::ruleOf().
fl::Ref<fl::GameObject>* LevelManager::waveObject(std::string_view name) {
    if (name == "level2Wave1") return &level2Wave1;
    if (name == "level3Wave1") return &level3Wave1;
    if (name == "level6Wave1") return &level6Wave1;
    if (name == "level6Wave2") return &level6Wave2;
    return nullptr;
}

} // namespace game
