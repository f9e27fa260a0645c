#pragma once
// The controller of the scene "MainMenu", the game's first scene. On every
// entry it prepares the stored progress of a first run (written without a
// save: "unlockedLevels" 1, "healthPacks" 3, "continueButton" 0), offers
// Continue only while a campaign is under way, starts a new campaign, loads
// the gameplay scene behind the loading screen, opens the store pages and
// asks before quitting when the back key (Escape) is released.
//
// The back key only counts while GameConstants.policyPanelOn is set: the
// privacy panel keeps it clear until it is answered, and the loading
// routine clears it until the gameplay scene is held at 0.9, ready.
//
// Scene fields: btnSound (click), exitPanel (the quit prompt), loading (the
// loading screen), loadslider (its bar, 0..1), continueBtn, quitBtn (QUIT,
// shown on desktops only: it raises the quit prompt).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>

namespace fl {
class AudioSource;
class Slider;
struct AsyncOperation;
template <class T> class Describe;
} // namespace fl

namespace game {

class MainMenu : public fl::Behaviour {
public:
    fl::Ref<fl::AudioSource> btnSound;
    fl::Ref<fl::GameObject> exitPanel;
    fl::Ref<fl::GameObject> loading;
    fl::Ref<fl::Slider> loadslider;
    fl::Ref<fl::GameObject> continueBtn;
    fl::Ref<fl::GameObject> quitBtn;
    // The gameplay scene being loaded, while the loading routine runs.
    std::shared_ptr<fl::AsyncOperation> async;

    static void describe(fl::Describe<MainMenu>& d);

    void start() override;
    void update() override;
    void onApplicationQuit() override;

    // Menu controls.
    void toNewGame();
    void LoadingScreen();
    void LoadScreen();
    void toLevelSelection();
    void RateUs();
    void MoreApps();
    void Marketing();
    void toggleExitScreen(bool val);
    void YesExit();
    void NoResumePlay();

private:
    fl::Routine loadingRoutine();
    fl::Routine quitPromptAfterAd();
    void buttonSound();
};

} // namespace game
