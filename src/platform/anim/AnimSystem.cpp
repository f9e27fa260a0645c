#include "platform/anim/AnimSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"

#include <algorithm>

namespace fl {

AnimSystem::~AnimSystem() = default;

AnimSystem* AnimSystem::current() { return Engine::has() ? Engine::current().subsystem<AnimSystem>() : nullptr; }

void AnimSystem::add(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}
void AnimSystem::remove(Animator& a) { std::erase(animators_, &a); }
void AnimSystem::add(Animation& a) {
    if (std::find(animations_.begin(), animations_.end(), &a) == animations_.end()) animations_.push_back(&a);
}
void AnimSystem::remove(Animation& a) { std::erase(animations_, &a); }

void AnimSystem::update(float dt) {
    // A step may switch objects off (an IK hook does what it likes); walk copies.
    const auto animations = animations_;
    for (Animation* a : animations)
        if (std::find(animations_.begin(), animations_.end(), a) != animations_.end())
            World::guarded(*a, "animation", [a, dt] { a->step(dt); });
    const auto animators = animators_;
    for (Animator* a : animators)
        if (std::find(animators_.begin(), animators_.end(), a) != animators_.end())
            World::guarded(*a, "animator", [a, dt] { a->step(dt); });
}

} // namespace fl
