/*
 * Fires one ray per activation and settles the hit in a single call of DoHit. start fires the
 * first time and onEnable on later activations, with m_Initialized telling the two apart. DoHit
 * goes from the ray to body damage, mark placement, push, sound, head damage and statistics, then
 * hands the round to the mark manager or to TryDestroy. SetSource has to come before the round
 * fires, since the shooter decides the layer mask, the statistics and whether a head shot counts.
 */
#include "game/weapons/HitscanBullet.h"

#include "game/mission/MissionStats.h"
#include "game/soldiers/SoldierRouting.h"
#include "game/state/GameConstants.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/fpkit/FPDamageHandler.h"
#include "platform/fpkit/FPGlobal.h"
#include "platform/fpkit/FPMarkManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kDestroyRetry = 1.0f; // s between looks at a still playing impact sound

fl::LayerMask without(fl::LayerMask mask, std::initializer_list<int> layers) {
    for (int l : layers) mask &= ~fl::layerBit(l);
    return mask;
}

fl::Ref<fl::FPDamageHandler>& sharedTargetHandler() {
    static fl::Ref<fl::FPDamageHandler> handler;
    return handler;
}

} // namespace

// The local player's layer stays in this mask, so that other shooters can hit the player; DoHit
// takes it out for the player's own rounds.
fl::LayerMask HitscanBullet::defaultLayerMask() {
    return without(fl::kAllLayers, {kIgnoreRaycastLayer, kWaterLayer, kIgnoreBulletsLayer, kPickupLayer, kTriggerLayer,
                                    kDebrisLayer});
}

// Null before the first hit, and again after a round strikes a collider without a handler.
fl::FPDamageHandler* HitscanBullet::targetDamageHandler() { return sharedTargetHandler().get(); }

void HitscanBullet::describe(fl::Describe<HitscanBullet>& d) {
    d.field("Range", &HitscanBullet::Range)
     .field("Force", &HitscanBullet::Force)
     .field("Damage", &HitscanBullet::Damage)
     .field("DamageMethodName", &HitscanBullet::DamageMethodName)
     .field("RequireDamageHandler", &HitscanBullet::RequireDamageHandler)
     .field("m_ImpactSounds", &HitscanBullet::m_ImpactSounds)
     .field("SoundImpactPitch", &HitscanBullet::SoundImpactPitch)
     .field("NoDecalOnTheseLayers", &HitscanBullet::NoDecalOnTheseLayers)
     .field("m_Initialized", &HitscanBullet::m_Initialized)
     .field("LayerMask", &HitscanBullet::LayerMask)
     .field("ground", &HitscanBullet::ground)
     .op("DoHit", &HitscanBullet::DoHit)
     .op("TryDestroy", &HitscanBullet::TryDestroy);
}

void HitscanBullet::SetSource(fl::Transform* source) { m_Source.reset(source); }

void HitscanBullet::awake() {
    m_Transform.reset(&transform());
    m_Renderer.reset(getComponent<fl::MeshRenderer>());
    m_Audio.reset(getComponent<fl::AudioSource>());
}

void HitscanBullet::start() {
    // Set only now, so that the first onEnable, which comes before start, does not fire the round
    // as well.
    m_Initialized = true;
    DoHit();
}

void HitscanBullet::onEnable() {
    // The framework reuses rounds: a used one fires again when switched on.
    if (m_Initialized) DoHit();
}

