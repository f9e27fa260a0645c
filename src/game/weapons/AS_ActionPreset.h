#pragma once
// What the slow-motion camera does for one round: the base of the four
// presets. The round reports its shot, the receivers on its line at launch
// (FirstDetected), one ahead in flight (TargetDetected), the one it struck
// (TargetHited) and its removal; the base notes on the camera that a target
// was seen or struck, and ends an action at once when a round that struck no
// receiver goes. A preset's own steps come first, then the base's.
//
// The presets hide the HUD root and the minimap while the camera takes over
// and bring them back with mainCanvas (scheduled in game time, so slow motion stretches
// it), which also lets go of the on-screen fire button: a fire held through
// the kill does not go on shooting.
//
// A round starts with the camera neither in action nor following it; the
// strike of the three presets that wait for it is one step (slowStrike)
// with each preset's own time scale.
//
// Fields: ActionCam (the scene's slow-motion camera, found on the first
// frame), gpm (the mission controller, found when created).
#include "game/weapons/ActionPreset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class AS_ActionCamera;
class GamePlayManager;

class AS_ActionPreset : public fl::Behaviour, public ActionPreset {
public:
    fl::Ref<AS_ActionCamera> ActionCam;
    fl::Ref<GamePlayManager> gpm;

    void Initialize();

    void Shoot(fl::GameObject& bullet) override;
    void FirstDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;
    void TargetDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;
    void TargetHited(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;
    void OnBulletDestroy() override;

    // Shows the HUD root again (and the minimap, when hideHud took it off)
    // and lets go of the fire button.
    void mainCanvas();

    void awake() override;
    void start() override;

    static void describe(fl::Describe<AS_ActionPreset>& d);

protected:
    void hideHud();
    void showHudAfter(float seconds) { invoke("mainCanvas", seconds); }
    void releaseFire();
    // A target on the line at launch: the camera waits beside the round and
    // time eases to half speed, while the view stays the player's.
    void easeBesideRound(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point);
    // The first strike takes over for 3 s at `timeScale`, the HUD hidden
    // and the fire button let go; `follow` keeps the camera following.
    void slowStrike(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point, float timeScale,
                    bool follow);

private:
    bool minimapHidden_ = false; // hideHud switched the minimap off
};

} // namespace game
