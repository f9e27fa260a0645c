#pragma once
// A long, slow approach: a target ahead in flight brings the camera behind
// the round for up to 10 s at 0.08 of the speed; the strike takes 3 s at 0.1.
#include "game/weapons/AS_ActionPreset.h"

namespace game {

class AP_HitSlowPreset : public AS_ActionPreset {
public:
    void FirstDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;
    void TargetDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;
    void TargetHited(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;

    static void describe(fl::Describe<AP_HitSlowPreset>& d);
};

} // namespace game
