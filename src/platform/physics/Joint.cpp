/*
 * Adds the joint to the current physics world on enable and takes it out on disable or
 * destruction, guarded by record_.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsWorld.h"

namespace fl {

Joint::~Joint() {
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::current()) w->removeJoint(*this);
}

void Joint::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->addJoint(*this);
}

void Joint::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->removeJoint(*this);
}

} // namespace fl
