#pragma once
// Watches the target come: a target ahead in flight places the camera
// beyond the point of the strike, looking back along the round, at 0.08 of
// the speed; the strike takes 3 s at 0.1.
#include "game/weapons/AS_ActionPreset.h"

namespace game {

class AP_SlowHitPreset : public AS_ActionPreset {
public:
    void TargetDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;
    void TargetHited(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;

    static void describe(fl::Describe<AP_SlowHitPreset>& d);
};

} // namespace game
