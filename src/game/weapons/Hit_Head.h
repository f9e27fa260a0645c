#pragma once
// The head zone of a soldier, on a child collider tagged "HeadShot",
// "HeadShotCrouch" or "HeadShotPosChanger": sets GameConstants.isHeadshot
// and deals 100 to the nearest soldier of that kind above it, so that the
// hit is a head-shot kill; then triple ragdoll damage to the target's root
// (when it has ragdoll health), the hit sound, and the base receiver's step.
#include "game/weapons/AS_BulletHiter.h"

namespace game {

class Hit_Head : public AS_BulletHiter {
public:
    void OnHit(const fl::RaycastHit& hit, AS_Bullet& bullet) override;
    static void describe(fl::Describe<Hit_Head>& d);
};

} // namespace game
