#include "game/events/EnemyFollowCamera.h"

#include "game/events/SmoothFollow.h"
#include "game/mission/DialogScript.h"
#include "game/mission/GamePlayManager.h"
#include "game/mission/LevelManager.h"
#include "game/state/GameConstants.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FreeLookCam.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fpkit/PlayerInventory.h"
#include "platform/fpkit/WeaponHandler.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace game {
namespace {

// When the fly-by's steps fall due, in seconds from its first frame: an
// enemy every 2.5 s, the hand-over 3.5 s after the last.
constexpr float kSecondEnemy = 2.5f;
constexpr float kThirdEnemy = 5.0f;
constexpr float kFourthEnemy = 7.5f;
constexpr float kHandOver = kFourthEnemy + 3.5f;
constexpr float kOpeningVolume = 0.01f; // war sounds are all but silent during a cut scene

// Seconds from the last enemy to the fade: the fade ends as the view is handed over.
float fadeAfterLastEnemy(int mission) {
    if (mission == 1) return 1.7f;
    if (mission == 8) return 1.5f;
    return 2.0f;
}

template <class T> T& required(fl::GameObject& object, const char* what) {
    T* component = object.getComponent<T>();
    if (!component) throw fl::MissingReference(fl::demangledTypeName(typeid(T)), what);
    return *component;
}

} // namespace

void enemyFollowCamera::describe(fl::Describe<enemyFollowCamera>& d) {
    d.field("gpm", &enemyFollowCamera::gpm)
     .field("level1Enemies", &enemyFollowCamera::level1Enemies)
     .field("level2Enemies", &enemyFollowCamera::level2Enemies)
     .field("level3Enemies", &enemyFollowCamera::level3Enemies)
     .field("level4Enemies", &enemyFollowCamera::level4Enemies)
     .field("level5Enemies", &enemyFollowCamera::level5Enemies)
     .field("level6Enemies", &enemyFollowCamera::level6Enemies)
     .field("level7Enemies", &enemyFollowCamera::level7Enemies)
     .field("level8Enemies", &enemyFollowCamera::level8Enemies)
     .field("cutScenes", &enemyFollowCamera::cutScenes)
     .field("isCutscene", &enemyFollowCamera::isCutscene)
     .op("firstScene", &enemyFollowCamera::firstScene)
     .op("secondScene", &enemyFollowCamera::secondScene)
     .op("thirdScene", &enemyFollowCamera::thirdScene)
     .op("fifthScene", &enemyFollowCamera::fifthScene)
     .op("fade", &enemyFollowCamera::fade)
     .op("endScene", &enemyFollowCamera::endScene)
     .op("cutScene", &enemyFollowCamera::cutScene)
     .op("cutScene1", &enemyFollowCamera::cutScene1)
     .op("cutScene2", &enemyFollowCamera::cutScene2)
     .op("cutScene3", &enemyFollowCamera::cutScene3)
     .op("cutScene4", &enemyFollowCamera::cutScene4)
     .op("cutScene5", &enemyFollowCamera::cutScene5)
     .op("cutScene6", &enemyFollowCamera::cutScene6)
     .op("cutScene7", &enemyFollowCamera::cutScene7);
}

void enemyFollowCamera::start() {
    startedAt_ = fl::Time::time();
    gpm.reset(GamePlayManager::inScene(gameObject().world()));
    gpm.setLabel("gpm");
    if (isCutscene) {
        fl::log::info("cutscene");
        cutScene();
        gpm->planeSound->volume = kOpeningVolume;
        gpm->explosionSound->volume = kOpeningVolume;
        gpm->airRaid->volume = kOpeningVolume;
    } else {
        firstScene();
    }
}

void enemyFollowCamera::scheduleAt(const char* step, float at) {
    // Each step falls due at its time from the start, not one fixed delay
    // after the step before it ran: a scheduled call runs on the first
    // frame at or after it is due, so chained delays would each add part of
    // a frame, and in a window drawing 15 frames a second the hand-over
    // would come a fifth of a second late.
    invoke(step, static_cast<float>(std::max(0.0, startedAt_ + at - fl::Time::time())));
}

// --- enemy fly-by ---

const enemyFollowCamera::Objects* enemyFollowCamera::enemies() const {
    switch (GameConstants::activeLevel) {
    case 1: return &level1Enemies;
    case 2: return &level2Enemies;
    case 3: return &level3Enemies;
    case 4: return &level4Enemies;
    case 5: return &level5Enemies;
    case 6: return &level6Enemies;
    case 7: return &level7Enemies;
    case 8: return &level8Enemies;
    default: return nullptr;
    }
}

fl::FreeLookCam& enemyFollowCamera::ownRig() { return required<fl::FreeLookCam>(gameObject(), "the fly-by rig"); }

void enemyFollowCamera::showEnemy(fl::FreeLookCam& rig, std::size_t index) {
    // A list too short for this step is a missing entry: the fly-by ends here.
    rig.setTarget(&enemies()->at(index)->transform());
}

