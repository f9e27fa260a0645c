/*
 * Plays keyframed clips on an object's bones and blends those that run together. play, crossFade
 * and stop edit the clips' states and leave the bones alone; step then moves the enabled states
 * on, retires those that ran out or faded out, and calls apply to mix the rest into the bones.
 * states_ runs parallel to clips by index, so the functions that change states call syncStates
 * first, while the const queries check the index against states_ instead. The visibility query is
 * one for the whole program.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace fl {
namespace {
// A function-local static is built on first use, so the query can be set or read whatever the
// order in which other statics are initialised. An empty function means no query is set.
std::function<bool(const GameObject&)>& visibility() {
    static std::function<bool(const GameObject&)> query;
    return query;
}
} // namespace

bool FieldCodec<AnimationCulling>::read(const Json& j, AnimationCulling& v, LoadContext&, std::string& e) {
    if (j == "alwaysAnimate") v = AnimationCulling::AlwaysAnimate;
    else if (j == "basedOnRenderers") v = AnimationCulling::BasedOnRenderers;
    else {
        e = "expected \"alwaysAnimate\" or \"basedOnRenderers\"";
        return false;
    }
    return true;
}

Json FieldCodec<AnimationCulling>::write(const AnimationCulling& v, WriteContext&) {
    return v == AnimationCulling::AlwaysAnimate ? "alwaysAnimate" : "basedOnRenderers";
}

void Animation::describe(Describe<Animation>& d) {
    d.field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("cullingType", &Animation::cullingType)
        .op("play", &Animation::playNamed)
        .op("crossFade", &Animation::crossFadeNamed)
        .op("stop", &Animation::stopAll);
}

void Animation::setVisibilityQuery(std::function<bool(const GameObject&)> query) { visibility() = std::move(query); }

// When two clips share a name, the first one is found.
int Animation::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// States belong to clips by position, not by name, and just the counts are compared. Resizing may
// move the states in memory, so a pointer from state() holds only until the number of clips
// changes.
void Animation::syncStates() {
    if (states_.size() != clips.size()) states_.resize(clips.size());
}

const AnimationClip* Animation::findClip(const std::string& name) const {
    const int i = indexOf(name);
    return i < 0 ? nullptr : &clips[static_cast<std::size_t>(i)];
}

AnimationState* Animation::state(const std::string& name) {
    syncStates();
    const int i = indexOf(name);
    return i < 0 ? nullptr : &states_[static_cast<std::size_t>(i)];
}

bool Animation::play(const std::string& requested) {
    const std::string name = requested.empty() ? clip : requested;
    AnimationState* s = state(name);
    if (!s) {
        log::warning(gameObject().path(), ": Animation: no clip '", name, "'");
        return false;
    }
    for (auto& other : states_) {
        if (&other == s) continue;
        // The others go back to disabled at time 0 and weight 0, but speed is a setting of the
        // clip and survives.
        other = AnimationState{0.0f, other.speed};
    }
    // A clip that is already enabled keeps its time, so calling play on each frame does not hold
    // it at its first frame.
    if (!s->enabled) s->time = 0.0f;
    s->enabled = true;
    s->weight = s->targetWeight = 1.0f;
    s->fadeRate = 0.0f;
    return true;
}

bool Animation::crossFade(const std::string& name, float fadeLength) {
    // A fade of zero or negative length has no usable rate, so it becomes an immediate play.
    if (fadeLength <= 0.0f) return play(name);
    AnimationState* s = state(name);
    if (!s) {
        log::warning(gameObject().path(), ": Animation: no clip '", name, "'");
        return false;
    }
    // Weight per second: a fade over 0.25 s gives a rate of 4, so a clip at weight 1 is gone after
    // 0.25 s and one at weight 0.5 after 0.125 s.
    const float rate = 1.0f / fadeLength;
    for (auto& other : states_) {
        if (&other == s || !other.enabled) continue;
        // The clip stays enabled while it fades; step disables it once its weight has reached 0.
        other.targetWeight = 0.0f;
        other.fadeRate = rate;
    }
    // A clip still fading out keeps its time and weight and rises again from there, which avoids a
    // jump.
    if (!s->enabled) {
        s->time = 0.0f;
        s->weight = 0.0f;
    }
    s->enabled = true;
    s->targetWeight = 1.0f;
    s->fadeRate = rate;
    return true;
}

void Animation::stop() {
    syncStates();
    for (auto& s : states_) s = AnimationState{0.0f, s.speed};
}

void Animation::stop(const std::string& name) {
    if (AnimationState* s = state(name)) *s = AnimationState{0.0f, s->speed};
}

// A clip that is fading out is still enabled and counts as playing.
bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::isPlaying(const std::string& name) const {
    const int i = indexOf(name);
    return i >= 0 && static_cast<std::size_t>(i) < states_.size() && states_[static_cast<std::size_t>(i)].enabled;
}

float Animation::normalizedTime(const std::string& name) const {
    const int i = indexOf(name);
    if (i < 0 || static_cast<std::size_t>(i) >= states_.size()) return 0.0f;
    const auto& s = states_[static_cast<std::size_t>(i)];
    const float length = clips[static_cast<std::size_t>(i)].length;
    return s.enabled && length > 0.0f ? s.time / length : 0.0f;
}

void Animation::setNormalizedTime(const std::string& name, float t) {
    const AnimationClip* c = findClip(name);
    // On a clip that is not enabled the time set here is lost when play or crossFade starts it,
    // since both then reset it to 0.
    if (AnimationState* s = state(name); s && c) s->time = t * c->length;
}

float Animation::weight(const std::string& name) const {
    const int i = indexOf(name);
    return i >= 0 && static_cast<std::size_t>(i) < states_.size() ? states_[static_cast<std::size_t>(i)].weight : 0.0f;
}

void Animation::awake() {
    syncStates();
    if (!clip.empty() && !findClip(clip))
        log::error(gameObject().path(), ": Animation: default clip '", clip, "' is not among its clips");
}

void Animation::onEnable() {
    system_ = AnimSystem::current();
    if (system_) system_->add(*this);
    // awake reports an unknown default clip, so the lookup here keeps play from warning about it
    // again. onDisable leaves the states alone, so a clip that was running goes on from its old
    // time instead of being started anew.
    if (playAutomatically && findClip(clip) && !isPlaying()) play(clip);
}

// system_ is the system joined in onEnable, so the component leaves that same one even if
// current() has changed since.
void Animation::onDisable() {
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

void Animation::step(float dt) {
    syncStates();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.enabled) continue;
        const AnimationClip& c = clips[i];
        if (s.fadeRate > 0.0f) s.weight = math::moveTowards(s.weight, s.targetWeight, s.fadeRate * dt);
        else s.weight = s.targetWeight;
        s.time += dt * s.speed;
        const bool faded = s.targetWeight <= 0.0f && s.weight <= 0.0f;
        // Time ends a clip with wrap Once and no other; the other modes run until they are stopped
        // or faded out.
        const bool ended = c.wrap == WrapMode::Once && s.time >= c.length;
        if (faded || ended) {
            // Show the last frame of a clip that ran out before it goes.
            if (ended && !faded && (cullingType == AnimationCulling::AlwaysAnimate || !visibility() || visibility()(gameObject()))) {
                const float keep = s.time;
                s.time = c.length;
                // This has to come before the state is reset, because apply skips disabled clips.
                // Bones that no other enabled clip moves then keep this last frame.
                apply();
                s.time = keep;
            }
            s = AnimationState{0.0f, s.speed};
        }
    }
    // Times and weights have moved on by now, so an object that comes back on screen shows the
    // right moment.
    if (cullingType == AnimationCulling::BasedOnRenderers && visibility() && !visibility()(gameObject())) return;
    apply();
}

// Adds up the weighted values of the enabled clips per bone, then divides by the total weight and
// writes each bone once. Position, rotation and scale have separate totals because a curve may set
// just some of them. Two clips at weights 0.75 and 0.25 that put a bone at x 0 and x 4 add up to 1
// with wp 1, which gives x 1.
void Animation::apply() {
    struct Blend {
        Transform* bone;
        LocalPose base;
        Vec3 position{0, 0, 0}, scale{0, 0, 0};
        Quat rotation{0, 0, 0, 0};
        float wp = 0, wr = 0, ws = 0;
    };
    std::vector<Blend> blends;
    // The pointer returned is good only until the next call, which may grow the vector. An unknown
    // bone gives null and its curve is skipped.
    auto blendOf = [&](const std::string& path) -> Blend* {
        Transform* t = path.empty() ? &transform() : transform().find(path);
        if (!t) return nullptr;
        for (auto& b : blends)
            if (b.bone == t) return &b;
        blends.push_back(Blend{t, LocalPose::of(*t)});
        return &blends.back();
    };
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const AnimationState& s = states_[i];
        if (!s.enabled || s.weight <= 0.0f) continue;
        const AnimationClip& c = clips[i];
        const float t = c.localTime(s.time);
        for (const auto& curve : c.curves) {
            Blend* b = blendOf(curve.bone);
            if (!b) continue;
            const LocalPose p = AnimationClip::sample(curve, t, b->base);
            const float w = s.weight;
            if (!curve.position.empty()) { b->position += p.position * w; b->wp += w; }
            if (!curve.scale.empty()) { b->scale += p.scale * w; b->ws += w; }
            if (!curve.rotation.empty()) {
                // Quaternions q and -q are one rotation; add them the same way round.
                const Quat q = glm::dot(b->rotation, p.rotation) < 0.0f ? -p.rotation : p.rotation;
                b->rotation = b->rotation + q * w;
                b->wr += w;
            }
        }
    }
    for (auto& b : blends) {
        // Where the clips' weights add up to less than one (a fade in from
        // nothing), the rest is the bone's own pose.
        LocalPose out = b.base;
        // A lone clip at weight 0.25 that puts x at 4 over a base of 0 sums to 1; dividing by 0.25
        // restores 4, and mixing by 0.25 gives 1. The base is the bone as it stands now, earlier
        // steps' results included.
        if (b.wp > 0) out.position = glm::mix(b.base.position, b.position / b.wp, std::min(b.wp, 1.0f));
        if (b.ws > 0) out.scale = glm::mix(b.base.scale, b.scale / b.ws, std::min(b.ws, 1.0f));
        // Normalizing takes out the total weight, so the rotation sum needs no division by wr.
        if (b.wr > 0) out.rotation = glm::slerp(b.base.rotation, glm::normalize(b.rotation), std::min(b.wr, 1.0f));
        out.applyTo(*b.bone);
    }
}

} // namespace fl
