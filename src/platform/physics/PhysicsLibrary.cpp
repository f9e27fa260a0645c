/*
 * Describes the physics components to the type registry, so that their values can be read and set
 * by name. Each describe function ties names to getters and setters, or straight to a member where
 * a plain write is enough. Two templates hold the entries that colliders and joints have in
 * common, and the describe functions of those types call them before adding their own.
 * registerPhysicsLibrary hands everything to the global registry, and only its first call does any
 * work.
 */
#include "platform/physics/PhysicsLibrary.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/reflect/Registry.h"

namespace fl {

namespace {

// Fields go through the setters so that a change at run time (a script's
// "set", or game code) reaches the physics world.
template <class T>
void colliderFields(Describe<T>& d) {
    // The describer's type depends on T, so the word "template" is needed before property, or the
    // compiler would read the "<" as less-than. T must offer the trigger and centre accessors of
    // Collider.
    d.template property<bool>("isTrigger", [](const T& c) { return c.isTrigger(); },
                              [](T& c, bool v) { c.setTrigger(v); })
        .template property<Vec3>("center", [](const T& c) { return c.center(); },
                                 [](T& c, Vec3 v) { c.setCenter(v); });
}

// Joint fields are bound straight to the members, so writing one does not by itself call into the
// physics world. checkJoints reads the two limits at every check, so a new limit counts from the
// next one; connectedBody is read when createJoint builds the constraint.
template <class T>
void jointFields(Describe<T>& d) {
    d.field("connectedBody", &T::connectedBody).field("breakForce", &T::breakForce).field("breakTorque", &T::breakTorque);
}

// The size goes through setSize for the same reason as the shared fields: a value written straight
// into the component would leave the shape in the physics world as it was.
void describeBox(Describe<BoxCollider>& d) {
    colliderFields(d);
    d.property<Vec3>("size", [](const BoxCollider& c) { return c.size(); }, [](BoxCollider& c, Vec3 v) { c.setSize(v); });
}

void describeSphere(Describe<SphereCollider>& d) {
    colliderFields(d);
    d.property<float>("radius", [](const SphereCollider& c) { return c.radius(); },
                      [](SphereCollider& c, float v) { c.setRadius(v); });
}

// The three measures are set one at a time, each through its own setter, so a file or script that
// changes several passes through the combinations in between.
void describeCapsule(Describe<CapsuleCollider>& d) {
    colliderFields(d);
    d.property<float>("radius", [](const CapsuleCollider& c) { return c.radius(); },
                      [](CapsuleCollider& c, float v) { c.setRadius(v); })
        .property<float>("height", [](const CapsuleCollider& c) { return c.height(); },
                         [](CapsuleCollider& c, float v) { c.setHeight(v); })
        .property<int>("direction", [](const CapsuleCollider& c) { return c.direction(); },
                       [](CapsuleCollider& c, int v) { c.setDirection(v); });
}

// This one does not use colliderFields: it lists its centre itself and offers no isTrigger.
// skinWidth and slopeLimit are bound as plain members, so setting them runs no setter, unlike the
// centre, radius and height.
void describeCharacter(Describe<CharacterController>& d) {
    d.property<Vec3>("center", [](const CharacterController& c) { return c.center(); },
                     [](CharacterController& c, Vec3 v) { c.setCenter(v); })
        .property<float>("radius", [](const CharacterController& c) { return c.radius(); },
                         [](CharacterController& c, float v) { c.setRadius(v); })
        .property<float>("height", [](const CharacterController& c) { return c.height(); },
                         [](CharacterController& c, float v) { c.setHeight(v); })
        .field("skinWidth", &CharacterController::skinWidth)
        .field("slopeLimit", &CharacterController::slopeLimit)
        // Read-only, for dumps of a running scene: a written scene that holds
        // it reads back without effect.
        .property<bool>("isGrounded", [](const CharacterController& c) { return c.isGrounded(); },
                        [](CharacterController&, bool) {});
}

// Every value here has a setter, since Bullet holds a body of its own beside the component.
// Velocity is listed too, so a scene or script can give a body its speed. WakeUp is an operation,
// called by name and holding no value.
void describeBody(Describe<Rigidbody>& d) {
    d.property<float>("mass", [](const Rigidbody& r) { return r.mass(); }, [](Rigidbody& r, float v) { r.setMass(v); })
        .property<float>("drag", [](const Rigidbody& r) { return r.drag(); }, [](Rigidbody& r, float v) { r.setDrag(v); })
        .property<float>("angularDrag", [](const Rigidbody& r) { return r.angularDrag(); },
                         [](Rigidbody& r, float v) { r.setAngularDrag(v); })
        .property<bool>("useGravity", [](const Rigidbody& r) { return r.useGravity(); },
                        [](Rigidbody& r, bool v) { r.setUseGravity(v); })
        .property<bool>("isKinematic", [](const Rigidbody& r) { return r.isKinematic(); },
                        [](Rigidbody& r, bool v) { r.setKinematic(v); })
        .property<bool>("freezeRotation", [](const Rigidbody& r) { return r.freezeRotation(); },
                        [](Rigidbody& r, bool v) { r.setFreezeRotation(v); })
        .property<Vec3>("velocity", [](const Rigidbody& r) { return r.velocity(); },
                        [](Rigidbody& r, Vec3 v) { r.setVelocity(v); })
        .op("WakeUp", &Rigidbody::wakeUp);
}

// A fixed joint has nothing to set beyond the shared fields, as its pose is taken from the bodies
// when the constraint is built.
void describeFixed(Describe<FixedJoint>& d) { jointFields(d); }

// createJoint reads the anchor and axis when it builds the constraint, which then keeps its own
// copies. Writing these members does not alter a constraint that already exists.
void describeHinge(Describe<HingeJoint>& d) {
    jointFields(d);
    d.field("anchor", &HingeJoint::anchor).field("axis", &HingeJoint::axis);
}

} // namespace

// The flag lasts for the life of the program, so several callers may each ask for the library
// without adding a type twice.
void registerPhysicsLibrary() {
    static bool done = false;
    if (done) return;
    done = true;
    // The string is the name the type is registered under, separate from the C++ class name.
    // Renaming a class leaves it alone, while changing the string breaks whatever looks the type
    // up by the old name.
    Registry::global().add<Rigidbody>("Rigidbody", describeBody);
    Registry::global().add<BoxCollider>("BoxCollider", describeBox);
    Registry::global().add<SphereCollider>("SphereCollider", describeSphere);
    Registry::global().add<CapsuleCollider>("CapsuleCollider", describeCapsule);
    Registry::global().add<CharacterController>("CharacterController", describeCharacter);
    Registry::global().add<FixedJoint>("FixedJoint", describeFixed);
    Registry::global().add<HingeJoint>("HingeJoint", describeHinge);
    // Made by a terrain, which gives it its heights; nothing to set in files.
    Registry::global().add<TerrainCollider>("TerrainCollider", [](Describe<TerrainCollider>&) {});
}

} // namespace fl
