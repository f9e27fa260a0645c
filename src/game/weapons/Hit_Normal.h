#pragma once
// A plain target surface: the hit sound, then the base receiver's step.
#include "game/weapons/AS_BulletHiter.h"

namespace game {

class Hit_Normal : public AS_BulletHiter {
public:
    void OnHit(const fl::RaycastHit& hit, AS_Bullet& bullet) override;
    static void describe(fl::Describe<Hit_Normal>& d);
};

} // namespace game
