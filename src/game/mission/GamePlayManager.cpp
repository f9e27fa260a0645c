/*
 * Runs one mission from scene start to its end card. start() clears the static counters and flags
 * in GameConstants and MissionStats; update() then polls them, because kills, the first objective
 * and a run-out clock arrive as plain values and not as calls. A met win rule leads to
 * LevelComplete after a delay, by way of cutSceneStarted when the rule asks for a closing scene;
 * failure reaches GameOver from update() or, two seconds late, from death(). Both end states stop
 * game time and put up a panel, whose buttons lead to the scene-loading methods. Delayed steps are
 * scheduled by name, so the strings given to invoke have to match the methods they mean.
 */
#include "game/mission/GamePlayManager.h"


#include "game/ads/OvraAdHandler.h"
#include "game/analytics/Analytics.h"
#include "game/events/BgSoundController.h"
#include "game/mission/AlphaFade.h"
#include "game/mission/BloodSplash.h"
#include "game/mission/DialogScript.h"
#include "game/events/EnemyFollowCamera.h"
#include "game/mission/BestRecords.h"
#include "game/mission/LevelManager.h"
#include "game/mission/MissionRules.h"
#include "game/mission/MissionStats.h"
#include "game/mission/ResultsPanel.h"
#include "game/mission/Timer.h"
#include "game/mission/TouchHud.h"
#include "game/state/GameConstants.h"
#include "game/weapons/CameraShake.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fpkit/PlayerInventory.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Device.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPanel.h"

#include <algorithm>

