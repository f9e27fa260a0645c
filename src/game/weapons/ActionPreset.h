#pragma once
// What the sniper projectile tells the slow-motion follow camera about its
// flight. The camera hands each new projectile one preset (or none); the
// projectile reports to it: the shot, receivers found ahead on the line of
// fire at launch, a receiver ahead during the flight, the receiver struck,
// and its removal. Points are world positions in metres.
#include "platform/core/Math.h"

namespace fl {
class GameObject;
}

namespace game {

class AS_BulletHiter;

class ActionPreset {
public:
    virtual ~ActionPreset() = default;
    virtual void Shoot(fl::GameObject& projectile) = 0;
    virtual void FirstDetected(fl::GameObject& projectile, AS_BulletHiter& receiver, const fl::Vec3& point) = 0;
    virtual void TargetDetected(fl::GameObject& projectile, AS_BulletHiter& receiver, const fl::Vec3& point) = 0;
    virtual void TargetHited(fl::GameObject& projectile, AS_BulletHiter& receiver, const fl::Vec3& point) = 0;
    virtual void OnBulletDestroy() = 0;
};

// Implemented by the slow-motion camera component; a projectile looks for
// one among the components of the scene when it is created.
class ActionPresetSource {
public:
    virtual ~ActionPresetSource() = default;
    // The preset for a new projectile, or null.
    virtual ActionPreset* GetPresets() = 0;
};

} // namespace game
