#include "game/soldiers/SoldierBody.h"

#include "game/mission/GamePlayManager.h"
#include "game/mission/LevelManager.h"
#include "game/mission/MissionRules.h"
#include "game/state/GameConstants.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/MinimapMarker.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <glm/gtc/epsilon.hpp>

#include <cmath>

namespace game::soldier {
namespace {

constexpr float kSameRotation = 1e-6f; // per quaternion component

} // namespace

void setAnimatorBool(fl::GameObject& object, const std::string& name, bool state) {
    if (auto* animator = object.getComponent<fl::Animator>()) animator->setBool(name, state);
}

void copyPose(const fl::Ref<fl::GameObject>& rifle, const fl::Ref<fl::Transform>& pose) {
    fl::Transform& r = rifle->transform();
    const fl::Transform& p = *pose;
    // Held in that pose already: writing it again would only mark the
    // rifle's transforms changed for everyone downstream.
    if (r.parent() == p.parent()) {
        // Both hang from the soldier (the usual case): their local values
        // are in the same frame, so neither world pose is worked out.
        // A transform normalises the rotation it is given, which may move
        // the last bit of a copy: within a millionth counts as held, or the
        // rifle would be written again every step.
        if (r.localPosition() == p.localPosition() &&
            glm::all(glm::epsilonEqual(r.localRotation(), p.localRotation(), kSameRotation)))
            return;
        r.setLocalRotation(p.localRotation());
        r.setLocalPosition(p.localPosition());
        return;
    }
    if (r.position() == p.position() && r.rotation() == p.rotation()) return;
    r.setRotation(p.rotation());
    r.setPosition(p.position());
}

void setKinematic(fl::GameObject& object, bool kinematic) {
    if (auto* body = object.getComponent<fl::Rigidbody>()) body->setKinematic(kinematic);
}

void disable(fl::Behaviour* b) {
    if (b) b->setEnabled(false);
}

void disableHead(fl::GameObject& object) {
    const fl::Transform& self = object.transform();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        if (auto* head = self.child(i).gameObject().getComponentInChildren<fl::SphereCollider>()) {
            disable(head);
            return;
        }
    }
}

void disableOwnSphere(fl::GameObject& object) { disable(object.getComponent<fl::SphereCollider>()); }
void disableBox(fl::GameObject& object) { disable(object.getComponent<fl::BoxCollider>()); }
void disableAgent(fl::GameObject& object) { disable(object.getComponent<fl::NavMeshAgent>()); }

void hideMarker(fl::GameObject& object) {
    if (auto* marker = object.getComponent<fl::MinimapMarker>()) marker->hide();
}

void showHealthBar(const fl::Ref<fl::Slider>& bar, bool shown) {
    if (fl::Slider* s = bar.get()) s->gameObject().setActive(shown);
}

void fitHealthBar(const fl::Ref<fl::Slider>& bar, int health) {
    fl::Slider* s = bar.get();
    if (!s || health <= 0) return;
    s->minValue = 0.0f;
    s->maxValue = static_cast<float>(health);
    s->setValue(static_cast<float>(health));
}

void showHealth(const fl::Ref<fl::Slider>& bar, int health) {
    if (fl::Slider* s = bar.get()) {
        // At the kill threshold the bar goes: an empty bar over a body
        // tells the player nothing.
        s->gameObject().setActive(health > 1);
        s->setValue(static_cast<float>(health));
    }
}

void playOncePerFrame(const fl::Ref<fl::AudioSource>& sound, std::uint64_t& lastFrame) {
    fl::AudioSource* s = sound.get();
    const std::uint64_t frame = fl::Time::frameCount();
    if (!s || (lastFrame == frame && s->isPlaying())) return;
    lastFrame = frame;
    s->play();
}

void countKill() {
    GameConstants::enemyDeadCount += 1;
    fl::log::info("EnemyDeath", GameConstants::enemyDeadCount);
}

void writeKillCounter(GamePlayManager& gpm) {
    gpm.enemyCounter->setText(
        rules::counterText(GameConstants::activeLevel, GameConstants::enemyDeadCount, gpm.lm->enemyCounter));
}

void closeIn(fl::GameObject& object, const fl::GameObject& target, const fl::Vec3& goal, float distance, float range) {
    auto* agent = object.getComponent<fl::NavMeshAgent>();
    if (agent) {
        agent->setEnabled(true);
        agent->setDestination(goal);
    }
    setAnimatorBool(object, "playerDetected", true);
    face(object, target);
    const bool close = distance <= range;
    if (close && agent) agent->stoppingDistance = range;
    setAnimatorBool(object, "isClose", close);
    setKinematic(object, close);
}

void face(fl::GameObject& object, const fl::GameObject& target) {
    fl::Transform& self = object.transform();
    const fl::Vec3 at = target.transform().position();
    const fl::Vec3 toward = at - self.position();
    // Standing on the target there is no direction to look along.
    if (!(glm::length(toward) > 1e-5f)) return;
    const fl::Quat facing = fl::math::lookRotation(glm::normalize(toward));
    // Already facing it (to about a twentieth of a degree): leave the
    // transform untouched.
    if (std::abs(glm::dot(facing, self.rotation())) > 1.0f - 1e-7f) return;
    self.setRotation(facing);
}

} // namespace game::soldier
