#pragma once
// The one controller of the gameplay scene: starts a mission, checks its win
// rule every frame, switches reinforcement waves on, and owns the end
// states (completion, failure), pause, restart and the way back to the
// menus, plus the HUD pieces no one else owns: health packs, weapon icons,
// the black fade, artillery shake and the mission-1 control hint.
//
// A mission ends once: whichever of LevelComplete and GameOver runs first
// wins, and the other does nothing afterwards. Running out of time
// (GameConstants.isLevelFail) fails the mission.
//
// Scene fields (all references set in the scene): currentPlayer (the
// player's body), player (the rig; its CameraShake is driven here),
// pistolAim / pistolAimRed / pistolAimGreen / pistolEnemyDetected / pistolNormal
// (crosshair image and sprites), BS (damage overlay), followCam, healthBar
// (0..100), tutorial1, ShootBtn, fogSmoke / bombSmoke (effect prefabs),
// mainCanvas, shooterCanvas, pistolImg / sniperImg / rifleImg, fadeImg,
// pausePanel, levelFailPanel, levelCompletePanel, confirmPanel, rateUsPanel,
// headshotText, lm, healthBarAmount, enemyCounter, nextBtn, miniMapCanvas,
// failReason (the fail panel's cause line), results (the complete panel's
// figures, optional), the sounds BtnSound, airRaid,
// headShotSound, explosionSound, planeSound, medicSound, and dialogScript
// (the objective box), PI (the player's inventory) and items (the item type
// given in mission 4).
#include "game/mission/MissionResult.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Prefab.h"

#include <optional>
#include <string>

namespace fl {
class AudioSource;
class Image;
class Slider;
class PlayerInventory;
class Text;
class World;
template <class T> class Describe;
} // namespace fl

namespace game {

class DialogScript;
class LevelManager;
class ResultsPanel;
class bloodSplash;

class GamePlayManager : public fl::Behaviour {
public:
    fl::Ref<fl::GameObject> currentPlayer;
    fl::Ref<fl::GameObject> player;
    fl::Ref<fl::Image> pistolAim;
    fl::Sprite pistolAimRed;
    fl::Sprite pistolAimGreen;
    fl::Sprite pistolEnemyDetected;
    fl::Sprite pistolNormal; // reticle AimScript shows off a soldier
    fl::Ref<bloodSplash> BS;
    fl::Ref<fl::GameObject> followCam;
    fl::Ref<fl::Slider> healthBar;
    fl::Ref<fl::GameObject> tutorial1;
    fl::Ref<fl::GameObject> ShootBtn;
    fl::PrefabRef fogSmoke;
    fl::PrefabRef bombSmoke;
    fl::Ref<fl::GameObject> fogObj;
    fl::Ref<fl::GameObject> bombObj;
    fl::Ref<fl::GameObject> mainCanvas;
    fl::Ref<fl::GameObject> shooterCanvas;
    fl::Ref<fl::GameObject> pistolImg;
    fl::Ref<fl::GameObject> sniperImg;
    fl::Ref<fl::GameObject> rifleImg;
    fl::Ref<fl::Image> fadeImg;
    fl::Ref<fl::GameObject> pausePanel;
    fl::Ref<fl::GameObject> levelFailPanel;
    fl::Ref<fl::GameObject> levelCompletePanel;
    fl::Ref<fl::GameObject> confirmPanel;
    fl::Ref<fl::GameObject> rateUsPanel;
    fl::Ref<fl::GameObject> headshotText;
    fl::Ref<LevelManager> lm;
    fl::Ref<fl::Text> healthBarAmount;
    fl::Ref<fl::Text> enemyCounter;
    fl::Ref<fl::GameObject> nextBtn;
    fl::Ref<fl::GameObject> miniMapCanvas;
    fl::Ref<fl::AudioSource> BtnSound;
    fl::Ref<fl::AudioSource> airRaid;
    fl::Ref<fl::AudioSource> headShotSound;
    fl::Ref<fl::AudioSource> explosionSound;
    fl::Ref<fl::AudioSource> planeSound;
    fl::Ref<fl::AudioSource> medicSound;
    fl::Ref<DialogScript> dialogScript; // the objective box
    // The player's inventory and the item type the mission-4 hand-over gives.
    fl::Ref<fl::PlayerInventory> PI;
    std::string items;
    // The fail panel's line that says what ended the mission (optional).
    fl::Ref<fl::Text> failReason;
    fl::Ref<ResultsPanel> results;
    // What ended the mission, set by whoever fails it ("The hostage was
    // killed."); empty for the controller's own causes.
    std::string failCause;

