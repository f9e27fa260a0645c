/*
 * Keeps lists of the animators and clip animations that have joined, and passes the frame's time
 * step to their step().
 */
#include "platform/anim/AnimSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"

namespace fl {

AnimSystem::~AnimSystem() = default;

AnimSystem* AnimSystem::current() { return Engine::currentSubsystem<AnimSystem>(); }

void AnimSystem::add(Animator& a) { animators_.add(a); }
void AnimSystem::remove(Animator& a) { animators_.remove(a); }
void AnimSystem::add(Animation& a) { animations_.add(a); }
void AnimSystem::remove(Animation& a) { animations_.remove(a); }

void AnimSystem::update(float dt) {
    // A step may switch objects off (an IK hook does what it likes).
    animations_.forEach([dt](Animation& a) { World::guarded(a, "animation", [&a, dt] { a.step(dt); }); });
    // Animators run after the clips, so where both move the same bone in a frame, the animator's
    // pose is the one left standing.
    animators_.forEach([dt](Animator& a) { World::guarded(a, "animator", [&a, dt] { a.step(dt); }); });
}

} // namespace fl
