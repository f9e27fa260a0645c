#pragma once
// Clip animation: named clips of keyframed local transforms, played one at
// a time or cross-faded (the weapon models use it for idle, shot, bolt and
// reload).
//
// Level designers set:
//   clips              [AnimationClip] (AnimationClip.h)
//   clip               the default clip, played by play() without a name
//   playAutomatically  play the default clip when the object wakes, default true
//   cullingType        "alwaysAnimate" (animate also when off screen) or
//                      "basedOnRenderers" (default: while off screen time
//                      runs but the pose is not applied)
//
// Runs in game time, after the behaviours' update (AnimSystem).
#include "platform/anim/AnimationClip.h"
#include "platform/core/Behaviour.h"
#include "platform/reflect/Registry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fl {

class AnimSystem;

enum class AnimationCulling : std::uint8_t { AlwaysAnimate, BasedOnRenderers };

template <>
struct FieldCodec<AnimationCulling> {
    static bool read(const Json& j, AnimationCulling& v, LoadContext& c, std::string& e);
    static Json write(const AnimationCulling& v, WriteContext& c);
};

// The playing state of one clip.
struct AnimationState {
    float time = 0.0f;        // seconds since the clip started (not wrapped)
    float speed = 1.0f;
    float weight = 0.0f;
    float targetWeight = 0.0f;
    float fadeRate = 0.0f;    // weight per second while fading; 0: at once
    bool enabled = false;
};

class Animation final : public Behaviour {
public:
    static void describe(Describe<Animation>& d);

    std::vector<AnimationClip> clips;
    std::string clip;
    bool playAutomatically = true;
    AnimationCulling cullingType = AnimationCulling::BasedOnRenderers;

    // Plays `name` (the default clip when empty) at full weight, stopping
    // all others. A clip already playing goes on from where it is; stop it
    // first to start over. False, with one warning, for an unknown clip.
    bool play(const std::string& name = {});
    // Fades `name` in and every other clip out over `fadeLength` seconds.
    bool crossFade(const std::string& name, float fadeLength = 0.3f);
    void stop();
    void stop(const std::string& name);
    bool isPlaying() const;
    bool isPlaying(const std::string& name) const;
    // Time of the clip over its length: 0.5 half way, above 1 for a looping
    // clip on its second round; 0 when it is not playing.
    float normalizedTime(const std::string& name) const;
    void setNormalizedTime(const std::string& name, float t);
    float weight(const std::string& name) const;
    const AnimationClip* findClip(const std::string& name) const;
    AnimationState* state(const std::string& name);
    // Sets the default clip ("the animation's clip = Bolt").
    void setClip(const std::string& name) { clip = name; }

    // Whether an object is on screen; set by the renderer. Without one every
    // object counts as visible.
    static void setVisibilityQuery(std::function<bool(const GameObject&)> query);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // One step of `dt` game seconds; the animation system calls it every frame.
    void step(float dt);

private:
    void playNamed(std::string name) { play(name); }
    void crossFadeNamed(std::string name, float fadeLength) { crossFade(name, fadeLength); }
    void stopAll() { stop(); }
    int indexOf(const std::string& name) const;
    void syncStates();
    void apply();

    std::vector<AnimationState> states_; // one per clip, same order
    AnimSystem* system_ = nullptr;
};

} // namespace fl
