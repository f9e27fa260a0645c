#pragma once
// Hit points of a character that falls as a ragdoll. Each hit lowers them;
// the hit that takes them to zero or below replaces the character by one
// of its ragdoll templates, placed where the character stood and thrown
// with the velocity of that hit. It happens once: later hits change the
// count but spawn nothing more.
//
// Level designer fields:
//   hitPoints  whole points left (100)
//   ragdolls   templates of the fallen body, by index (a hit names which;
//              an index outside the list spawns nothing and the character
//              is only switched off)
//   destroyOnDeath  remove the character's object (true) or only switch it
//              off (false)
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Prefab.h"

#include <vector>

namespace fl {

template <class T> class Describe;

class RagdollHealth : public Behaviour {
public:
    int hitPoints = 100;
    std::vector<PrefabRef> ragdolls;
    bool destroyOnDeath = true;

    // `velocity` in m/s is handed to every rigid body of the ragdoll.
    void ApplyDamage(int damage, const Vec3& velocity, int deadIndex);

    bool isDead() const { return dead_; }
    // The ragdoll made at death (empty before, or when none was made).
    GameObject* ragdoll() const { return ragdoll_.get(); }

    static void describe(Describe<RagdollHealth>& d);

private:
    bool dead_ = false;
    Ref<GameObject> ragdoll_;
};

} // namespace fl
