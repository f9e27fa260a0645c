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
//               on a SoldierRig the rig's own poses are found too
//   speed       play speed, default 1 (0 freezes the character where it is)
//   blendTime   seconds to move into a new state's pose, default 0.25
//   ikPass      run the inverse-kinematics pass, default true
//   rightArm    bone the right-hand goal turns, default "body/arms"
//   armLength   metres from that bone to the hand, default 0.6
//
// Runs in game time, after the behaviours' update (AnimSystem). Parameters
// change through setBool, setFloat, setTrigger and resetTrigger: a
// character whose pose is reached and whose parameters and bones nobody
// changed is passed over that frame.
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

class Animator final : public Behaviour, private TransformWatcher {
    // What the check of every frame reads (settled()), together with
    // `states` and `ikPass` just below: first, so that a crowd of standing
    // or running characters costs one cache line of each animator.
    float progress_ = 1.0f;
    std::uint32_t parametersChanged_ = 0; // bumped when a parameter takes a new value
    std::uint32_t parametersStepped_ = ~0u;
    std::uint32_t unwatchedBones_ = 0;    // bones someone else watches: read every frame instead
    std::uint32_t resolvedStates_ = 0;    // how many states resolveStates() last resolved
    bool byTrigger_ = false;
    bool bonesMoved_ = false; // a watched bone was moved by someone else since the last step

public:
    static void describe(Describe<Animator>& d);
    ~Animator() override;

    std::vector<AnimatorState> states;
    bool ikPass = true;
    std::vector<AnimatorParameter> parameters;
    std::vector<Pose> poses;
    float speed = 1.0f;
    float blendTime = 0.25f;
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
    // Moves whenever a parameter takes a new value: one who sets a
    // parameter every frame can tell it still holds what he set without
    // looking it up by name.
    std::uint32_t parameterChanges() const { return parametersChanged_; }

    // The state shown now ("" before the first frame) and how far the
    // blend into its pose has come (0..1).
    const std::string& currentState() const { return current_; }
    float blendProgress() const { return progress_; }
    // A pose by name: the Animator's own, then its SoldierRig's.
    const Pose* findPose(const std::string& name) const;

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
    void setParameter(AnimatorParameter& p, float value);
    const AnimatorParameter* find(const std::string& name) const;
    // What each state tests, found by name once rather than every frame
    // and kept in two flat lists, so choosing a state reads a few
    // neighbouring cache lines.
    struct ResolvedCondition {
        int param = -1; // index in `parameters`, -1 when missing
        AnimatorCondition::Test test = AnimatorCondition::Test::Is;
        float value = 1.0f;
    };
    struct ResolvedState {
        bool hasPose = false;
        std::uint32_t first = 0; // its conditions in `conditions_`
        std::uint32_t count = 0;
    };
    // A bone of the pose shown now: where its blend starts and where it ends.
    struct PosedBone {
        Ref<Transform> bone;
        LocalPose from;
        LocalPose to;               // `from` with the channels the pose sets
        std::uint64_t heldAt = ~0ull; // the bone's local change count once it held `to`
        bool watched = false;       // we are its watcher: it tells us when it moves
    };
    // Nothing to do this frame: the pose is reached, no parameter changed
    // since the last step, no bone was moved by anyone else and no IK hook
    // may move one.
    bool settled() const;
    // A watched bone moved: by us while posing, or by someone else.
    void transformChanged() override;
    void releaseBones();
    void resolveStates();
    bool holds(std::size_t state) const;
    void enter(std::size_t state, bool snap);
    void applyPose();
    void inverseKinematics();
    void warnOnce(const std::string& key, const std::string& message) const;

    std::string current_;
    int currentIndex_ = -1;
    std::vector<ResolvedState> resolved_;
    std::vector<ResolvedCondition> conditions_;
    std::vector<PosedBone> bones_;
    float blendSeconds_ = 0.0f;
    bool posing_ = false; // the bone writes now are our own
    float ikWeight_ = 0.0f;
    Vec3 ikGoal_{0, 0, 0};
    mutable std::set<std::string> warned_;
    AnimSystem* system_ = nullptr;
};

} // namespace fl