namespace game {
namespace {

// Sounds are optional: a missing one skips its step.
void play(const fl::Ref<fl::AudioSource>& source) {
    if (fl::AudioSource* s = source.get()) s->play();
}

// Has no null test, unlike play(), so the objects passed here are expected to be set in the scene.
void setActive(const fl::Ref<fl::GameObject>& object, bool active) { object->setActive(active); }

void loadScene(const std::string& name) { fl::Engine::current().scenes().loadScene(name); }

// The black fade's steps, in seconds of game time.
constexpr double kFadeRiseStep = 0.07;
constexpr double kFadeHold = 0.3;
constexpr double kFadeFallStep = 0.15;

} // namespace

// The op names include the ones this class passes to invoke and invokeRepeating, such as
// "bombSpawn" or "LevelComplete". Renaming a method means changing its entry here and those
// strings together.
void GamePlayManager::describe(fl::Describe<GamePlayManager>& d) {
    d.field("currentPlayer", &GamePlayManager::currentPlayer)
     .field("player", &GamePlayManager::player)
     .field("pistolAim", &GamePlayManager::pistolAim)
     .field("pistolAimRed", &GamePlayManager::pistolAimRed)
     .field("pistolAimGreen", &GamePlayManager::pistolAimGreen)
     .field("pistolEnemyDetected", &GamePlayManager::pistolEnemyDetected)
     .field("pistolNormal", &GamePlayManager::pistolNormal)
     .field("BS", &GamePlayManager::BS)
     .field("followCam", &GamePlayManager::followCam)
     .field("healthBar", &GamePlayManager::healthBar)
     .field("tutorial1", &GamePlayManager::tutorial1)
     .field("ShootBtn", &GamePlayManager::ShootBtn)
     .field("fogSmoke", &GamePlayManager::fogSmoke)
     .field("bombSmoke", &GamePlayManager::bombSmoke)
     .field("fogObj", &GamePlayManager::fogObj)
     .field("bombObj", &GamePlayManager::bombObj)
     .field("mainCanvas", &GamePlayManager::mainCanvas)
     .field("shooterCanvas", &GamePlayManager::shooterCanvas)
     .field("pistolImg", &GamePlayManager::pistolImg)
     .field("sniperImg", &GamePlayManager::sniperImg)
     .field("rifleImg", &GamePlayManager::rifleImg)
     .field("fadeImg", &GamePlayManager::fadeImg)
     .field("pausePanel", &GamePlayManager::pausePanel)
     .field("levelFailPanel", &GamePlayManager::levelFailPanel)
     .field("levelCompletePanel", &GamePlayManager::levelCompletePanel)
     .field("confirmPanel", &GamePlayManager::confirmPanel)
     .field("rateUsPanel", &GamePlayManager::rateUsPanel)
     .field("headshotText", &GamePlayManager::headshotText)
     .field("lm", &GamePlayManager::lm)
     .field("healthBarAmount", &GamePlayManager::healthBarAmount)
     .field("enemyCounter", &GamePlayManager::enemyCounter)
     .field("nextBtn", &GamePlayManager::nextBtn)
     .field("miniMapCanvas", &GamePlayManager::miniMapCanvas)
     .field("BtnSound", &GamePlayManager::BtnSound)
     .field("airRaid", &GamePlayManager::airRaid)
     .field("headShotSound", &GamePlayManager::headShotSound)
     .field("explosionSound", &GamePlayManager::explosionSound)
     .field("planeSound", &GamePlayManager::planeSound)
     .field("medicSound", &GamePlayManager::medicSound)
     .field("dialogScript", &GamePlayManager::dialogScript)
     .field("PI", &GamePlayManager::PI)
     .field("items", &GamePlayManager::items)
     .field("failReason", &GamePlayManager::failReason)
     .field("results", &GamePlayManager::results)
     .field("failCause", &GamePlayManager::failCause)
     .field("tranparancy", &GamePlayManager::tranparancy)
     .field("tranparancy1", &GamePlayManager::tranparancy1)
     .field("oneTimeCheck", &GamePlayManager::oneTimeCheck)
     .field("twoTimeCheck", &GamePlayManager::twoTimeCheck)
     .field("oneTimeDeathCheck", &GamePlayManager::oneTimeDeathCheck)
     .field("completionCheck", &GamePlayManager::completionCheck)
     .field("gameOverCheck", &GamePlayManager::gameOverCheck)
     .field("changeWeapon", &GamePlayManager::changeWeapon)
     .op("pauseGame", &GamePlayManager::pauseGame)
     .op("resumeGame", &GamePlayManager::resumeGame)
     .op("toMainMenu", &GamePlayManager::toMainMenu)
     .op("toMainMenuWithAd", &GamePlayManager::toMainMenuWithAd)
     .op("restartGame", &GamePlayManager::restartGame)
     .op("restartGameWithAd", &GamePlayManager::restartGameWithAd)
     .op("gotoLevelSelection", &GamePlayManager::gotoLevelSelection)
     .op("contiune", &GamePlayManager::contiune)
     .op("healthBoost", &GamePlayManager::healthBoost)
     .op("changeGun", &GamePlayManager::changeGun)
     .op("fogSpawn", &GamePlayManager::fogSpawn)
     .op("RateUs", &GamePlayManager::RateUs)
     .op("toggleConfirmPanel", &GamePlayManager::toggleConfirmPanel)
     .op("toggleComplatePanel", &GamePlayManager::toggleComplatePanel)
     .op("toggleRatePanel", &GamePlayManager::toggleRatePanel)
     .op("onRewardedVideoCompleted", &GamePlayManager::onRewardedVideoCompleted)
     .op("nextLevel", &GamePlayManager::nextLevel)
     .op("LevelComplete", &GamePlayManager::LevelComplete)
     .op("GameOver", &GamePlayManager::GameOver)
     .op("death", &GamePlayManager::death)
     .op("start_fading", &GamePlayManager::start_fading)
     .op("tutorialCheck1", &GamePlayManager::tutorialCheck1)
     .op("fadeOut", &GamePlayManager::fadeOut)
     .op("fadeIn", &GamePlayManager::fadeIn)
     .op("cutSceneStarted", &GamePlayManager::cutSceneStarted)
     .op("shakeEnd", &GamePlayManager::shakeEnd)
     .op("tutorialCheck2", &GamePlayManager::tutorialCheck2)
     .op("warSounds", &GamePlayManager::warSounds)
     .op("bombSpawn", &GamePlayManager::bombSpawn)
     .op("logGameTime", &GamePlayManager::logGameTime);
}

GamePlayManager* GamePlayManager::inScene(fl::World& world) {
    static fl::Ref<GamePlayManager> known;
    GamePlayManager* gpm = known.get();
    // The remembered controller is dropped when it is gone, belongs to another world or is
    // switched off. A search that finds nothing stores null, so the next call searches again
    // instead of returning a stale pointer.
    if (!gpm || &gpm->gameObject().world() != &world || !gpm->gameObject().activeInHierarchy()) {
        gpm = world.findObjectOfType<GamePlayManager>();
        known.reset(gpm);
    }
    return gpm;
}

void GamePlayManager::awake() {
    // The holder that survived from the menu is the one heard: this scene's
    // own copy removes itself when it wakes, so it is set only when the
    // mission was opened without the menu before it.
    fl::GameObject* music = nullptr;
    if (BgSoundController* holder = BgSoundController::Instance()) music = &holder->gameObject();
    if (!music) music = fl::GameObject::findWithTag("Music");
    if (music)
        if (auto* source = music->getComponent<fl::AudioSource>()) source->volume = 0.15f;
    // The cards over the mission free the pointer while shown; Enter or
    // Space presses the button named here.
    const std::pair<fl::GameObject*, const char*> panels[] = {
        {pausePanel.get(), "Resume"},     {levelFailPanel.get(), "Retry"}, {levelCompletePanel.get(), "Next"},
        {confirmPanel.get(), "Yes"},      {rateUsPanel.get(), "Rate"},
        {dialogScript.get() ? &dialogScript->gameObject() : nullptr, "Go"}};
    // A panel that is null is skipped. The objective box is reached through its script, so its
    // entry is null when the script reference is.
    for (const auto& [panel, defaultName] : panels)
        if (panel) fl::UiPanel::mark(*panel, defaultName);
}

void GamePlayManager::start() {
    // The time scale is global and outlives a scene load. contiune() loads the next mission from
    // an end card with the scale still 0, so without this reset that mission would start frozen.
    fl::Time::setTimeScale(1.0f);
    OvraAdHandler::hideBanner();
    // Restarting from the pause panel loads the scene with the global audio pause still on; it is
    // lifted here, before warSounds() plays anything.
    fl::AudioSystem::setGlobalPause(false);
    warSounds();
    // The first draw comes after 0.4 s and the next ones 7 s apart, at 7.4 s, 14.4 s and so on. A
    // draw may turn out to be no explosion.
    invokeRepeating("bombSpawn", 0.4f, 7.0f);
    healthBarAmount->setText(std::to_string(fl::prefs::getInt(GameConstants::healthPacks, 0)));

    // These values are static and survive a scene load. A kill count left from the last run could
    // meet the win rule at once, and a leftover isLevelFail would end the new mission on its first
    // check. isLevelComplete must last until here, since replayMission() reads it before the
    // reload.
    GameConstants::enemyDeadCount = 0;
    GameConstants::entryCheck = false;
    GameConstants::isHeadshot = false;
    GameConstants::firstObjectiveCleared = false;
    GameConstants::isLevelComplete = false;
    GameConstants::isLevelFail = false;
    GameConstants::checkGT = false;
    fl::AudioSystem::setGlobalPause(false);
    MissionStats::clear();
    // Taken in game time, the clock that resultNow() subtracts from, so time spent on the pause
    // panel does not lengthen the result.
    startedAt_ = fl::Time::time();
    mission_ = GameConstants::activeLevel;

    const int mission = GameConstants::activeLevel;
    // Completing the last mission raises activeLevel to kMissionCount + 1, so a start with a
    // higher number means that nothing is left to play. In the last mission itself the Next button
    // is hidden, as no mission follows it.
    if (mission == rules::kMissionCount) {
        setActive(nextBtn, false);
    } else if (mission > rules::kMissionCount) {
        fl::prefs::setInt(GameConstants::continueButton, 0);
        fl::prefs::save();
        // Every mission is done: there is nothing to play here, so the
        // player goes to level selection instead of an empty scene.
        GameConstants::levelPicked = false;
        loadScene("LevelSelection");
    }
    fl::Time::setTimeScale(1.0f);
    Analytics::LogScreen("GamePlay:" + std::to_string(mission));
    Analytics::LogLevelStart(mission);
    // Set last, so that update() leaves the win and fail checks alone until the values of the
    // previous run have been cleared.
    started_ = true;
}

void GamePlayManager::update() {
    touch_hud::apply(*this);
    if (!started_) return;
    // Running out of time (or a broken chain) fails the mission.
    if (GameConstants::isLevelFail && !missionOver()) GameOver();
    // Runs after the failure test. If both fall in one frame, GameOver has already set
    // gameOverCheck, and the LevelComplete scheduled here returns at its first line two seconds
    // later.
    checkWinRule();
    // H uses a health pack in every rig, as the HUD's MEDIC does.
    if (fl::Input::getKeyDown("H") && !missionOver() && fl::Time::timeScale() > 0.0f) healthBoost();
}

void GamePlayManager::checkWinRule() {
    const rules::MissionRule rule = rules::ruleOf(GameConstants::activeLevel);
    const int kills = GameConstants::enemyDeadCount;
    for (const auto& wave : rule.waves) {
        // The count has to equal atKills, not merely reach it. While it stands there the object is
        // switched on again each frame, which changes nothing once it is active.
        if (kills != wave.atKills) continue;
        if (auto* object = lm->waveObject(wave.object)) (*object)->setActive(true);
    }
    // A reference, so that setting guard below writes to the member the rule picked. The rule
    // stays met on later frames; without the guard each of them would schedule another ending.
    bool& guard = rule.firstGuard ? oneTimeCheck : twoTimeCheck;
    if (guard || !rules::ruleMet(rule, kills, GameConstants::firstObjectiveCleared)) return;
    guard = true;
    // With a closing scene the screen goes black first: ten rising steps take about 0.7 s and
    // black holds for 0.3 s, so the switch at 1.5 s comes after full black. Until LevelComplete
    // runs the mission is not over, and a failure in that gap still wins.
    if (rule.closingCutScene) {
        startRoutine(fadeOut());
        invoke("cutSceneStarted", 1.5f);
    } else {
        invoke("LevelComplete", 2.0f);
    }
}

void GamePlayManager::cutSceneStarted() {
    if (GameConstants::activeLevel == 4) {
        setActive(lm->level4Enemies, false);
        setActive(lm->level4Cutscene, true);
        setActive(mainCanvas, false);
        setActive(player, false);
        return; // the cut scene calls LevelComplete when it ends
    }
    // Any mission other than 4 ends up here and gets mission 8's scene, so a further rule with
    // closingCutScene needs a branch of its own. This scene is given a fixed 3 s before
    // completion.
    setActive(mainCanvas, false);
    setActive(player, false);
    setActive(lm->level8Cutscene, true);
    invoke("LevelComplete", 3.0f);
}

void GamePlayManager::LevelComplete() {
    if (missionOver()) return;
    completionCheck = true;
    // Tells replayMission() that activeLevel has moved past the mission just played, so a restart
    // has to step back by one.
    GameConstants::isLevelComplete = true;
    // cutSceneStarted() may have switched this canvas off, so it is brought back for the end card.
    setActive(mainCanvas, true);
    setActive(levelCompletePanel, true);
    setActive(miniMapCanvas, false);
    BS->gameObject().setActive(false);
    // Works from mission_, not activeLevel, so the figures and records belong to the mission
    // played even though nextLevel() moves activeLevel on.
    showResults();
    nextLevel();
    toggleRatePanel(true);
    fl::Time::setTimeScale(0.0f);
    fl::log::info("LevelComplete");
    OvraAdHandler::showSuccessInterstitial();
    OvraAdHandler::showBanner();
    // nextLevel() has already raised activeLevel, hence the minus one: after mission 3 it is 4,
    // and 3 is logged.
    Analytics::LogLevelComplete(GameConstants::activeLevel - 1);
}

void GamePlayManager::nextLevel() {
    const int stored = fl::prefs::getInt(GameConstants::unlockedLevels, 0);
    // activeLevel goes up in both branches, but the stored progress only when the mission played
    // is at or past it. With 5 stored, finishing 5 gives 6 and stores 6; replaying 2 gives 3 and
    // leaves 5 stored.
    if (GameConstants::activeLevel >= stored) {
        GameConstants::activeLevel += 1;
        fl::prefs::setInt(GameConstants::unlockedLevels, GameConstants::activeLevel);
        fl::prefs::save();
    } else {
        GameConstants::activeLevel += 1;
    }
}

void GamePlayManager::toggleRatePanel(bool val) {
    if (!val) {
        setActive(rateUsPanel, false);
        return;
    }
    // The request comes on every third completion: from 0, two calls raise the count to 2 and the
    // third shows the panel and starts over. The count also restarts when the player has already
    // used the rate button and no panel is shown.
    if (GameConstants::rateUsCount == 2) {
        if (fl::prefs::getInt(GameConstants::rateUs, 0) != 1) {
            setActive(miniMapCanvas, false);
            setActive(rateUsPanel, true);
        }
        GameConstants::rateUsCount = 0;
    } else {
        GameConstants::rateUsCount += 1;
    }
}

void GamePlayManager::RateUs() {
    buttonSound();
    fl::Device::openUrl(GameConstants::rateUsLink);
    // Stored as soon as the link is opened, whether or not a rating follows, so toggleRatePanel()
    // does not ask again.
    fl::prefs::setInt(GameConstants::rateUs, 1);
    fl::prefs::save();
    toggleRatePanel(false);
}

void GamePlayManager::death() {
    // Further calls during the two-second wait must not schedule a second GameOver. The flag also
    // tells failLine() that the player died.
    if (oneTimeDeathCheck) return;
    fl::log::info("death");
    setActive(mainCanvas, false);
    invoke("GameOver", 2.0f);
    oneTimeDeathCheck = true;
}

void GamePlayManager::GameOver() {
    if (missionOver()) return;
    gameOverCheck = true;
    // death() hides this canvas, so it is switched back on before the fail panel is shown.
    setActive(mainCanvas, true);
    fl::AudioSystem::setGlobalPause(false);
    setActive(miniMapCanvas, false);
    BS->gameObject().setActive(false);
    // Fixes the figures before the panel opens, so missionResult() keeps returning what they were
    // at the end.
    result_ = resultNow(false);
    if (fl::Text* reason = failReason.get()) reason->setText(failLine());
    setActive(levelFailPanel, true);
    fl::Time::setTimeScale(0.0f);
    fl::log::info("GameOver");
    OvraAdHandler::showFailureInterstitial();
    OvraAdHandler::showBanner();
    // No minus one here: a failure leaves activeLevel on the mission played.
    Analytics::LogLevelFail(GameConstants::activeLevel);
}

std::string GamePlayManager::failLine() const {
    const Timer* timer = gameObject().world().findObjectOfType<Timer>();
    // The first match wins. A clock that ran out is named ahead of a death, and failCause is used
    // only when neither applies.
    if (timer && timer->ranOut()) return "Time ran out.";
    if (oneTimeDeathCheck) return "You were taken down.";
    if (!failCause.empty()) return failCause;
    return "The mission was lost.";
}

MissionResult GamePlayManager::resultNow(bool won) const {
    MissionResult r;
    r.mission = mission_;
    r.won = won;
    r.kills = GameConstants::enemyDeadCount;
    r.killTarget = rules::killTarget(mission_);
    r.headShots = MissionStats::headShots;
    r.shotsFired = MissionStats::shotsFired;
    r.hits = MissionStats::hits;
    r.seconds = fl::Time::time() - startedAt_;
    r.countdown = rules::countdownSeconds(mission_);
    const Timer* timer = gameObject().world().findObjectOfType<Timer>();
    // Without a timer in the scene the time left is 0, and a countdown that has gone below zero is
    // also reported as 0.
    r.timeLeft = timer ? std::max(0.0f, timer->timeLeft) : 0.0;
    return r;
}

// While the mission is still running the result is built anew on each call, with won false.
MissionResult GamePlayManager::missionResult() const { return result_ ? *result_ : resultNow(false); }

void GamePlayManager::showResults() {
    result_ = resultNow(true);
    // Read before records::keep() takes in this run, so the panel can compare the new figures with
    // the bests as they stood before it.
    const records::Best before = records::read(mission_);
    const records::Improvement better = records::keep(*result_);
    if (ResultsPanel* panel = results.get()) panel->show(*result_, better, before);
    fl::log::info("result: ", results::starText(result_->stars()), " accuracy ", result_->accuracyPercent(), "% in ",
                  results::clockText(result_->seconds), better.any() ? " (new best)" : "");
}

void GamePlayManager::togglePause() {
    if (missionOver()) return;
    const fl::GameObject* panel = pausePanel.get();
    // An open pause panel means resume. Otherwise a pause needs running time: when something else
    // has stopped the clock, the key does nothing.
    if (panel && panel->activeSelf()) resumeGame();
    else if (fl::Time::timeScale() > 0.0f) pauseGame();
}

void GamePlayManager::pauseGame() {
    fl::AudioSystem::setGlobalPause(true);
    setActive(miniMapCanvas, false);
    buttonSound();
    fl::Time::setTimeScale(0.0f);
    setActive(pausePanel, true);
    fl::log::info("paused");
    OvraAdHandler::showBanner();
    OvraAdHandler::showPauseMenuInterstitial();
}

void GamePlayManager::resumeGame() {
    fl::AudioSystem::setGlobalPause(false);
    setActive(miniMapCanvas, true);
    buttonSound();
    fl::Time::setTimeScale(1.0f);
    setActive(pausePanel, false);
    OvraAdHandler::hideBanner();
}

void GamePlayManager::toMainMenu() {
    buttonSound();
    GameConstants::levelPicked = false;
    // The scale is 0 when the player leaves from the pause panel or an end card; without this the
    // stopped clock would carry over into the menu.
    fl::Time::setTimeScale(1.0f);
    OvraAdHandler::showBanner();
    loadScene("MainMenu");
}

void GamePlayManager::toMainMenuWithAd() {
    buttonSound();
    GameConstants::levelPicked = false;
    OvraAdHandler::showBanner();
    fl::Time::setTimeScale(1.0f);
    loadScene("MainMenu");
}

void GamePlayManager::replayMission() {
    // A restart plays this mission again: after a failure or from the pause
    // panel that is activeLevel as it is; after a completion, which already
    // moved activeLevel past it, the mission just completed. The stored
    // progress is never lowered.
    if (GameConstants::isLevelComplete) GameConstants::activeLevel -= 1;
    GameConstants::levelPicked = true;
}

void GamePlayManager::restartGame() {
    buttonSound();
    fl::Time::setTimeScale(1.0f);
    // Has to come before the load, because start() of the reloaded scene clears isLevelComplete.
    // Restarting after completing mission 4 finds activeLevel at 5 and puts it back to 4.
    replayMission();
    loadScene(fl::Engine::current().scenes().activeSceneName());
}

void GamePlayManager::restartGameWithAd() {
    buttonSound();
    fl::Time::setTimeScale(1.0f);
    replayMission();
    loadScene(fl::Engine::current().scenes().activeSceneName());
}

void GamePlayManager::gotoLevelSelection() {
    buttonSound();
    GameConstants::levelPicked = false;
    loadScene("LevelSelection");
}

void GamePlayManager::contiune() {
    buttonSound();
    // Next: the mission after the one just completed (completion moved
    // activeLevel on), even when that is below the highest unlocked one.
    GameConstants::levelPicked = true;
    loadScene("GamePlay");
}

void GamePlayManager::onRewardedVideoCompleted() {
    // Advances progress just as a completion does, but records no result and leaves
    // isLevelComplete alone.
    nextLevel();
    toMainMenu();
}

void GamePlayManager::toggleConfirmPanel(bool val) {
    // The confirm card takes the fail card's place, so one of the two is up after either call. The
    // map stays off on the way back, as GameOver had hidden it.
    if (val) {
        setActive(levelFailPanel, false);
        setActive(confirmPanel, true);
        setActive(miniMapCanvas, false);
    } else {
        setActive(confirmPanel, false);
        setActive(levelFailPanel, true);
    }
}

void GamePlayManager::toggleComplatePanel(bool val) {
    if (val) {
        setActive(levelCompletePanel, true);
    } else {
        // LevelComplete stopped the clock, so closing its card starts it again; opening the card
        // here does not stop it.
        fl::Time::setTimeScale(1.0f);
        setActive(levelCompletePanel, false);
    }
}

void GamePlayManager::healthBoost() {
    const int packs = fl::prefs::getInt(GameConstants::healthPacks, 0);
    if (packs == 0) return;
    if (healthBar->value() == 100.0f) return; // no pack is spent on full health
    play(medicSound);
    // Fills the bar whatever its value: at 40 health with 3 packs, the bar goes to 100 and 2 packs
    // are stored. The label is then read back from the stored count.
    healthBar->setValue(100.0f);
    fl::prefs::setInt(GameConstants::healthPacks, packs - 1);
    fl::prefs::save();
    healthBarAmount->setText(std::to_string(fl::prefs::getInt(GameConstants::healthPacks, 0)));
}

void GamePlayManager::changeGun() {
    // The old value picks the step and the counter moves on: 0 swaps pistol for rifle, 1 rifle for
    // sniper, 2 sniper for pistol and sets the counter back to 0. Each step hides only the icon
    // shown by the one before, so the cycle relies on the pistol icon being up at first.
    const int taken = changeWeapon++;
    switch (taken) {
    case 0:
        setActive(rifleImg, true);
        setActive(pistolImg, false);
        break;
    case 1:
        setActive(rifleImg, false);
        setActive(sniperImg, true);
        break;
    case 2:
        setActive(sniperImg, false);
        setActive(pistolImg, true);
        changeWeapon = 0;
        break;
    default: break;
    }
}

void GamePlayManager::warSounds() {
    play(planeSound);
    play(explosionSound);
    // Each run schedules the next, so the single call in start() keeps the sounds going every 15
    // s. A second caller would begin a second chain alongside the first.
    invoke("warSounds", 15.0f);
}

void GamePlayManager::bombSpawn() {
    const rules::BombDraw draw = rules::drawBomb(fl::Engine::current().random());
    // A draw that does not explode leaves the camera still and spawns nothing.
    if (!draw.explodes()) return;
    setShakeSpeed(3.0f);
    // The shake lasts 1 s, well inside the 7 s between draws, so one explosion's stop does not cut
    // the next one's shake short.
    invoke("shakeEnd", 1.0f);
    const fl::Transform& body = currentPlayer->transform();
    // The offset lies along the world's axes, b on x and a on z, at the player's own height; the
    // way the player faces does not turn it.
    const fl::Vec3 at = body.position() + fl::Vec3(static_cast<float>(draw.b), 0.0f, static_cast<float>(draw.a));
    bombObj.reset(fl::instantiate(bombSmoke, at, body.rotation()));
}

void GamePlayManager::shakeEnd() { setShakeSpeed(0.0f); }

void GamePlayManager::setShakeSpeed(float speed) {
    if (CameraShake* shake = player->getComponentInChildren<CameraShake>(true)) shake->shakeSpeed = speed;
}

void GamePlayManager::fogSpawn() {
    // The earlier cloud is given 2 s more, so it overlaps the new one and the fog does not blink
    // out between them.
    if (fl::GameObject* previous = fogObj.get()) previous->world().destroy(*previous, 2.0f);
    const fl::Transform& body = currentPlayer->transform();
    fogObj.reset(fl::instantiate(fogSmoke, body.position(), body.rotation()));
}

void GamePlayManager::tutorialCheck1() {
    setActive(tutorial1, true);
    setActive(miniMapCanvas, false);
    // The hint covers the map's turn on screen: the map is off for these 3 s, and tutorialCheck2()
    // swaps them back.
    invoke("tutorialCheck2", 3.0f);
}

void GamePlayManager::tutorialCheck2() {
    setActive(tutorial1, false);
    setActive(miniMapCanvas, true);
}

void GamePlayManager::start_fading() { startRoutine(fadeOut()); }

// The first due time is fixed when the call is made, and later steps count from it and not from
// the frame they happen to run in.
fl::Routine GamePlayManager::fadeOut() { return riseStep(fl::Time::time() + kFadeRiseStep); }

fl::Routine GamePlayManager::fadeIn() { return fallStep(fl::Time::time() + kFadeFallStep); }

fl::Routine GamePlayManager::riseStep(double due) {
    // Switched on in each step because the end of a fall switches the image off.
    fadeImg->gameObject().setActive(true);
    co_await fade::dueAt(due);
    if (fade::rise(*fadeImg, tranparancy)) {
        // Adds to the due time, not to the current time. If the step due at 10.00 runs at 10.12,
        // the next is due at 10.07, already past, so the fade catches up.
        startRoutine(riseStep(due + kFadeRiseStep));
    } else {
        co_await fade::dueAt(due + kFadeHold);
        // If the last rising step was due at 10.00, black is held until 10.30 and the first
        // falling step is due at 10.45.
        startRoutine(fallStep(due + kFadeHold + kFadeFallStep));
    }
}

fl::Routine GamePlayManager::fallStep(double due) {
    co_await fade::dueAt(due);
    if (fade::fall(*fadeImg, tranparancy1)) {
        startRoutine(fallStep(due + kFadeFallStep));
    } else {
        // Both alphas go back to their starting values for the next fade; otherwise its rise would
        // begin at the value this one ended on.
        tranparancy = 0.0f;
        tranparancy1 = 1.0f;
        fadeImg->color = fl::Color(0, 0, 0, 0);
        fadeImg->gameObject().setActive(false);
    }
}

namespace {
// A scene's camera shows from under `group`: it is on and holds a camera
// switched on (the director's own, or one of its shots).
bool filming(const fl::Ref<fl::GameObject>& group) {
    const fl::GameObject* g = group.get();
    if (!g || !g->activeInHierarchy()) return false;
    const fl::Camera* camera = g->getComponentInChildren<fl::Camera>();
    return camera && camera->isActiveAndEnabled();
}
} // namespace

bool GamePlayManager::openingPlays() const {
    if (missionOver()) return false;
    // The fly-by counts while its director steers it.
    const fl::GameObject* flyBy = followCam.get();
    // Null when there is no fly-by object or it carries no director; the fly-by then does not
    // count as an opening.
    const auto* director = flyBy ? flyBy->getComponent<enemyFollowCamera>() : nullptr;
    const LevelManager* loader = lm.get();
    return (filming(followCam) && director && director->enabled()) || (loader && filming(loader->level1Cutscene));
}

bool GamePlayManager::cutSceneHasView() const {
    const LevelManager* loader = lm.get();
    // The closing scenes are tested outside openingPlays(), so the end of the mission does not
    // rule them out: mission 8's camera still counts after LevelComplete has run.
    return openingPlays() || (loader && (filming(loader->level4Cutscene) || filming(loader->level8Cutscene)));
}

void GamePlayManager::logGameTime() {
    const auto minutes = static_cast<float>(fl::Time::time() / 60.0);
    fl::log::info("min: ", minutes);
    // Takes game time in minutes, so 90 s goes in as 1.5. An empty name means there is no event to
    // send for that length.
    const std::string name = rules::minutesPlayedEvent(minutes);
    if (!name.empty()) Analytics::LogEvent("GamePlay", name, 1.0f);
}

void GamePlayManager::onApplicationQuit() {
    logGameTime();
    Analytics::LogEvent("GameExitted", "GamePlay", 1.0f);
}

void GamePlayManager::buttonSound() { play(BtnSound); }

} // namespace game
