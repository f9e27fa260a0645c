/*
 * Moves a runner between random points on the ground plane. Every update restarts the run fade,
 * counts timethink down or draws a new point, and then turns and moves towards that point. Turning
 * and moving are separate, so the body can travel towards the target before it fully faces it.
 */
#include "game/soldiers/Enemy.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioClipField.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/reflect/Registry.h"

namespace game {
namespace {

constexpr float kRunFadeSeconds = 0.3f;
constexpr int kFieldHalfWidth = 200;  // metres either side of the origin
constexpr int kThinkMinFrames = 100;
constexpr int kThinkMaxFrames = 500;  // exclusive
constexpr float kTurnRate = 5.0f;     // blend per second towards the heading

} // namespace

void Enemy::describe(fl::Describe<Enemy>& d) {
    d.field("Myself", &Enemy::Myself)
     .field("Speed", &Enemy::Speed)
     .field("footstepSound", &Enemy::footstepSound)
     .field("targetPosition", &Enemy::targetPosition)
     .field("timethink", &Enemy::timethink);
}

void Enemy::runCycle() {
    if (fl::Transform* body = Myself.get())
        if (auto* animation = body->getComponent<fl::Animation>()) animation->crossFade("Run", kRunFadeSeconds);
}

void Enemy::start() { runCycle(); }

void Enemy::update() {
    runCycle();
    // With timethink at 0 the first update draws a point at once and replaces the targetPosition
    // set in the scene. A draw of 100 is counted down over 100 updates, and the one after that
    // picks again.
    if (timethink <= 0) {
        const int a = fl::Random::Range(-kFieldHalfWidth, kFieldHalfWidth);
        const int b = fl::Random::Range(-kFieldHalfWidth, kFieldHalfWidth);
        targetPosition = fl::Vec3(static_cast<float>(a), 0.0f, static_cast<float>(b));
        timethink = fl::Random::Range(kThinkMinFrames, kThinkMaxFrames);
    } else {
        timethink -= 1;
    }
    fl::Transform& t = transform();
    const fl::Vec3 here = t.position();
    // Taking the runner's own height keeps the heading level and the movement free of climbing.
    targetPosition.y = here.y;
    const float dt = fl::Time::deltaTime();
    const fl::Vec3 toward = targetPosition - here;
    // On the target point itself there is no heading: keep facing as is.
    if (glm::length(toward) > 1e-5f) {
        fl::Quat from = t.rotation();
        const fl::Quat to = fl::math::lookRotation(glm::normalize(toward));
        // q and -q are the same rotation; flipping the sign makes the blend take the shorter way
        // round.
        if (glm::dot(from, to) < 0.0f) from = -from;
        // At 60 frames per second the factor is about 0.083. Without the clamp, a frame longer
        // than 0.2 s would push it above 1. The result is normalized because a linear blend
        // shortens the quaternion.
        t.setRotation(glm::normalize(glm::lerp(from, to, fl::math::clamp01(kTurnRate * dt))));
    }
    t.setPosition(fl::math::moveTowards(here, targetPosition, Speed * dt));
}

} // namespace game
