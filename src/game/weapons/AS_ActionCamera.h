#pragma once
// The slow-motion bullet camera: a second camera that takes over the view
// while a sniper round closes in on a target. Each round is handed a preset
// (ActionPresets, at random or PresetIndex) that decides, from what the
// round reports, when to slow the game, where to place the camera and when
// to take over. While in action every other camera and its listener is off;
// after TimeDuration seconds of real time since the last ActionBullet the
// saved camera states come back (ClearTarget). Slow motion runs on its own
// clock: after SlowTimeDuration real seconds the time scale eases back to 1
// by halves, and the physics step follows the time scale so physics stays
// smooth in slow motion.
//
// Every duration here is real time; the HUD's return and the game's other
// delays are game time and stretch in slow motion.
//
// Level designer fields: ActionPresets, TimeDuration (s, 2), SlowTimeDuration
// (s, 2), PresetIndex (0, used when RandomIndex is false), RandomIndex
// (true), Length (follow distance, m, 15), Damping (fraction of the way per
// physics step; 1 or more jumps, 10), IgnoreCameraLayer (11), ColliderOffset
// (m, 1), SpotLight, CameraOffset, LookAtOffset, HaveAnotherTimeSytem (false:
// the camera drives the time scale every frame; true: only while one of its
// own slow motions runs, so the game's pause and end panels keep theirs).
#include "game/weapons/ActionPreset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace fl {
class Camera;
class Light;
template <class T> class Describe;
} // namespace fl

namespace game {

class AS_ActionPreset;

class AS_ActionCamera : public fl::Behaviour, public ActionPresetSource {
public:
    std::vector<fl::Ref<AS_ActionPreset>> ActionPresets;
    float FOVTarget = 60.0f;
    fl::Ref<fl::GameObject> ObjectLookAt;
    fl::Ref<fl::GameObject> ObjectLookAtRoot;
    float TimeDuration = 2.0f;
    float SlowTimeDuration = 2.0f;
    int PresetIndex = 0;
    bool RandomIndex = true;
    bool InAction = false;
    bool Detected = false;
    bool HitTarget = false;
    float timeTemp = 0.0f;
    float slowtimeTemp = 0.0f;
    std::vector<bool> cameraEnabledTemp;
    std::vector<bool> audiolistenerEnabledTemp;
    float timeScaleTarget = 1.0f;
    bool cameraTemp = false;
    bool Follow = false;
    float Length = 15.0f;
    float LengthMult = 1.0f;
    float lengthCast = 0.0f;
    float Damping = 10.0f;
    int IgnoreCameraLayer = 11;
    float ColliderOffset = 1.0f;
    fl::Ref<fl::Light> SpotLight;
    fl::Ref<fl::Camera> MainCamera;
    bool timeSetByASK = false;
    float fovTemp = 60.0f;
    std::vector<fl::Ref<fl::Camera>> cams;
    fl::Vec3 CameraOffset{0, 0, 0};
    fl::Vec3 cameraPosition{0, 0, 0};
    fl::Vec3 LookAtOffset{0, 0, 0};
    fl::Vec3 lookAtPosition{0, 0, 0};
    bool CollisionEnabled = true;
    bool onWallCollision = false;
    bool HaveAnotherTimeSytem = false;

    ActionPreset* GetPresets() override;
    void ActionBullet(float actionduration);
    void setTarget();
    void CameraActive();
    void CameraRestore();
    void ClearTarget();
    void Slowmotion(float timescale, float slowduration);
    void SlowmotionNow(float timescale, float slowduration);
    void SlowmotionOnce(float timescale, float slowduration);
    void TimeSet(float scale);
    void TimeSetNow(float scale);
    void SetPosition(const fl::Vec3& position, bool blend);
    void SetPositionDistance(const fl::Vec3& position, bool blend);
    void SetLookAtPosition(const fl::Vec3& pos);
    void SetFOV(float target, bool blend);
    void ResetFOV();
    static fl::Vec3 Direction(const fl::Vec3& point1, const fl::Vec3& point2);

    void start() override;
    void update() override;
    void fixedUpdate() override;

    static void describe(fl::Describe<AS_ActionCamera>& d);

private:
    fl::Camera* ownCamera() const;
    void positionUpdate();
    void wallCheck();
};

} // namespace game