void HitscanBullet::DoHit() {
    fl::Transform& self = transform();
    const fl::Vec3 origin = self.position();
    const fl::Vec3 direction = self.forward();
    fl::Transform* source = m_Source.get();
    const bool players = source && source->gameObject().layer() == kLocalPlayerLayer;
    // Counted before the ray, so a miss is a shot fired too.
    if (players) MissionStats::shotsFired += 1;
    if (players)
        LayerMask = without(fl::kAllLayers, {kIgnoreRaycastLayer, kWaterLayer, kIgnoreBulletsLayer, kPickupLayer,
                                             kTriggerLayer, kDebrisLayer, kLocalPlayerLayer});

    m_Hit = fl::RaycastHit{};
    if (!fl::Physics::raycast(origin, direction, Range, m_Hit, LayerMask) || !m_Hit.transform || !m_Hit.collider) {
        gameObject().world().destroy(gameObject());
        return;
    }
    fl::Transform& hitTransform = *m_Hit.transform;
    fl::GameObject& hitObject = hitTransform.gameObject();
    // hitObject and struck can differ: the body tag and the layer are read from the hit's
    // transform, the head tag and the damage handler from the collider's own object.
    fl::GameObject& struck = m_Hit.collider->gameObject();

    const fl::Vec3 scale = self.localScale();
    self.setParent(&hitTransform);

    const std::string& hitTag = hitObject.tag();
    bool struckSoldier = false;
    if (const auto kind = bodyKindOf(hitTag)) {
        struckSoldier = damageSoldier(hitObject, *kind, Damage);
    } else if (hitTag == "HeadShot") {
        // Only a log entry here; head damage is dealt further down, where the damage handler is
        // known.
        fl::log::info("NameIn", hitObject.name(), " ", gameObject().name());
    } else if (hitTag == "Ground") {
        if (!ground.empty() && !ground.front().empty())
            fl::instantiate(ground.front(), m_Hit.point, fl::math::lookRotation(m_Hit.normal));
    }

    // Stick on as a mark, facing out of the surface.
    self.setLocalPosition(hitTransform.inverseTransformPoint(m_Hit.point));
    self.setRotation(fl::math::lookRotation(m_Hit.normal));
    if (hitTransform.lossyScale() == fl::Vec3(1, 1, 1)) {
        // A random roll of 0 to 359 degrees about the surface normal keeps the marks from looking
        // alike.
        self.rotate({0, 0, static_cast<float>(fl::Random::Range(0, 360))}, fl::Space::Self);
    } else {
        // A scaled target would stretch the mark: keep its own size.
        self.setParent(nullptr, true);
        // Without a parent the local scale is the world scale. Re-attached to a target scaled by
        // 2, a mark of 0.1 gets a local scale of 0.05.
        self.setLocalScale(scale);
        self.setParent(&hitTransform, true);
    }

    if (fl::Rigidbody* body = m_Hit.rigidbody; body && !body->isKinematic()) {
        // Dividing by both scales strengthens the push in slow motion: a Force of 100 with both at
        // 0.5 becomes 100 / 0.5 / 0.5 = 400.
        const float timeScale = fl::Time::timeScale();
        const float adjusted = fl::FPGlobal::adjustedTimeScale();
        // A paused game pushes nothing (the push would be infinite).
        if (timeScale > 0.0f && adjusted > 0.0f)
            body->addForceAtPosition(direction * Force / timeScale / adjusted, m_Hit.point);
    }

    if (!m_ImpactSounds.empty())
        if (fl::AudioSource* audio = m_Audio.get()) {
            // Follows the game's speed: at a time scale of 0.5, the range 1.0 to 1.5 becomes 0.5
            // to 0.75.
            audio->pitch = fl::Random::Range(SoundImpactPitch.x, SoundImpactPitch.y) * fl::Time::timeScale();
            // The upper bound is left out, so the index stays below the size of the list.
            audio->clip = m_ImpactSounds[static_cast<std::size_t>(fl::Random::Range(0, int(m_ImpactSounds.size())))];
            audio->stop();
            audio->play();
        }

    fl::FPDamageHandler* handler = struck.getComponent<fl::FPDamageHandler>();
    sharedTargetHandler().reset(handler);
    if (handler && source) {
        if (source->gameObject().layer() != hitObject.layer()) {
            if (const auto kind = headKindOf(struck.tag())) {
                fl::log::info("Check");
                GameConstants::isHeadshot = true;
                setSoldierAnimatorBool(hitObject, *kind, "isHit", false, SoldierSearch::OrAncestors);
                // damageSoldier stands first in the || so that it runs even when struckSoldier is
                // already true.
                struckSoldier = damageSoldier(hitObject, *kind, 100, SoldierSearch::OrAncestors) || struckSoldier;
                handler->Damage({static_cast<float>(Damage * kHeadRecordFactor), source, fl::FPDamageType::Bullet});
                if (fl::GameObject* banner = fl::GameObject::find("Headshot"))
                    if (auto* sound = banner->getComponent<fl::AudioSource>()) sound->play();
            }
        }
    } else if (!RequireDamageHandler) {
        struck.sendMessage(DamageMethodName, Damage);
    }

    // Adds at most one per round, even if both the body and the head step found a soldier.
    if (players && struckSoldier) MissionStats::hits += 1;

    fl::MeshRenderer* renderer = m_Renderer.get();
    const int layer = hitObject.layer();
    if (renderer &&
        std::find(NoDecalOnTheseLayers.begin(), NoDecalOnTheseLayers.end(), layer) != NoDecalOnTheseLayers.end()) {
        renderer->setEnabled(false);
        TryDestroy();
    } else if (renderer) {
        fl::FPMarkManager::Add(gameObject());
    } else {
        invoke("TryDestroy", kDestroyRetry);
    }
}

// Destroying the object would cut off its own AudioSource, so it looks again every second. On a
// layer without marks, a sound of 2.5 s keeps the round through the checks at 0, 1 and 2 s, and
// the one at 3 s removes it.
void HitscanBullet::TryDestroy() {
    if (const fl::AudioSource* audio = m_Audio.get(); audio && audio->isPlaying()) {
        invoke("TryDestroy", kDestroyRetry);
        return;
    }
    if (fl::MeshRenderer* renderer = m_Renderer.get()) renderer->setEnabled(false);
    gameObject().world().destroy(gameObject());
}

} // namespace game
