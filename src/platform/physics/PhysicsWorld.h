#pragma once
// The physics subsystem: one Bullet world per engine.
//   fixedStep       moves static and kinematic colliders to their
//                   transforms, steps the simulation by the engine's
//                   fixedDeltaTime, writes dynamic bodies back to their
//                   transforms, finds trigger contacts and broken joints;
//   afterFixedStep  sends onJointBreak, onTriggerExit and onTriggerEnter.
// Components find the world through PhysicsWorld::current().
#include "platform/core/Subsystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"

#include <memory>

namespace fl {

class Collider;
class Joint;
class Rigidbody;
namespace physics_detail {
struct WorldImpl;
}

class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The most recently made world that still exists, or null.
    static PhysicsWorld* current();

    const char* name() const override { return "physics"; }
    void fixedStep(float dt) override;
    void afterFixedStep() override;

    PhysicsSettings& settings();
    void setGravity(const Vec3& g);

    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, LayerMask mask,
                 QueryTriggers triggers);
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                                       QueryTriggers triggers);
    void syncTransforms();

    // Called by the components as they come and go.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void bodyChanged(Rigidbody& b);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);

    physics_detail::WorldImpl& impl() { return *impl_; }

private:
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

} // namespace fl
