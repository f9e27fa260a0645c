#pragma once
// Decides which mission the gameplay scene plays, switches its root on,
// places the player at its start marker, writes the kill target into the
// HUD counter and starts the opening (mission 1's cut scene, the fly-by
// camera for the others). It also holds the mission objects that the
// controller, the cut-scene director and the triggers switch on later.
//
// Scene fields: levelTest / level (play `level` whatever the progress),
// gpm, levels (eight mission roots), startingPoints (eight markers), and the
// mission objects level1Cutscene, level1Friends, level2Friends,
// level3Friends, level2Wave1, level3Wave1, level6Wave1, level6Wave2 (the
// waves of mission 7), level4Cutscene, level4Enemies, level8Cutscene.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string_view>
#include <vector>

namespace fl {
template <class T> class Describe;
}

namespace game {

class GamePlayManager;

class LevelManager : public fl::Behaviour {
public:
    bool levelTest = false;
    int level = 1;
    fl::Ref<GamePlayManager> gpm;
    std::vector<fl::Ref<fl::GameObject>> levels;
    std::vector<fl::Ref<fl::GameObject>> startingPoints;
    int enemyCounter = 0; // kill target of the mission
    fl::Ref<fl::GameObject> level1Cutscene;
    fl::Ref<fl::GameObject> level1Friends;
    fl::Ref<fl::GameObject> level2Friends;
    fl::Ref<fl::GameObject> level3Friends;
    fl::Ref<fl::GameObject> level2Wave1;
    fl::Ref<fl::GameObject> level3Wave1;
    fl::Ref<fl::GameObject> level6Wave1;
    fl::Ref<fl::GameObject> level6Wave2;
    fl::Ref<fl::GameObject> level4Cutscene;
    fl::Ref<fl::GameObject> level4Enemies;
    fl::Ref<fl::GameObject> level8Cutscene;

    void awake() override;
    void start() override;

    void loadLevel();
    // Starts the mission controller's fade; for scene events.
    void fade();

    // A wave object by its field name ("level2Wave1"); null when unknown.
    fl::Ref<fl::GameObject>* waveObject(std::string_view name);

    static void describe(fl::Describe<LevelManager>& d);
};

} // namespace game
