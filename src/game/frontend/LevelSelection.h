#pragma once
// The controller of the scene "LevelSelection": one button per mission,
// a lock over every mission above the stored "unlockedLevels" (default 1),
// the play button shown only once an unlocked mission was picked, and the
// gameplay scene loaded behind the loading screen. A pick is the mission
// played: it sets GameConstants.activeLevel and levelPicked, which the
// level loader honours instead of the stored progress. Playing from here
// also has the main menu offer Continue ("continueButton" 1). The screen is
// kept in landscape.
//
// Scene fields: btnSound (click), loading (the loading screen), locks
// (entry i covers mission i + 1), selectionBtn (the play button),
// loadslider (the loading bar, 0..1), pickedLabel (optional: a text that
// names the mission picked, "MISSION 3"), stars (optional: entry i shows
// the best stars won in mission i + 1, once it is unlocked).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <vector>

namespace fl {
class AudioSource;
class Slider;
class Text;
struct AsyncOperation;
template <class T> class Describe;
} // namespace fl

namespace game {

class LevelSelection : public fl::Behaviour {
public:
    fl::Ref<fl::AudioSource> btnSound;
    fl::Ref<fl::GameObject> loading;
    std::vector<fl::Ref<fl::GameObject>> locks;
    std::vector<fl::Ref<fl::Text>> stars;
    fl::Ref<fl::GameObject> selectionBtn;
    fl::Ref<fl::Slider> loadslider;
    fl::Ref<fl::Text> pickedLabel;
    std::shared_ptr<fl::AsyncOperation> async;

    static void describe(fl::Describe<LevelSelection>& d);

    void start() override;
    void update() override;

    // Controls.
    void selectLevel(int num);
    bool checkIfLocked(int leveltoCheck);
    void checkLevelsAreLocked();
    void showStars();
    void toGamePlay();
    void LoadScreen();
    void toMainMenu();
    void toVehicleSelection();
    void toCharacterSelection();
    void toModeSelection();

private:
    fl::Routine loadingRoutine();
    void buttonSound();
};

} // namespace game
