#pragma once
// The animation controller of a character: named parameters that game code
// sets (bool, float, trigger), and a list of states, each showing a pose
// when its parameter conditions hold. Changing state blends the bones from
// where they are into the new pose. After the pose, the inverse-kinematics
// pass calls onAnimatorIK(0) on the object's behaviours, which may set a
// right-hand position goal and weight; the right arm then reaches for it.
//
// Level designers set:
//   parameters  [{name, type: "bool" | "float" | "trigger", value}]
//   states      [{name, pose, when: [conditions], blend}] (AnimatorState.h),
//               first match wins
//   poses       [{name, bones: {path: {position, rotation, scale}}}] (Pose.h);
//               poses another component lends (lendPoses) are found too
//   speed       play speed, default 1 (0 freezes the character where it is)
//   blendTime   seconds to move into a new state's pose, default 0.25
//   ikPass      run the inverse-kinematics pass, default true
//   rightArm    bone the right-hand goal turns, default "body/arms"
//   armLength   metres from that bone to the hand, default 0.6
//
// Runs in game time, after the behaviours' update (AnimSystem). Every frame
// the animator reads its lists as they are, however they were written
// (setBool and the other setters, a script or a scene tool through the
// field table, game code), so a change shows on the next frame.
#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/Pose.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/reflect/Registry.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace fl {

class AnimSystem;

enum class IKGoal : std::uint8_t { RightHand };

class Animator final : public Behaviour {
public:
    static void describe(Describe<Animator>& d);

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<Pose> poses;
    float speed = 1.0f;
    float blendTime = 0.25f;
    bool ikPass = true;
    std::string rightArm = "body/arms";
    float armLength = 0.6f;

    // Setting or reading a parameter that does not exist, or as the wrong
    // type, is named in one warning (once per name) and changes nothing.
    void setBool(std::string name, bool value);
    bool getBool(const std::string& name) const;
    void setFloat(std::string name, float value);
    float getFloat(const std::string& name) const;
    void setTrigger(std::string name);
    void resetTrigger(std::string name);
    bool hasParameter(const std::string& name) const;

    // The state shown now ("" before the first frame) and how far the
    // blend into its pose has come (0..1).
    const std::string& currentState() const { return current_; }
    float blendProgress() const { return progress_; }
    // A pose by name: the Animator's own, then the lent ones.
    const Pose* findPose(const std::string& name) const;
    // Poses another component of the character brings (a rig's set, say),
    // found after the Animator's own; not part of its written fields. The
    // list must outlive the Animator.
    void lendPoses(const std::vector<Pose>& lent) { lent_ = &lent; }

    // Only meaningful inside onAnimatorIK; the weight goes back to 0 before each pass.
    void setIKPositionWeight(IKGoal goal, float weight);
    void setIKPosition(IKGoal goal, const Vec3& worldPosition);
    float ikPositionWeight(IKGoal goal) const;
    Vec3 ikPosition(IKGoal goal) const;
    // World position of the right hand (the end of `rightArm`).
    Vec3 rightHandPosition() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // One step of `dt` game seconds; the animation system calls it every frame.
    void step(float dt);

private:
    AnimatorParameter* find(const std::string& name, ParameterType type, const char* op);
    const AnimatorParameter* find(const std::string& name) const;
    // A bone of the pose shown now: where its blend starts and where it ends.
    struct PosedBone {
        Ref<Transform> bone;
        LocalPose from;
        LocalPose to; // `from` with the channels the pose sets
    };
    bool holds(const AnimatorState& state) const;
    // The state shown now, as the list has it this frame (-1: none).
    int currentIndex() const;
    void enter(std::size_t state, bool snap);
    // Takes the bones and targets of `pose` from where the bones are now.
    void takePose(const Pose& pose);
    void applyPose();
    void inverseKinematics();
    void warnOnce(const std::string& key, const std::string& message) const;

    std::string current_;
    int currentIndex_ = -1;
    Pose shown_; // a copy of the pose being shown, to tell when the list's changes
    std::vector<PosedBone> bones_;
    float progress_ = 1.0f;
    float blendSeconds_ = 0.0f;
    bool byTrigger_ = false;
    float ikWeight_ = 0.0f;
    Vec3 ikGoal_{0, 0, 0};
    mutable std::set<std::string> warned_;
    AnimSystem* system_ = nullptr;
    const std::vector<Pose>* lent_ = nullptr;
};

} // namespace fl