    float tranparancy = 0.0f;  // alpha reached by the fade-out
    float tranparancy1 = 1.0f; // alpha reached by the fade-in
    bool oneTimeCheck = false;
    bool twoTimeCheck = false;
    bool oneTimeDeathCheck = false;
    bool completionCheck = false;
    bool gameOverCheck = false;
    int changeWeapon = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationQuit() override;

    // HUD controls.
    void pauseGame();
    void resumeGame();
    // The pause key: pauses the mission, or resumes it when the pause
    // panel is up; nothing once the mission is over.
    void togglePause();
    void toMainMenu();
    void toMainMenuWithAd();
    void restartGame();
    void restartGameWithAd();
    void gotoLevelSelection();
    void contiune();
    void healthBoost();
    void changeGun();
    void fogSpawn();
    void RateUs();
    void toggleConfirmPanel(bool val);
    void toggleComplatePanel(bool val);
    void toggleRatePanel(bool val);
    void onRewardedVideoCompleted();
    void nextLevel();

    // Called by soldiers, triggers and cut scenes.
    void LevelComplete();
    void GameOver();
    void death();
    void start_fading();
    void tutorialCheck1();
    // The black fade: ten rising steps 0.07 s apart, 0.3 s held black, then
    // falling steps 0.15 s apart. Each step falls due at its own time from
    // the fade's first frame, so a slow frame delays one step and not all
    // that follow. fadeOut starts the rise now, fadeIn the fall.
    fl::Routine fadeOut();
    fl::Routine fadeIn();

    // Scheduled by name.
    void cutSceneStarted();
    void shakeEnd();
    void tutorialCheck2();
    void warSounds();
    void bombSpawn();

    void logGameTime();

    // An opening has the view while the mission is on: mission 1's cut
    // scene, or the fly-by while its director steers it.
    bool openingPlays() const;
    // A cut-scene camera has the view: an opening, or a closing scene
    // (missions 4 and 8). The player's rig takes no input meanwhile.
    bool cutSceneHasView() const;

    // The mission's result, read when it ended (as its end panel shows it);
    // the figures so far while it goes on.
    MissionResult missionResult() const;

    static void describe(fl::Describe<GamePlayManager>& d);

    // The scene's one mission controller. Found once and remembered while
    // it lives, so a wave of soldiers and rifles starting together does not
    // each search the whole scene.
    static GamePlayManager* inScene(fl::World& world);

private:
    bool missionOver() const { return completionCheck || gameOverCheck; }
    void checkWinRule();
    void setShakeSpeed(float speed);
    void buttonSound();
    // "Time ran out.", "You were taken down." or, for a hostage or a
    // hazard, "The mission was lost."
    std::string failLine() const;
    MissionResult resultNow(bool won) const;
    void showResults();
    void replayMission();
    // One step of the black fade, due at game time `due`; each starts the
    // routine of the next step.
    fl::Routine riseStep(double due);
    fl::Routine fallStep(double due);
    bool started_ = false;
    double startedAt_ = 0; // game time of the mission's first frame
    int mission_ = 0;      // the mission played (completion moves activeLevel on)
    std::optional<MissionResult> result_;
};

} // namespace game
