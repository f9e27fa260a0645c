#pragma once
// A quick look at the strike: time eases to half speed when a target lies on
// the line, the camera waits beside the point the round will strike, and
// takes over for 3 s at a fifth of the speed when it strikes.
#include "game/weapons/AS_ActionPreset.h"

namespace game {

class AP_FastHit : public AS_ActionPreset {
public:
    void FirstDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;
    void TargetDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;
    void TargetHited(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;

    static void describe(fl::Describe<AP_FastHit>& d);
};

} // namespace game
