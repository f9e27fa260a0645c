#pragma once
// The director of the gameplay scene's scripted camera work, in one of two
// modes chosen per placed copy:
//
// - Enemy fly-by (isCutscene false): the follow camera's rig shows four
//   enemies of the mission 2.5 s apart, the screen fades, and at 11 s the
//   view is handed to the player with the HUD and the objective box.
// - Timed cut scene (isCutscene true): a 25 s chain of shots. Mission 1's
//   opening steers the SmoothFollow on this object and ends by starting the
//   fly-by; mission 4's closing scene completes the mission at 6 s and runs
//   on to the end.
//
// Each step is an operation of its own that does its work and then, as its
// last act, schedules the next by name, so a step that meets a missing
// object ends the sequence there. Steps count game time from the first
// frame (a slow frame delays one step, not all that follow) and go on
// after this object is switched off.
//
// Scene fields: level1Enemies .. level8Enemies (at least four objects each,
// shown in order), cutScenes (five objects: 0 and 1 camera targets, or in
// mission 4 shots; 2, 3 and 4 shots), isCutscene. The object carries a
// FreeLookCam (fly-by) or a Camera and a SmoothFollow (cut scene).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace fl {
class FreeLookCam;
template <class T> class Describe;
} // namespace fl

namespace game {

class GamePlayManager;

class enemyFollowCamera : public fl::Behaviour {
public:
    using Objects = std::vector<fl::Ref<fl::GameObject>>;

    fl::Ref<GamePlayManager> gpm; // found in the scene on the first frame
    Objects level1Enemies;
    Objects level2Enemies;
    Objects level3Enemies;
    Objects level4Enemies;
    Objects level5Enemies;
    Objects level6Enemies;
    Objects level7Enemies;
    Objects level8Enemies;
    Objects cutScenes;
    bool isCutscene = false;

    void start() override;

    // Fly-by steps.
    void firstScene();
    void secondScene();
    void thirdScene();
    void fifthScene();
    void fade();
    void endScene();

    // Cut-scene steps.
    void cutScene();
    void cutScene1();
    void cutScene2();
    void cutScene3();
    void cutScene4();
    void cutScene5();
    void cutScene6();
    void cutScene7();

    // A skipped opening: no further step of this sequence runs.
    void stopSequence();
    // The fly-by's hand-over now, its later steps dropped.
    void handOverNow();

    static void describe(fl::Describe<enemyFollowCamera>& d);

private:
    // Schedules `step` to run `at` seconds of game time after this
    // sequence's first frame.
    void scheduleAt(const char* step, float at);
    // The current mission's enemies, or null outside missions 1 to 8.
    const Objects* enemies() const;
    // Points `rig` at enemy `index` of the mission.
    void showEnemy(fl::FreeLookCam& rig, std::size_t index);
    fl::FreeLookCam& ownRig();
    void follow(std::size_t shot, float height, float distance);
    fl::GameObject& shot(std::size_t index);

    double startedAt_ = 0; // game time of the first frame
};

} // namespace game
