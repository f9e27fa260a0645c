/*
 * Moves an object's bones between named poses, chosen by a list of states with conditions on
 * parameters. Callers write the parameters, and step() reads them: it enters the first state that
 * holds, records where the bones are and where they should go, moves the blend on and writes the
 * bones. Inverse kinematics comes last, because it turns the arm from the pose just written. The
 * order of the state list is therefore its priority.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimSystem.h"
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

// The setters look parameters up here, so a wrong name or type costs one warning and changes no
// value.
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

void Animator::setBool(std::string name, bool value) {
    if (auto* p = find(name, ParameterType::Bool, "setBool")) p->value = value ? 1.0f : 0.0f;
}

// A pending trigger reads as true too; a float or an unknown name reads as false, without a
// warning.
bool Animator::getBool(const std::string& name) const {
    const auto* p = find(name);
    return p && p->type != ParameterType::Float && p->isSet();
}

void Animator::setFloat(std::string name, float value) {
    if (auto* p = find(name, ParameterType::Float, "setFloat")) p->value = value;
}

float Animator::getFloat(const std::string& name) const {
    const auto* p = find(name);
    return p ? p->value : 0.0f;
}

void Animator::setTrigger(std::string name) {
    if (auto* p = find(name, ParameterType::Trigger, "setTrigger")) p->value = 1.0f;
}

void Animator::resetTrigger(std::string name) {
    if (auto* p = find(name, ParameterType::Trigger, "resetTrigger")) p->value = 0.0f;
}

// The object's own poses hide lent ones of the same name. The result points into the list, so it
// lasts only until that list changes.
const Pose* Animator::findPose(const std::string& name) const {
    for (const auto& p : poses)
        if (p.name == name) return &p;
    if (lent_)
        for (const auto& p : *lent_)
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
                log::error(gameObject().path(), ": Animator: state '", s.name, "' tests ", parameterTypeName(p->type),
                           " parameter '", c.param, "' with ", p->type == ParameterType::Float ? "'is'" : "'above'/'below'");
            }
        }
    }
}

void Animator::onEnable() {
    system_ = AnimSystem::current();
    if (system_) system_->add(*this);
}

void Animator::onDisable() {
    // Leaves the system joined in onEnable(), not whichever one is current by now.
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

// All conditions must hold, so a state with none holds whenever its pose exists; placed last, it
// serves as the fallback.
bool Animator::holds(const AnimatorState& state) const {
    for (const auto& c : state.when) {
        const AnimatorParameter* p = find(c.param);
        if (!p) return false;
        switch (c.test) {
        case AnimatorCondition::Test::Is:
            if (p->isSet() != (c.value != 0.0f)) return false;
            break;
        case AnimatorCondition::Test::Above:
            // Strict on both sides: with a limit of 2, a value of exactly 2 is neither above nor
            // below.
            if (!(p->value > c.value)) return false;
            break;
        case AnimatorCondition::Test::Below:
            if (!(p->value < c.value)) return false;
            break;
        }
    }
    return findPose(state.pose) != nullptr;
}

int Animator::currentIndex() const {
    // The list may have been written since the state was entered.
    const auto at = static_cast<std::size_t>(currentIndex_);
    // The remembered index counts only while the name at it still matches; otherwise the list is
    // searched and the first match wins.
    if (currentIndex_ >= 0 && at < states.size() && states[at].name == current_) return currentIndex_;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == current_) return static_cast<int>(i);
    return -1;
}

void Animator::enter(std::size_t state, bool snap) {
    const AnimatorState& s = states[state];
    // A trigger is used up by the state that asked for it.
    byTrigger_ = false;
    for (const auto& c : s.when) {
        // A condition that asks for an unset trigger has nothing to use up.
        if (c.value == 0.0f) continue;
        for (AnimatorParameter& p : parameters) {
            if (p.name != c.param || p.type != ParameterType::Trigger) continue;
            p.value = 0.0f;
            byTrigger_ = true;
        }
    }
    current_ = s.name;
    currentIndex_ = static_cast<int>(state);
    // A negative blend means the animator's default: with blendTime 0.2, a state's -1 blends for
    // 0.2 s, while its 0 switches at once.
    blendSeconds_ = snap ? 0.0f : (s.blend >= 0.0f ? s.blend : blendTime);
    progress_ = blendSeconds_ > 0.0f ? 0.0f : 1.0f;
    if (const Pose* pose = findPose(s.pose)) takePose(*pose);
    else takePose(Pose{});
}

void Animator::takePose(const Pose& pose) {
    shown_ = pose;
    // Bones the old pose moved and the new one leaves out are no longer written: they stay where
    // they were.
    bones_.clear();
    for (const auto& b : pose.bones) {
        Transform* t = transform().find(b.bone);
        if (!t) {
            warnOnce("bone:" + b.bone, "pose '" + pose.name + "' moves bone '" + b.bone + "', which the object does not have");
            continue;
        }
        // Starting from the bone's present place lets a blend cut short run into the next without
        // a jump.
        const LocalPose from = LocalPose::of(*t);
        bones_.push_back(PosedBone{Ref<Transform>(t), from, from.with(b)});
    }
}

void Animator::applyPose() {
    for (PosedBone& b : bones_) {
        Transform* t = b.bone.get();
        if (!t) continue;
        const LocalPose posed = progress_ >= 1.0f ? b.to : LocalPose::mix(b.from, b.to, progress_);
        // Held in the pose already (the usual case once a blend is over):
        // writing it again would mark everything below the bone as moved.
        if (!posed.near(LocalPose::of(*t))) posed.applyTo(*t);
    }
}

void Animator::step(float dt) {
    // A negative speed counts as 0: blends stand still, but states are still chosen and triggers
    // used up.
    const float scaled = dt * std::max(speed, 0.0f);
    int current = currentIndex();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const bool isCurrent = static_cast<int>(i) == current;
        // A state a trigger brought in stays until its pose is reached,
        // unless a state listed before it takes over.
        if (isCurrent && byTrigger_ && progress_ < 1.0f) break;
        if (!holds(states[i])) continue;
        if (!isCurrent) {
            // The first state ever entered snaps, as there is no earlier state to blend from.
            enter(i, current_.empty());
            current = static_cast<int>(i);
        }
        // The first state that holds ends the search. When none does, the loop runs out and the
        // present state stays.
        break;
    }
    // The pose the state names, changed since it was entered: blend into
    // it from where the bones are.
    if (current >= 0) {
        const Pose* pose = findPose(states[static_cast<std::size_t>(current)].pose);
        if (pose && *pose != shown_) {
            takePose(*pose);
            blendSeconds_ = blendTime;
            progress_ = blendSeconds_ > 0.0f ? 0.0f : 1.0f;
        }
    }
    // Linear: with blendSeconds_ 0.25 and steps of 0.05 s at speed 1, progress_ gains 0.2 a step
    // and arrives after about five.
    if (progress_ < 1.0f && blendSeconds_ > 0.0f) progress_ = std::min(1.0f, progress_ + scaled / blendSeconds_);
    applyPose();
    if (ikPass) inverseKinematics();
}

void Animator::setIKPositionWeight(IKGoal, float weight) { ikWeight_ = std::clamp(weight, 0.0f, 1.0f); }
void Animator::setIKPosition(IKGoal, const Vec3& worldPosition) { ikGoal_ = worldPosition; }
float Animator::ikPositionWeight(IKGoal) const { return ikWeight_; }
Vec3 Animator::ikPosition(IKGoal) const { return ikGoal_; }

// The hand is taken to lie armLength along the arm's forward axis; without that bone, the object's
// own position stands in.
Vec3 Animator::rightHandPosition() const {
    const Transform* arm = transform().find(rightArm);
    if (!arm) return transform().position();
    return arm->position() + arm->forward() * armLength;
}

void Animator::inverseKinematics() {
    // Cleared before the hooks run, so a weight lasts for one pass and a hook must set it again
    // each step; the goal position is kept.
    ikWeight_ = 0.0f;
    if (!(gameObject().componentHooks() & hookBit(Hook::OnAnimatorIK))) return;
    bool any = false;
    for (const auto& c : gameObject().components()) {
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
    // An arm sitting on the goal has no direction to turn to, and a near-zero vector cannot be
    // normalized reliably.
    if (glm::length(toGoal) < 1e-5f) return;
    const Quat posed = arm->rotation();
    const Quat turn = glm::rotation(arm->forward(), glm::normalize(toGoal));
    // The turn is in world space, so it goes on the left of the posed rotation. With the goal 90
    // degrees off and a weight of 0.5, the arm turns 45 degrees. Where the pose moves this bone,
    // applyPose() sets it back at the next step, so the turns do not add up.
    arm->setRotation(glm::normalize(glm::slerp(posed, turn * posed, ikWeight_)));
}

} // namespace fl
