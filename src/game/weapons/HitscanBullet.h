#pragma once
// The first-person weapons' instant round. On its first frame (and again
// whenever the framework re-enables a used one) one ray along its forward
// direction decides the hit at once:
//   - a soldier's body (tags "Enemy", "EnemyCrouch", "EnemyPosChanger")
//     takes Damage;
//   - a soldier's head ("HeadShot", "HeadShotCrouch", "HeadShotPosChanger")
//     that carries the framework's damage handler takes a head shot of 100
//     (not when the shooter is on the head's own layer), and the handler a
//     record of Damage × 25;
//   - "Ground" gets the ground effect;
//   - a loose rigid body is pushed.
// The round then stays where it struck as a bullet mark.
//
// Level designer fields:
//   Range                m of the ray (100)
//   Force                push on a struck loose body (100)
//   Damage               body-hit damage (1); × 25 for the head's damage record
//   DamageMethodName     message sent to targets without a damage handler
//   RequireDamageHandler targets without a damage handler get no message
//   m_ImpactSounds       clips, one picked at random per hit
//   SoundImpactPitch     pitch range of the impact sound (1.0 .. 1.5)
//   NoDecalOnTheseLayers layers on which no mark stays
//   LayerMask            layers the ray can strike
//   ground               [0] is spawned where a "Ground" object is struck
#include "platform/audio/AudioClipField.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/fpkit/FPProjectile.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Prefab.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fl {
class AudioSource;
class FPDamageHandler;
class MeshRenderer;
class Transform;
template <class T> class Describe;
}

namespace game {

class HitscanBullet : public fl::Behaviour, public fl::FPProjectile {
public:
    // Layers of the framework's plan the ray never strikes.
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kWaterLayer = 4;
    static constexpr int kIgnoreBulletsLayer = 24;
    static constexpr int kPickupLayer = 26;
    static constexpr int kTriggerLayer = 27;
    static constexpr int kDebrisLayer = 29;
    static constexpr int kLocalPlayerLayer = 30;
    static constexpr int kHeadRecordFactor = 25;
    static fl::LayerMask defaultLayerMask();

    float Range = 100.0f;
    float Force = 100.0f;
    std::int32_t Damage = 1;
    std::string DamageMethodName = "Damage";
    bool RequireDamageHandler = true;
    std::vector<fl::AudioClipRef> m_ImpactSounds;
    fl::Vec2 SoundImpactPitch{1.0f, 1.5f};
    std::vector<int> NoDecalOnTheseLayers;
    bool m_Initialized = false;
    fl::LayerMask LayerMask = defaultLayerMask();
    std::vector<fl::PrefabRef> ground;

    void SetSource(fl::Transform* source) override;
    void SetSender(fl::Transform* sender) { SetSource(sender); }
    fl::Transform* source() const { return m_Source.get(); }
    void DoHit();
    void TryDestroy();
    const fl::RaycastHit& lastHit() const { return m_Hit; }
    // The damage handler of the last collider any hit-scan round struck.
    static fl::FPDamageHandler* targetDamageHandler();

    void awake() override;
    void start() override;
    void onEnable() override;

    static void describe(fl::Describe<HitscanBullet>& d);

private:
    fl::Ref<fl::Transform> m_Source;
    fl::Ref<fl::AudioSource> m_Audio;
    fl::Ref<fl::Transform> m_Transform;
    fl::Ref<fl::MeshRenderer> m_Renderer;
    fl::RaycastHit m_Hit;
};

} // namespace game
