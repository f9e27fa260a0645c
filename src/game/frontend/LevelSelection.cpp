/*
 * Drives the mission menu from the stored count of unlocked missions, which is read afresh at each
 * use. start hides the open locks and fills in the stars; selectLevel then passes a pick through
 * checkIfLocked, which also shows or hides the play button, and records it in GameConstants. The
 * gameplay scene is reached either by a direct load in toGamePlay or by a routine in LoadScreen
 * that moves a progress bar, and both first store the continue flag.
 */
#include "game/frontend/LevelSelection.h"

#include "game/frontend/LoadingBar.h"
#include "game/mission/BestRecords.h"
#include "game/state/GameConstants.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPanel.h"

#include <string>

namespace game {
namespace {

int unlocked() { return fl::prefs::getInt(GameConstants::unlockedLevels, 1); }

void loadScene(const char* name) { fl::Engine::current().scenes().loadScene(name); }

// A campaign played from here is one the main menu can continue: without
// this its only way back into the missions would be New Game, which locks
// them again.
void offerContinue() {
    // Skips the write and save when the flag is already stored.
    if (fl::prefs::getInt(GameConstants::continueButton, 0) == 1) return;
    fl::prefs::setInt(GameConstants::continueButton, 1);
    fl::prefs::save();
}

} // namespace

void LevelSelection::describe(fl::Describe<LevelSelection>& d) {
    d.field("btnSound", &LevelSelection::btnSound)
     .field("loading", &LevelSelection::loading)
     .field("locks", &LevelSelection::locks)
     .field("stars", &LevelSelection::stars)
     .field("selectionBtn", &LevelSelection::selectionBtn)
     .field("loadslider", &LevelSelection::loadslider)
     .field("pickedLabel", &LevelSelection::pickedLabel)
     .op("selectLevel", &LevelSelection::selectLevel)
     .op("checkIfLocked", &LevelSelection::checkIfLocked)
     .op("checkLevelsAreLocked", &LevelSelection::checkLevelsAreLocked)
     .op("toGamePlay", &LevelSelection::toGamePlay)
     .op("LoadScreen", &LevelSelection::LoadScreen)
     .op("toMainMenu", &LevelSelection::toMainMenu)
     .op("toVehicleSelection", &LevelSelection::toVehicleSelection)
     .op("toCharacterSelection", &LevelSelection::toCharacterSelection)
     .op("toModeSelection", &LevelSelection::toModeSelection);
}

void LevelSelection::start() {
    // Enter or Space plays the mission picked (PLAY shows once one is).
    if (fl::GameObject* canvas = selectionBtn ? selectionBtn->parent() : nullptr) fl::UiPanel::mark(*canvas, "PlayButton");
    checkLevelsAreLocked();
    showStars();
    // Restores normal speed, so a pause or slow motion from an earlier scene does not carry over.
    fl::Time::setTimeScale(1.0f);
}

void LevelSelection::update() { fl::Screen::setOrientation(fl::ScreenOrientation::LandscapeLeft); }

// Only hides locks and never shows one, so the scene must start with them active. With 3 missions
// unlocked, entries 0 to 2 go.
void LevelSelection::checkLevelsAreLocked() {
    const int open = unlocked();
    // The index is compared as a signed number; in an unsigned comparison a negative stored count
    // would turn huge and open every lock.
    for (std::size_t i = 0; i < locks.size(); ++i)
        if (static_cast<long long>(i) < open) locks[i]->setActive(false);
}

void LevelSelection::showStars() {
    const int open = unlocked();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        fl::Text* text = stars[i].get();
        const int mission = static_cast<int>(i) + 1;
        // A locked mission gets an empty text, which clears anything the scene had there.
        if (text) text->setText(mission <= open ? results::starText(records::read(mission).stars) : "");
    }
}

bool LevelSelection::checkIfLocked(int leveltoCheck) {
    const bool isUnlocked = unlocked() >= leveltoCheck;
    // Switching the button here means that picking a locked mission also takes away a play button
    // shown for an earlier pick.
    selectionBtn->setActive(isUnlocked);
    return isUnlocked;
}

void LevelSelection::selectLevel(int num) {
    buttonSound();
    // A locked number leaves before anything is recorded, so the previous activeLevel and label
    // stay.
    if (!checkIfLocked(num)) return;
    GameConstants::activeLevel = num;
    GameConstants::levelPicked = true;
    if (fl::Text* label = pickedLabel.get()) label->setText("MISSION " + std::to_string(num));
}

void LevelSelection::toGamePlay() {
    buttonSound();
    loading->setActive(true);
    offerContinue();
    loadScene("GamePlay");
}

void LevelSelection::LoadScreen() {
    offerContinue();
    startRoutine(loadingRoutine());
}

// Runs one pass per frame: it ends once the load is done, otherwise it updates the bar and lets
// the scene activate as soon as showProgress returns true.
fl::Routine LevelSelection::loadingRoutine() {
    loading->setActive(true);
    // Held in a member, so the operation outlives each suspension of the routine.
    async = fl::Engine::current().scenes().loadSceneAsync("GamePlay");
    for (;;) {
        if (async->isDone) co_return;
        if (loading::showProgress(*async, *loadslider)) async->allowSceneActivation = true;
        co_await fl::nextFrame();
    }
}

void LevelSelection::toMainMenu() {
    buttonSound();
    loadScene("MainMenu");
}

void LevelSelection::toVehicleSelection() {
    buttonSound();
    loadScene("VehicleSelection");
}

// These two scenes are not part of the game; a control bound to them
// reports the missing scene and the level selection stays.
void LevelSelection::toCharacterSelection() {
    buttonSound();
    loadScene("CharacterSelection");
}

void LevelSelection::toModeSelection() {
    buttonSound();
    loadScene("ModeSelection");
}

void LevelSelection::buttonSound() {
    if (fl::AudioSource* s = btnSound.get()) s->play();
}

} // namespace game
