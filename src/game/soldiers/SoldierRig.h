#pragma once
// The procedural soldier: bones as child objects (body, body/head,
// body/arms, body/arms/rifle) and the poses a soldier is seen in, so that
// an Animator's parameters show as a stance. Bones the object already has
// are kept; missing ones are made when the rig wakes.
//
// Built-in poses: "standing", "running", "aiming", "crouched", "hit",
// "dead", "headShotDead". When the rig wakes it lends them to the Animator
// on the same object (listed after the rig), which finds them by name after
// its own.
//
// Level designers set: nothing (the rig's proportions are a soldier's,
// 1.8 m tall, feet at the object's origin, facing +Z).
#include "platform/anim/Pose.h"
#include "platform/core/Behaviour.h"
#include "platform/reflect/Registry.h"

#include <vector>

namespace game {

class SoldierRig final : public fl::Behaviour {
public:
    static void describe(fl::Describe<SoldierRig>&) {}
    static const std::vector<fl::Pose>& builtInPoses();
    // The bone paths the rig makes, parents before children.
    static const std::vector<const char*>& bonePaths();

    void awake() override;
};

} // namespace game
