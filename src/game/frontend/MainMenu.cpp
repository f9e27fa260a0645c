#include "game/frontend/MainMenu.h"

#include "game/ads/OvraAdHandler.h"
#include "game/crosspromo/ServerIconAD.h"
#include "game/frontend/LoadingBar.h"
#include "game/analytics/Analytics.h"
#include "game/state/GameConstants.h"
#include "game/state/PlayerSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Device.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiPanel.h"

namespace game {

void MainMenu::describe(fl::Describe<MainMenu>& d) {
    d.field("btnSound", &MainMenu::btnSound)
     .field("exitPanel", &MainMenu::exitPanel)
     .field("loading", &MainMenu::loading)
     .field("loadslider", &MainMenu::loadslider)
     .field("continueBtn", &MainMenu::continueBtn)
     .field("quitBtn", &MainMenu::quitBtn)
     .op("toNewGame", &MainMenu::toNewGame)
     .op("LoadingScreen", &MainMenu::LoadingScreen)
     .op("LoadScreen", &MainMenu::LoadScreen)
     .op("toLevelSelection", &MainMenu::toLevelSelection)
     .op("RateUs", &MainMenu::RateUs)
     .op("MoreApps", &MainMenu::MoreApps)
     .op("Marketing", &MainMenu::Marketing)
     .op("toggleExitScreen", &MainMenu::toggleExitScreen)
     .op("YesExit", &MainMenu::YesExit)
     .op("NoResumePlay", &MainMenu::NoResumePlay);
}

void MainMenu::start() {
    if (fl::GameObject* quit = quitBtn.get()) quit->setActive(settings::kDesktop);
    // The menu and its exit prompt: Enter or Space presses MISSIONS, or
    // YES on the prompt.
    if (fl::GameObject* menu = continueBtn ? continueBtn->parent() : nullptr) fl::UiPanel::mark(*menu, "LevelsButton");
    if (exitPanel) fl::UiPanel::mark(*exitPanel, "Yes");
    fl::AudioSystem::setGlobalPause(false);
    fl::Time::setTimeScale(1.0f);
    // Continue and New Game play the stored progress, not a pick left over
    // from a visit to level selection.
    GameConstants::levelPicked = false;
    // First-run defaults: kept in memory until the next save (or the save
    // on quit), like every other first-run step.
    if (!fl::prefs::hasKey(GameConstants::unlockedLevels)) fl::prefs::setInt(GameConstants::unlockedLevels, 1);
    if (!fl::prefs::hasKey(GameConstants::healthPacks)) fl::prefs::setInt(GameConstants::healthPacks, 3);
    if (fl::prefs::getInt(GameConstants::continueButton, 0) == 1) {
        continueBtn->setActive(true);
    } else {
        fl::prefs::setInt(GameConstants::continueButton, 0);
        continueBtn->setActive(false);
    }
}

void MainMenu::update() {
    if (!GameConstants::policyPanelOn || !fl::Input::getKeyUp("Escape")) return;
    OvraAdHandler::showExitInterstitial();
    startRoutine(quitPromptAfterAd());
}

fl::Routine MainMenu::quitPromptAfterAd() {
    // The quit prompt comes up once the exit ad is gone, never under it.
    while (OvraAdHandler::fullScreenAdShowing()) co_await fl::nextFrame();
    toggleExitScreen(true);
}

void MainMenu::onApplicationQuit() { Analytics::LogEvent("GameExitted", "MainMenu", 1.0f); }

void MainMenu::toNewGame() {
    buttonSound();
    // A new campaign: every mission but the first is locked again.
    fl::prefs::setInt(GameConstants::unlockedLevels, 1);
    fl::prefs::setInt(GameConstants::continueButton, 1);
    fl::prefs::save();
}

void MainMenu::LoadingScreen() {
    loading->setActive(true);
    startRoutine(loadingRoutine());
    OvraAdHandler::showPlayButtonInterstitial();
}

void MainMenu::LoadScreen() { startRoutine(loadingRoutine()); }

fl::Routine MainMenu::loadingRoutine() {
    // The back key means nothing while the next scene loads.
    GameConstants::policyPanelOn = false;
    async = fl::Engine::current().scenes().loadSceneAsync("GamePlay");
    async->allowSceneActivation = false;
    bool held = false;
    for (;;) {
        if (async->isDone) co_return;
        if (loading::showProgress(*async, *loadslider)) {
            GameConstants::policyPanelOn = true;
            // The engine activates an allowed scene at the end of the frame
            // it was allowed in; holding it one frame more gives the back
            // key its frame before the menu goes.
            if (held) async->allowSceneActivation = true;
            held = true;
        }
        co_await fl::nextFrame();
    }
}

void MainMenu::toLevelSelection() {
    buttonSound();
    fl::Engine::current().scenes().loadScene("LevelSelection");
}

void MainMenu::RateUs() {
    buttonSound();
    fl::Device::openUrl(GameConstants::rateUsLink);
}

void MainMenu::MoreApps() {
    buttonSound();
    // The promoted games of this run, when the service sent any; the
    // store's list of our games otherwise.
    ServerIconAD* promo = ServerIconAD::serverAdInstance.get();
    if (promo && !promo->fetchedAds.empty()) promo->MoreGamesClicked();
    else fl::Device::openUrl(GameConstants::moreAppsLink);
}

void MainMenu::Marketing() {
    buttonSound();
    fl::Device::openUrl(GameConstants::marketingLink);
}

void MainMenu::toggleExitScreen(bool val) { exitPanel->setActive(val); }

// The engine calls every onApplicationQuit and saves the stored settings
// on its way out.
void MainMenu::YesExit() { fl::Engine::current().requestQuit(); }

void MainMenu::NoResumePlay() { toggleExitScreen(false); }

void MainMenu::buttonSound() {
    if (fl::AudioSource* s = btnSound.get()) s->play();
}

} // namespace game
