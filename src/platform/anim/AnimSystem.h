#pragma once
// The animation module's part of the frame: after the behaviours' update
// (so parameters set this frame show this frame), every live Animator and
// Animation takes one step of game time.
#include "platform/core/MemberList.h"
#include "platform/core/Subsystem.h"

namespace fl {

class Animator;
class Animation;

class AnimSystem final : public Subsystem {
public:
    ~AnimSystem() override;
    // The current engine's animation system, or null when none is installed.
    static AnimSystem* current();

    const char* name() const override { return "anim"; }
    void update(float dt) override;

    void add(Animator& a);
    void remove(Animator& a);
    void add(Animation& a);
    void remove(Animation& a);
    std::size_t animatorCount() const { return animators_.size(); }

private:
    MemberList<Animator> animators_;
    MemberList<Animation> animations_;
};

} // namespace fl
