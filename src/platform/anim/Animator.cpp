/*
 * Shows one pose at a time, chosen from a list of states by testing parameters, and blends into it
 * from wherever the bones are. The setters change just the parameters and a change counter; step
 * then takes the first state in list order whose conditions hold, enter records the bones' start
 * and target poses, applyPose writes them, and inverseKinematics may turn the arm on top. settled
 * lets step return early, so whatever can alter the result has to show in something settled
 * checks.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimSystem.h"
#include "platform/anim/SoldierRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace fl {

void Animator::describe(Describe<Animator>& d) {
    d.field("parameters", &Animator::parameters)
        .field("states", &Animator::states)
        .field("poses", &Animator::poses)
        .field("speed", &Animator::speed)
        .field("blendTime", &Animator::blendTime)
        .field("ikPass", &Animator::ikPass)
        .field("rightArm", &Animator::rightArm)
        .field("armLength", &Animator::armLength)
        .op("setBool", &Animator::setBool)
        .op("setFloat", &Animator::setFloat)
        .op("setTrigger", &Animator::setTrigger)
        .op("resetTrigger", &Animator::resetTrigger);
}

// The key names the problem, so a call that fails on each frame logs one warning per key and
// animator.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
    if (!warned_.insert(key).second) return;
    log::warning(gameObject().path(), ": Animator: ", message);
}

const AnimatorParameter* Animator::find(const std::string& name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool Animator::hasParameter(const std::string& name) const { return find(name) != nullptr; }

// The lookup behind the setters: a missing parameter or one of another type gives a single warning
// and null. The const_cast merely takes off the const added to reach the other overload; this
// animator is not const here.
AnimatorParameter* Animator::find(const std::string& name, ParameterType type, const char* op) {
    auto* p = const_cast<AnimatorParameter*>(static_cast<const Animator*>(this)->find(name));
    if (!p) {
        warnOnce("missing:" + name, std::string("no parameter '") + name + "' (" + op + ")");
        return nullptr;
    }
    if (p->type != type) {
        warnOnce("type:" + name, "parameter '" + name + "' is a " + parameterTypeName(p->type) + ", not a " +
                                     parameterTypeName(type) + " (" + op + ")");
        return nullptr;
    }
    return p;
}

void Animator::setParameter(AnimatorParameter& p, float value) {
    // Setting the value a parameter already has does not count as a change, so scripts may set it
    // on each frame without waking a settled animator.
    if (p.value == value) return;
    p.value = value;
    ++parametersChanged_;
}

void Animator::setBool(std::string name, bool value) {
    if (auto* p = find(name, ParameterType::Bool, "setBool")) setParameter(*p, value ? 1.0f : 0.0f);
}

// Triggers can be read here as well as bools. An unknown name or a float gives false without a
// warning.
bool Animator::getBool(const std::string& name) const {
    const auto* p = find(name);
    return p && p->type != ParameterType::Float && p->isSet();
}

void Animator::setFloat(std::string name, float value) {
    if (auto* p = find(name, ParameterType::Float, "setFloat")) setParameter(*p, value);
}

// Gives the stored number whatever the type, so a bool set to true reads as 1. An unknown name
// gives 0.
float Animator::getFloat(const std::string& name) const {
    const auto* p = find(name);
    return p ? p->value : 0.0f;
}

void Animator::setTrigger(std::string name) {
    if (auto* p = find(name, ParameterType::Trigger, "setTrigger")) setParameter(*p, 1.0f);
}

void Animator::resetTrigger(std::string name) {
    if (auto* p = find(name, ParameterType::Trigger, "resetTrigger")) setParameter(*p, 0.0f);
}

// The component's own poses are searched first, so one of them replaces a built-in pose of the
// same name. The built-in ones are open just to objects with a SoldierRig.
const Pose* Animator::findPose(const std::string& name) const {
    for (const auto& p : poses)
        if (p.name == name) return &p;
    if (getComponent<SoldierRig>())
        for (const auto& p : SoldierRig::builtInPoses())
            if (p.name == name) return &p;
    return nullptr;
}

void Animator::awake() {
    // A state description that points nowhere is reported once here; such a
    // state, or condition, is passed over when the character is animated.
    for (const auto& s : states) {
        if (!findPose(s.pose)) log::error(gameObject().path(), ": Animator: state '", s.name, "' shows unknown pose '", s.pose, "'");
        for (const auto& c : s.when) {
            const AnimatorParameter* p = find(c.param);
            if (!p) {
                log::error(gameObject().path(), ": Animator: state '", s.name, "' tests unknown parameter '", c.param, "'");
            } else if ((p->type == ParameterType::Float) != (c.test != AnimatorCondition::Test::Is)) {
                // Type and test disagree here, so a float was tested with 'is', or another type
                // with 'above' or 'below'.
                log::error(gameObject().path(), ": Animator: state '", s.name, "' tests ", parameterTypeName(p->type),
                           " parameter '", c.param, "' with ", p->type == ParameterType::Float ? "'is'" : "'above'/'below'");
            }
        }
    }
}

// Ends the watches, so that no bone goes on notifying an animator that is gone.
Animator::~Animator() { releaseBones(); }

void Animator::releaseBones() {
    for (PosedBone& b : bones_)
        if (Transform* t = b.bone.get(); t && b.watched) t->unwatch(*this);
    bones_.clear();
    unwatchedBones_ = 0;
}

// posing_ is on while applyPose writes. Without that check the animator's own writes would look
// like outside changes and keep it from settling.
void Animator::transformChanged() {
    if (!posing_) bonesMoved_ = true;
}

void Animator::onEnable() {
    system_ = AnimSystem::current();
    if (system_) system_->add(*this);
}

void Animator::onDisable() {
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

// Puts the conditions of all states into one array, with parameter names turned into indexes, so
// that holds compares no strings. States with 2, 0 and 3 conditions get `first` values of 0, 2 and
// 2. An unknown parameter becomes -1. step calls this again when the number of states changes, so
// parameters must keep their order after that.
void Animator::resolveStates() {
    resolved_.clear();
    conditions_.clear();
    resolved_.reserve(states.size());
    for (const auto& s : states) {
        ResolvedState r;
        r.hasPose = findPose(s.pose) != nullptr;
        r.first = static_cast<std::uint32_t>(conditions_.size());
        r.count = static_cast<std::uint32_t>(s.when.size());
        for (const auto& c : s.when) {
            const AnimatorParameter* p = find(c.param);
            conditions_.push_back({p ? static_cast<int>(p - parameters.data()) : -1, c.test, c.value});
        }
        resolved_.push_back(r);
    }
    resolvedStates_ = static_cast<std::uint32_t>(resolved_.size());
}

// All conditions have to hold. A state with a known pose and no conditions holds at any time,
// which makes it a fallback: states listed after it are not reached.
bool Animator::holds(std::size_t state) const {
    const ResolvedState& r = resolved_[state];
    if (!r.hasPose) return false;
    for (std::uint32_t i = r.first; i < r.first + r.count; ++i) {
        const ResolvedCondition& c = conditions_[i];
        if (c.param < 0) return false;
        const AnimatorParameter& p = parameters[static_cast<std::size_t>(c.param)];
        switch (c.test) {
        case AnimatorCondition::Test::Is:
            // Compares truth values, so a condition value of 0 asks for a parameter that is not
            // set.
            if (p.isSet() != (c.value != 0.0f)) return false;
            break;
        case AnimatorCondition::Test::Above:
            // Both comparisons are strict: a value equal to the limit is neither above nor below
            // it.
            if (!(p.value > c.value)) return false;
            break;
        case AnimatorCondition::Test::Below:
            if (!(p.value < c.value)) return false;
            break;
        }
    }
    return true;
}

// Makes a state current: uses up its triggers, sets up the blend and notes for each bone of the
// pose where it is and where it should go. snap skips the blend.
void Animator::enter(std::size_t state, bool snap) {
    const AnimatorState& s = states[state];
    // A trigger is used up by the state that asked for it.
    byTrigger_ = false;
    const ResolvedState& r = resolved_[state];
    for (std::uint32_t i = r.first; i < r.first + r.count; ++i) {
        const ResolvedCondition& c = conditions_[i];
        if (c.param < 0) continue;
        AnimatorParameter& p = parameters[static_cast<std::size_t>(c.param)];
        // A condition with value 0 wants the trigger unset, so there is nothing to use up. The
        // clearing counts as a parameter change made after step saved the counter, so the next
        // step runs too.
        if (p.type == ParameterType::Trigger && c.value != 0.0f) {
            setParameter(p, 0.0f);
            byTrigger_ = true;
        }
    }
    current_ = s.name;
    currentIndex_ = static_cast<int>(state);
    // A negative blend on the state means the component's blendTime.
    blendSeconds_ = snap ? 0.0f : (s.blend >= 0.0f ? s.blend : blendTime);
    // Without a blend time the pose counts as reached at once, and step does not divide by zero.
    progress_ = blendSeconds_ > 0.0f ? 0.0f : 1.0f;
    // Bones that only the old pose moved are written no more and stay where they are.
    releaseBones();
    const Pose* pose = findPose(s.pose);
    if (!pose) return;
    for (const auto& b : pose->bones) {
        Transform* t = transform().find(b.bone);
        if (!t) {
            warnOnce("bone:" + b.bone, "pose '" + pose->name + "' moves bone '" + b.bone + "', which the object does not have");
            continue;
        }
        // Read from the bone as it is now, so a state entered half way through another blend
        // starts from there without a jump.
        const LocalPose from = LocalPose::of(*t);
        const bool watched = t->watch(*this);
        if (!watched) ++unwatchedBones_;
        // A heldAt of ~0ull marks a bone not yet held in its pose; applyPose puts the real count
        // in once the blend is over.
        bones_.push_back(PosedBone{Ref<Transform>(t), from, from.with(b), ~0ull, watched});
    }
}

void Animator::applyPose() {
    posing_ = true;
    for (PosedBone& b : bones_) {
        Transform* t = b.bone.get();
        if (!t) continue;
        const LocalPose posed = progress_ >= 1.0f ? b.to : LocalPose::mix(b.from, b.to, progress_);
        // Held in the pose already (the usual case once a blend is over):
        // writing it again would mark everything below the bone as moved.
        if (posed != LocalPose::of(*t)) posed.applyTo(*t);
        // Taken after the write above, so the animator's own change is included and a later
        // difference means something else moved the bone.
        b.heldAt = progress_ >= 1.0f ? t->localChangeCount() : ~0ull;
    }
    posing_ = false;
}

// Tells whether a step can be skipped: the blend is over, no parameter or state count has changed,
// and the bones are still as applyPose left them.
bool Animator::settled() const {
    // A state a trigger brought in gives way once its pose is reached,
    // which the next step has to see.
    if (progress_ < 1.0f || byTrigger_ || parametersStepped_ != parametersChanged_ || resolvedStates_ != states.size())
        return false;
    // An IK hook may set a new goal on each frame, so an animator with one does not settle.
    if (bonesMoved_ || (ikPass && (gameObject().componentHooks() & hookBit(Hook::OnAnimatorIK)))) return false;
    if (unwatchedBones_ == 0) return true; // the bones would have told us
    // Bones that would not take a watch send no notice, so their change counts are compared
    // instead.
    for (const PosedBone& b : bones_) {
        const Transform* t = b.bone.get();
        if (!b.watched && t && t->localChangeCount() != b.heldAt) return false;
    }
    return true;
}

void Animator::step(float dt) {
    // Most characters stand or run in one pose for many frames: they cost
    // a glance at their bones.
    if (settled()) return;
    // Saved before the states are tested, so a parameter changed during this step, such as one set
    // by an IK hook, is still seen as new by the next.
    parametersStepped_ = parametersChanged_;
    bonesMoved_ = false;
    // A negative speed counts as 0, which halts the blend instead of running it backwards.
    const float scaled = dt * std::max(speed, 0.0f);
    if (resolvedStates_ != states.size()) resolveStates();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const bool isCurrent = static_cast<int>(i) == currentIndex_;
        // A state a trigger brought in stays until its pose is reached,
        // unless a state listed before it takes over.
        if (isCurrent && byTrigger_ && progress_ < 1.0f) break;
        if (!holds(i)) continue;
        // An index below 0 means no state has been shown yet; the first one snaps into place, as
        // there is no earlier state to blend from.
        if (!isCurrent) enter(i, currentIndex_ < 0);
        // The first state that holds wins, even if it is the current one. If none holds, the
        // current state stays.
        break;
    }
    // With a blend of 0.2 s, steps of 0.05 s at speed 1 add 0.25 each, so the pose is reached on
    // the fourth step.
    if (progress_ < 1.0f && blendSeconds_ > 0.0f) progress_ = std::min(1.0f, progress_ + scaled / blendSeconds_);
    applyPose();
    // Comes after the pose because the arm turns from its posed direction.
    if (ikPass) inverseKinematics();
}

// The goal argument is not used: there is one weight and one position, whichever goal is named.
void Animator::setIKPositionWeight(IKGoal, float weight) { ikWeight_ = std::clamp(weight, 0.0f, 1.0f); }
void Animator::setIKPosition(IKGoal, const Vec3& worldPosition) { ikGoal_ = worldPosition; }
float Animator::ikPositionWeight(IKGoal) const { return ikWeight_; }
Vec3 Animator::ikPosition(IKGoal) const { return ikGoal_; }

// The hand is taken to lie armLength along the arm's forward direction. Without the arm bone the
// object's own position stands in.
Vec3 Animator::rightHandPosition() const {
    const Transform* arm = transform().find(rightArm);
    if (!arm) return transform().position();
    return arm->position() + arm->forward() * armLength;
}

void Animator::inverseKinematics() {
    // The weight starts from 0 on each pass, so a hook has to ask again every time; when it stops
    // asking, the arm is left in its pose.
    ikWeight_ = 0.0f;
    if (!(gameObject().componentHooks() & hookBit(Hook::OnAnimatorIK))) return;
    bool any = false;
    for (const auto& c : gameObject().components()) {
        // The hook bit is tested before the cast, so just components whose type declares this hook
        // are treated as a Behaviour.
        if (!(c->type().hooks & hookBit(Hook::OnAnimatorIK))) continue;
        auto* b = static_cast<Behaviour*>(c.get());
        if (!b->isActiveAndEnabled()) continue;
        any = true;
        World::guarded(*b, "onAnimatorIK", [b] { b->onAnimatorIK(0); });
    }
    if (!any || ikWeight_ <= 0.0f) return;
    Transform* arm = transform().find(rightArm);
    if (!arm) {
        warnOnce("arm:" + rightArm, "the right-hand goal needs bone '" + rightArm + "'");
        return;
    }
    // One bone reaches: the arm turns from its posed direction towards the
    // goal, as far as the weight says.
    const Vec3 toGoal = ikGoal_ - arm->position();
    // A goal at the arm's own origin gives no direction, and normalizing it would divide by zero.
    if (glm::length(toGoal) < 1e-5f) return;
    const Quat posed = arm->rotation();
    // The shortest turn from the arm's forward direction to the goal. It is multiplied on the left
    // below, so it acts after the posed rotation. At weight 0.5, a goal 90 degrees away turns the
    // arm by 45.
    const Quat turn = glm::rotation(arm->forward(), glm::normalize(toGoal));
    arm->setRotation(glm::normalize(glm::slerp(posed, turn * posed, ikWeight_)));
}

} // namespace fl