void enemyFollowCamera::firstScene() {
    if (!enemies()) return;
    // Mission 1 reaches the rig through the controller: its fly-by starts
    // when the opening cut scene switches the follow camera on.
    fl::FreeLookCam& rig = GameConstants::activeLevel == 1
                               ? required<fl::FreeLookCam>(*gpm->followCam, "the follow camera's rig")
                               : ownRig();
    showEnemy(rig, 0);
    scheduleAt("secondScene", kSecondEnemy);
}

void enemyFollowCamera::secondScene() {
    if (!enemies()) return;
    showEnemy(ownRig(), 1);
    scheduleAt("thirdScene", kThirdEnemy);
}

void enemyFollowCamera::thirdScene() {
    if (!enemies()) return;
    showEnemy(ownRig(), 2);
    scheduleAt("fifthScene", kFourthEnemy);
}

void enemyFollowCamera::fifthScene() {
    if (!enemies()) return;
    showEnemy(ownRig(), 3);
    scheduleAt("endScene", kHandOver);
    scheduleAt("fade", kFourthEnemy + fadeAfterLastEnemy(GameConstants::activeLevel));
}

void enemyFollowCamera::fade() { gpm->start_fading(); }

void enemyFollowCamera::endScene() {
    if (!enemies()) return;
    GamePlayManager& controller = *gpm;
    controller.planeSound->volume = 1.0f;
    controller.explosionSound->volume = 0.7f;
    controller.airRaid->volume = 0.25f;

    controller.followCam->setActive(false);
    controller.player->setActive(true);
    gameObject().setActive(false);

    controller.dialogScript->gameObject().setActive(true);
    controller.mainCanvas->setActive(true);

    // Both friendly groups, whatever the mission: only the current
    // mission's root is on, so only its group shows.
    controller.lm->level1Friends->setActive(true);
    controller.lm->level3Friends->setActive(true);

    if (GameConstants::activeLevel == 4) {
        // The wounded commander's kit: one item, and the weapon he is armed with.
        controller.PI->tryGiveItem(controller.items, 0);
        fl::WeaponHandler* handler = controller.player->getComponentInChildren<fl::WeaponHandler>(true);
        if (!handler) throw fl::MissingReference("WeaponHandler", "the player's weapon handler");
        handler->startWeapon = 4;
        fl::log::info("manHurt");
    }
}

void enemyFollowCamera::stopSequence() { cancelInvoke(); }

void enemyFollowCamera::handOverNow() {
    stopSequence();
    // Skipped before its first frame (mission 1's cut scene still playing),
    // the fly-by has not looked up the controller yet.
    if (!gpm) gpm.reset(GamePlayManager::inScene(gameObject().world()));
    endScene();
}

// --- timed cut scene ---

fl::GameObject& enemyFollowCamera::shot(std::size_t index) { return *cutScenes.at(index); }

void enemyFollowCamera::follow(std::size_t target, float height, float distance) {
    SmoothFollow& camera = required<SmoothFollow>(gameObject(), "the cut-scene camera");
    camera.target.reset(&shot(target).transform());
    camera.height = height;
    camera.distance = distance;
}

void enemyFollowCamera::cutScene() {
    if (GameConstants::activeLevel == 4) {
        gpm->player->setActive(false);
        shot(0).setActive(true);
    }
    scheduleAt("cutScene1", 3.5f);
}

void enemyFollowCamera::cutScene1() {
    if (GameConstants::activeLevel == 4) {
        gpm->player->setActive(false);
        shot(0).setActive(false);
        shot(1).setActive(true);
    } else {
        follow(0, 20.0f, 20.0f); // high and wide
    }
    scheduleAt("cutScene2", 6.0f);
}

void enemyFollowCamera::cutScene2() {
    if (GameConstants::activeLevel == 4) {
        gpm->LevelComplete();
    } else {
        follow(1, 3.0f, 5.0f); // close behind
    }
    scheduleAt("cutScene3", 9.5f);
}

void enemyFollowCamera::cutScene3() {
    // From here the chain runs on with this object switched off.
    required<SmoothFollow>(gameObject(), "the cut-scene camera").gameObject().setActive(false);
    required<fl::Camera>(gameObject(), "the cut-scene camera").setEnabled(false);
    shot(2).setActive(true);
    scheduleAt("cutScene4", 19.5f);
}

void enemyFollowCamera::cutScene4() {
    fade();
    scheduleAt("cutScene5", 20.5f);
}

void enemyFollowCamera::cutScene5() {
    shot(3).setActive(false);
    shot(4).setActive(true);
    scheduleAt("cutScene6", 24.0f);
}

void enemyFollowCamera::cutScene6() {
    fade();
    scheduleAt("cutScene7", 25.0f);
}

void enemyFollowCamera::cutScene7() {
    gpm->followCam->setActive(true);
    gpm->lm->level1Cutscene->setActive(false);
}

} // namespace game
