#pragma once
// Registers the physics component types with the type registry: Rigidbody,
// BoxCollider, SphereCollider, CapsuleCollider, CharacterController,
// FixedJoint and HingeJoint. Safe to call more than once.
namespace fl {

void registerPhysicsLibrary();

} // namespace fl
