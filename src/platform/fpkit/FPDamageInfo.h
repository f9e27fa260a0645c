#pragma once
// One hit handed to a damage handler: how much, who dealt it and how.
namespace fl {

class Transform;

enum class FPDamageType { Unknown, Bullet, Impact, Explosion, Fall };

struct FPDamageInfo {
    float damage = 0.0f;          // hit points
    Transform* source = nullptr;  // the shooter, or null
    FPDamageType type = FPDamageType::Unknown;
};

} // namespace fl
