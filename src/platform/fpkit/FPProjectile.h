#pragma once
// What a shooter's projectile template carries to learn who fired it: the
// shooter calls SetSource with the player's root transform right after the
// projectile is made, before its first frame.
namespace fl {

class Transform;

class FPProjectile {
public:
    virtual void SetSource(Transform* source) = 0;

protected:
    ~FPProjectile() = default;
};

} // namespace fl
