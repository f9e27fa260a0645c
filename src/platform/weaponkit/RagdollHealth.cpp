/*
 * Counts damage down and, on the first hit that leaves no points, spawns the chosen ragdoll, then
 * removes or switches off the character.
 */
#include "platform/weaponkit/RagdollHealth.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"

namespace fl {

void RagdollHealth::describe(Describe<RagdollHealth>& d) {
    d.field("hitPoints", &RagdollHealth::hitPoints)
     .field("ragdolls", &RagdollHealth::ragdolls)
     .field("destroyOnDeath", &RagdollHealth::destroyOnDeath);
}

void RagdollHealth::ApplyDamage(int damage, const Vec3& velocity, int deadIndex) {
    hitPoints -= damage;
    if (dead_ || hitPoints > 0) return;
    dead_ = true;
    const Transform& t = transform();
    // The sign is tested before the cast, as -1 would turn into a huge index. A bad index logs a
    // warning, but an empty list stays silent.
    if (deadIndex >= 0 && static_cast<std::size_t>(deadIndex) < ragdolls.size() && !ragdolls[deadIndex].empty()) {
        if (GameObject* body = instantiate(ragdolls[deadIndex], t.position(), t.rotation())) {
            for (Rigidbody* rb : body->getComponentsInChildren<Rigidbody>()) rb->setVelocity(velocity);
            ragdoll_.reset(body);
        }
    } else if (!ragdolls.empty()) {
        log::warning(gameObject().path(), ": no ragdoll template at index ", deadIndex);
    }
    // Comes last, since the spawn above still reads this object's transform.
    if (destroyOnDeath) gameObject().world().destroy(gameObject());
    else gameObject().setActive(false);
}

} // namespace fl
