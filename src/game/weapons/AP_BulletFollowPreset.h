#pragma once
// Rides with the round: as soon as the round sees a target on its line the
// camera takes over beside and behind it for 2 s at a third of the speed;
// at the strike it waits beside the target while time eases to 0.3.
#include "game/weapons/AS_ActionPreset.h"

namespace game {

class AP_BulletFollowPreset : public AS_ActionPreset {
public:
    void Shoot(fl::GameObject& bullet) override;
    void FirstDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;
    void TargetDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;
    void TargetHited(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) override;

    static void describe(fl::Describe<AP_BulletFollowPreset>& d);
};

} // namespace game
