#pragma once
// A body moved by the physics engine. Its colliders are those on its object
// and on descendants that have no rigid body of their own; its centre of
// mass is the object's origin. A kinematic body is moved only by its
// transform and pushes dynamic bodies out of its way.
//
// Level designer fields:
//   mass            kg (1)
//   drag            per second: fraction of speed lost each second (0)
//   angularDrag     per second, for spin (0.05)
//   useGravity      bool (true)
//   isKinematic     bool (false)
//   freezeRotation  bool (false): physics never turns the body
//   velocity        [x, y, z] m/s at the start
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace fl {

namespace physics_detail {
struct BodyRecord;
struct WorldImpl;
}

enum class ForceMode {
    Force,          // newtons, spread over the next step
    Acceleration,   // m/s², spread over the next step, mass ignored
    Impulse,        // newton seconds, at once
    VelocityChange, // m/s, at once, mass ignored
};

class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    Vec3 velocity() const;
    void setVelocity(const Vec3& metresPerSecond);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& radiansPerSecond);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

    // Used by the scene table: velocity as written in a scene.
    Vec3 initialVelocity() const { return velocity_; }

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldImpl;
    friend struct physics_detail::BodyRecord;
    void settingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    // Held here while the body is not in the physics world.
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    Vec3 pendingForce_{0, 0, 0};
    Vec3 pendingTorque_{0, 0, 0};
    physics_detail::BodyRecord* body_ = nullptr;
};

} // namespace fl
