/*
 * Marks an object as something a round can strike and the camera can follow. AS_Bullet finds it on
 * the struck collider's object, shows its ParticleHit and calls OnHit, which passes damage on by
 * the collider's tag and tells the round when a soldier was hurt. RootObject is what the presets
 * give the camera to look at.
 */
#include "game/weapons/AS_BulletHiter.h"

#include "game/soldiers/SoldierRouting.h"
#include "game/weapons/AS_Bullet.h"
#include "game/weapons/AS_SoundOnHit.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/Registry.h"

namespace game {
namespace {
constexpr float kSoundSeconds = 3.0f; // life of the hit-sound object
}

void AS_BulletHiter::describe(fl::Describe<AS_BulletHiter>& d) {
    d.field("ParticleHit", &AS_BulletHiter::ParticleHit)
     .field("RootObject", &AS_BulletHiter::RootObject)
     .field("Sounds", &AS_BulletHiter::Sounds);
}

void AS_BulletHiter::awake() {
    // A root set beforehand is kept; otherwise the topmost parent is used, so a hit on a limb
    // leads the camera to the whole figure.
    if (!RootObject) RootObject.reset(&transform().root().gameObject());
}

void AS_BulletHiter::OnHit(const fl::RaycastHit& hit, AS_Bullet& bullet) {
    fl::log::info("hitted1");
    if (!hit.collider) return;
    fl::GameObject& struck = hit.collider->gameObject();
    if (const auto kind = bodyKindOf(struck.tag())) {
        // Counted only when damageSoldier returns true; the round itself keeps the count to one.
        if (damageSoldier(struck, *kind, 50)) bullet.struckSoldier();
        fl::log::info("Come heree : ");
    }
}

void AS_BulletHiter::AddAudio(const fl::Vec3& point) {
    fl::World& world = gameObject().world();
    fl::GameObject& object = world.create("SoundHit");
    object.transform().setPosition(point);
    auto& source = object.addComponent<fl::AudioSource>();
    source.playOnAwake = false;
    object.addComponent<AS_SoundOnHit>().Sounds = Sounds;
    world.destroy(object, kSoundSeconds);
}

} // namespace game
