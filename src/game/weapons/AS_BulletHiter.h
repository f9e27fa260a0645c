#pragma once
// A hit receiver on a target's collider object: what the sniper projectile
// does on striking that collider. The base receiver names the target's
// root for the slow-motion camera and deals 50 to a soldier body it sits
// on ("Enemy", "EnemyCrouch", "EnemyPosChanger"); Hit_Body, Hit_Head and
// Hit_Normal add their zone's damage and the hit sound.
//
// Level designer fields: ParticleHit (impact effect spawned where the
// projectile strikes this collider), RootObject (the target's root; empty:
// the topmost ancestor), Sounds (hit sound clips, one played at random).
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Prefab.h"

#include <vector>

namespace fl {
struct RaycastHit;
template <class T> class Describe;
} // namespace fl

namespace game {

class AS_Bullet;

class AS_BulletHiter : public fl::Behaviour {
public:
    fl::PrefabRef ParticleHit;
    fl::Ref<fl::GameObject> RootObject;
    std::vector<fl::AudioClipRef> Sounds;

    void awake() override;

    // The projectile's hit on this receiver's collider.
    virtual void OnHit(const fl::RaycastHit& hit, AS_Bullet& bullet);
    // A transient "SoundHit" object at `point` playing one of Sounds, gone
    // 3 s later.
    void AddAudio(const fl::Vec3& point);

    static void describe(fl::Describe<AS_BulletHiter>& d);
};

} // namespace game
